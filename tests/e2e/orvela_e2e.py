"""Drives the real Orvela.exe as a user would: on a Wine desktop with a taskbar, under an
Xvfb display of the suite's own, with xdotool for the mouse and the keyboard, and checks
what it shows with screenshots and what it stores with `wine reg`.

Everything is found by where it stands on the screen. The desktop fills the whole Xvfb
screen, so screen pixels are desktop pixels. The program's two pictures are located by
their own pixels; menus, dialogs and the work area by a small probe program that runs on
the same desktop and lists the top-level windows.

Only the standard library is used: pictures are read through ImageMagick as raw PPM.
"""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# The Wine harness is the scripts' own (scripts/wine-prefix, scripts/display): this suite
# asks them for the environment, the prefix, desktops, the probe and the display.
WINE_PREFIX_SCRIPT = os.path.join(ROOT, "scripts", "wine-prefix")
DISPLAY_SCRIPT = os.path.join(ROOT, "scripts", "display")


def harness_environment():
    """The environment every Wine command runs with, as scripts/wine-prefix sets it: the
    64-bit loader by its full path, the DLL overrides, and where Wine's own programs are."""
    out = subprocess.run([WINE_PREFIX_SCRIPT, "--env"], check=True, capture_output=True,
                         text=True, stdin=subprocess.DEVNULL).stdout
    return dict(line.split("=", 1) for line in out.splitlines() if "=" in line)


WINE_ENV = harness_environment()
WINE = WINE_ENV["ORVELA_WINE"]


def wine_program(name):
    """One of Wine's own 64-bit programs by its path, as scripts/wine-prefix names them
    (regedit is in the Windows folder, the others in system32)."""
    if name == "regedit":
        return WINE_ENV["ORVELA_REGEDIT"]
    return f"{WINE_ENV['ORVELA_SYSTEM32']}/{name}.exe"


def project_version():
    """The program's version, as project(VERSION) in CMakeLists.txt writes it once."""
    with open(os.path.join(ROOT, "CMakeLists.txt"), encoding="utf-8") as f:
        found = re.search(r"project\(\s*Orvela\s+VERSION\s+([0-9.]+)", f.read())
    if not found:
        raise SystemExit("no project(Orvela VERSION ...) in CMakeLists.txt")
    return found.group(1)


DESKTOP_NAME = "e2e"
DESKTOP_SIZE = (1024, 700)
KEY_COLOUR = (0, 255, 0)
# Where the bubble writes the words, in its own pixels; it changes with every word.
TEXT_RECT = (10, 20, 300, 130)
WS_EX_TOPMOST = 0x00000008

POSITION_KEY = r"HKCU\Software\Lumivo\Position"
OPTION_KEY = r"HKCU\Software\Lumivo\Option"
SETTING_KEYS = {
    "Main_Pos_X": POSITION_KEY, "Main_Pos_Y": POSITION_KEY,
    "Talk_Pos_X": POSITION_KEY, "Talk_Pos_Y": POSITION_KEY, "Talk_Placed": POSITION_KEY,
    "Main_Top": POSITION_KEY, "Talk_Top": POSITION_KEY,
    "Show_Main": OPTION_KEY, "Show_Talk": OPTION_KEY, "difference": OPTION_KEY,
    "TimeSet": OPTION_KEY, "DicCount": OPTION_KEY,
}

# The popup menu as the keyboard walks it: separators are skipped.
MENU_ITEMS = ["윈도우 숨기기", "언제나 위로 표시", "난이도 조절", "대기시간 조절",
              "단어장", "이 단어 알아요", "이 프로그램은?", "종료"]
HIDE_ITEMS = ["말풍선 숨기기", "케릭터 윈도 숨기기"]
LEVEL_ITEMS = ["상 : 한자만 나옵니다", "중 : 요미가나도 나옵니다", "하 : 전부 나옵니다"]


class Failure(Exception):
    """A check that did not hold; the message says what was expected and what was seen."""


def trace(message):
    if os.environ.get("ORVELA_E2E_TRACE"):
        print("   " + message, flush=True)


def wait_until(what, probe, timeout=20.0, interval=0.15):
    """Polls probe() until it returns something true and returns that. The timeout is a
    generous upper limit for a slow machine, never the thing being checked."""
    began = time.monotonic()
    deadline = began + timeout
    while True:
        value = probe()
        if value:
            trace(f"waited {time.monotonic() - began:.2f} s for {what}")
            return value
        if time.monotonic() >= deadline:
            raise Failure(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


# ---------------------------------------------------------------------------- pictures

class Image:
    """An RGB picture held as rows of bytes, 3 per pixel."""

    def __init__(self, width, height, rgb):
        self.width, self.height, self.rgb = width, height, rgb

    @classmethod
    def from_ppm(cls, data):
        fields, pos = [], 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
        if magic != b"P6" or maxval != 255:
            raise ValueError("expected an 8-bit binary PPM")
        pos += 1
        return cls(width, height, data[pos:pos + width * height * 3])

    @classmethod
    def load(cls, path):
        """Reads any picture ImageMagick reads; an alpha channel is dropped, as the program
        shows only the colours."""
        out = subprocess.run(["convert", str(path), "-alpha", "off", "-depth", "8", "ppm:-"],
                             check=True, capture_output=True).stdout
        return cls.from_ppm(out)

    def save(self, path):
        header = b"P6\n%d %d\n255\n" % (self.width, self.height)
        subprocess.run(["convert", "ppm:-", str(path)], input=header + self.rgb, check=True)

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.rgb[i:i + 3])

    def contains(self, x, y):
        return 0 <= x < self.width and 0 <= y < self.height

    def row(self, y, x0=0, x1=None):
        x1 = self.width if x1 is None else x1
        base = y * self.width * 3
        return self.rgb[base + x0 * 3:base + x1 * 3]

    def region(self, rect):
        """The pixels of rect (left, top, right, bottom), clipped to the picture."""
        l, t, r, b = clip(rect, (0, 0, self.width, self.height))
        return b"".join(self.row(y, l, r) for y in range(t, b))

    def diff_box(self, other, rect=None):
        """The bounding box of the pixels that differ from other inside rect, or None."""
        l, t, r, b = clip(rect or (0, 0, self.width, self.height), (0, 0, self.width, self.height))
        box = None
        for y in range(t, b):
            a, c = self.row(y, l, r), other.row(y, l, r)
            if a == c:
                continue
            first = next(i for i in range(0, len(a), 3) if a[i:i + 3] != c[i:i + 3]) // 3
            last = next(i for i in range(len(a) - 3, -1, -3) if a[i:i + 3] != c[i:i + 3]) // 3
            x0, x1 = l + first, l + last + 1
            box = (x0, y, x1, y + 1) if box is None else (
                min(box[0], x0), box[1], max(box[2], x1), y + 1)
        return box


def clip(rect, bounds):
    l, t, r, b = rect
    bl, bt, br, bb = bounds
    l, t, r, b = max(l, bl), max(t, bt), min(r, br), min(b, bb)
    return (l, t, max(l, r), max(t, b))


def inside(x, y, rect):
    return rect[0] <= x < rect[2] and rect[1] <= y < rect[3]


class Picture:
    """One of the program's picture files, with what the screen should show of it: every
    pixel but the pure-green ones, and outside the `changing` rectangle (the words)."""

    def __init__(self, path, changing=None):
        self.path = str(path)
        self.image = Image.load(path)
        self.width, self.height = self.image.width, self.image.height
        self.changing = changing
        self.opaque = [(x, y) for y in range(self.height) for x in range(self.width)
                       if self.image.pixel(x, y) != KEY_COLOUR
                       and not (changing and inside(x, y, changing))]
        self.key = [(x, y) for y in range(self.height) for x in range(self.width)
                    if self.image.pixel(x, y) == KEY_COLOUR]
        if not self.opaque:
            raise ValueError(f"{path} has no pixel that is not pure green")
        self._sample = self.opaque[::max(1, len(self.opaque) // 400)]
        self._anchors = self._pick_anchors()

    def _pick_anchors(self, length=12):
        """Short horizontal runs of shown pixels with the most colour in them: a screen row
        search for one of them finds the picture's candidates quickly."""
        runs = []
        opaque = set(self.opaque)
        for y in range(self.height):
            x = 0
            while x + length <= self.width:
                if all((x + i, y) in opaque for i in range(length)):
                    data = self.image.row(y, x, x + length)
                    colours = len({data[i:i + 3] for i in range(0, len(data), 3)})
                    changes = sum(data[i:i + 3] != data[i + 3:i + 6] for i in range(0, len(data) - 3, 3))
                    runs.append((colours, changes, x, y, data))
                    x += length
                else:
                    x += 1
        runs.sort(key=lambda r: (-r[0], -r[1], r[3], r[2]))
        picked = []
        for run in runs:
            if all(abs(run[3] - p[3]) > 4 for p in picked):
                picked.append(run)
            if len(picked) == 3:
                break
        return [(x, y, data) for _, _, x, y, data in picked]

    def match(self, screen, left, top, tolerance=3, pixels=None):
        """The share of this picture's shown pixels that the screen shows at (left, top),
        counting only those that lie on the screen; 0 when none do."""
        seen = same = 0
        for x, y in self.opaque if pixels is None else pixels:
            sx, sy = left + x, top + y
            if not screen.contains(sx, sy):
                continue
            seen += 1
            a, b = self.image.pixel(x, y), screen.pixel(sx, sy)
            if all(abs(p - q) <= tolerance for p, q in zip(a, b)):
                same += 1
        return same / seen if seen else 0.0

    def find(self, screen, hint=None, threshold=0.97):
        """Where the picture's top-left corner stands on the screen, or None."""
        def fits(spot):
            return (self.match(screen, *spot, pixels=self._sample) >= threshold
                    and self.match(screen, *spot) >= threshold)

        if hint and fits(hint):
            return tuple(hint)
        tried = set()
        for ax, ay, data in self._anchors:
            for sy in range(screen.height):
                row = screen.row(sy)
                start = row.find(data)
                while start != -1:
                    if start % 3 == 0:
                        spot = (start // 3 - ax, sy - ay)
                        if spot not in tried:
                            tried.add(spot)
                            if fits(spot):
                                return spot
                    start = row.find(data, start + 1)
        return None


def glyph_shapes(screen, rect, ink):
    """The distinct ink shapes in one line of text, cut at blank columns. Characters that a
    font cannot draw all come out as the same box, so real text gives many shapes."""
    l, t, r, b = rect
    shapes, current = set(), []
    for x in range(l, r + 1):
        col = tuple(ink(x, y) for y in range(t, b)) if x < r else ()
        if any(col):
            current.append(col)
        elif current:
            shapes.add(tuple(current))
            current = []
    return shapes


class MenuItem:
    def __init__(self, top, bottom, checked, shapes):
        self.top, self.bottom, self.checked, self.shapes = top, bottom, checked, shapes

    def __repr__(self):
        return f"<item {self.top}-{self.bottom}{' checked' if self.checked else ''}>"


def read_menu(screen, rect):
    """The items of a popup menu on the screen, top to bottom, each with whether a check
    mark stands in the menu's left margin. Each row is read against its own background,
    so the highlighted item reads like the others; separators are rows that one line
    crosses from side to side."""
    l, t, r, b = rect[0] + 2, rect[1] + 2, rect[2] - 2, rect[3] - 2
    dominant = {}
    for y in range(t, b):
        row = screen.row(y, l, r)
        counts = {}
        for i in range(0, len(row), 3):
            counts[row[i:i + 3]] = counts.get(row[i:i + 3], 0) + 1
        dominant[y] = tuple(max(counts, key=counts.get))
    colours = list(dominant.values())
    menu_bg = max(set(colours), key=colours.count)
    # A run of rows of another colour is the highlighted item when it is tall, and a
    # separator line when it is thin. Inside the highlight, ink is what stands out from
    # the highlight colour, between the highlight's own ends.
    backgrounds, y = {}, t
    while y < b:
        end = y
        while end < b and dominant[end] == dominant[y]:
            end += 1
        for row in range(y, end):
            if end - y >= 6 and dominant[y] != menu_bg:
                data = screen.row(row, l, r)
                spots = [i // 3 for i in range(0, len(data), 3)
                         if tuple(data[i:i + 3]) == dominant[y]]
                backgrounds[row] = (dominant[y], l + spots[0], l + spots[-1] + 1)
            else:
                backgrounds[row] = (menu_bg, l, r)
        y = end

    def ink(x, y):
        colour, x0, x1 = backgrounds[y]
        return x0 <= x < x1 and sum(abs(a - c) for a, c in zip(screen.pixel(x, y), colour)) > 180

    # Rows with text on them, grouped into lines; one or two blank rows inside a line of
    # Hangul are part of it.
    inked = [y for y in range(t, b)
             if 0 < sum(ink(x, y) for x in range(l, r)) < 0.7 * (r - l)]
    lines = []
    for y in inked:
        if lines and y - lines[-1][1] <= 3:
            lines[-1][1] = y
        else:
            lines.append([y, y])
    # Check marks stand in the menu's left margin, text starts right of it (Wine's menus
    # keep the same margin whether or not an item is checked).
    text_left = rect[0] + 18
    items = []
    for top, bottom in lines:
        mark = sum(ink(x, y) for x in range(l, text_left - 2) for y in range(top, bottom + 1))
        shapes = glyph_shapes(screen, (text_left, top, r, bottom + 1), ink)
        items.append(MenuItem(top, bottom + 1, mark >= 4, shapes))
    return items


# ------------------------------------------------------------------------------ session

class Window:
    """One top-level window (or dialog control) as the probe reported it."""

    def __init__(self, kind, fields):
        head, exe, cls, title = fields
        parts = head.split()
        self.kind = kind
        self.hwnd = int(parts[0], 16)
        self.relative = int(parts[1], 16)  # owner of a window, parent of a control
        self.visible = parts[2] == "1"
        self.style = int(parts[3], 16)
        self.exstyle = int(parts[4], 16)
        self.rect = tuple(int(v) for v in parts[5:9])
        self.exe, self.cls, self.title = exe, cls, title
        self.children = []

    @property
    def centre(self):
        return ((self.rect[0] + self.rect[2]) // 2, (self.rect[1] + self.rect[3]) // 2)

    def __repr__(self):
        return f"<{self.cls} {self.title!r} {self.rect} visible={self.visible} exe={self.exe}>"


def end_with_parent():
    """Asks for SIGTERM when the calling process's parent ends: the suite's display goes
    with the suite, and the suite with the script that started it."""
    PR_SET_PDEATHSIG = 1
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


class Session:
    """The suite's display, Wine prefix and the tools that act on them. The prefix must have
    been made by scripts/wine-prefix; the display is started here and is the suite's own."""

    def __init__(self, prefix, workdir):
        self.prefix = prefix
        self.workdir = workdir
        self.env = dict(os.environ)
        self.env.update(WINE_ENV, WINEPREFIX=prefix)
        self.env.pop("DISPLAY", None)
        self.display = None
        self.probe_exe = None

    # -- display
    def start_display(self):
        w, h = DESKTOP_SIZE
        # Ends with the suite (and so does its Xvfb), however the suite ends.
        self.display = subprocess.Popen([DISPLAY_SCRIPT, "--serve", f"{w}x{h}x24"],
                                        stdin=subprocess.DEVNULL, stdout=subprocess.PIPE,
                                        preexec_fn=end_with_parent)
        line = self.display.stdout.readline().decode().strip()
        if not line.startswith(":"):
            raise Failure("Xvfb did not start")
        self.env["DISPLAY"] = line

    def stop_display(self):
        if self.display and self.display.poll() is None:
            self.display.terminate()
            try:
                self.display.wait(10)
            except subprocess.TimeoutExpired:
                self.display.kill()
                self.display.wait()

    # -- tools
    def run(self, *args, check=True, timeout=60):
        """Runs a command to its end and returns (exit status, output). The output goes
        through a file, not a pipe: Wine's background processes, started by whichever
        command needs them first, keep inherited pipes open long after it has ended."""
        return self.run_with_input(None, *args, check=check, timeout=timeout)

    def run_with_input(self, data, *args, check=True, timeout=60):
        """As run(), with `data` (bytes, or None for nothing) on the command's input."""
        began = time.monotonic()
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as given:
            if data is not None:
                given.write(data)
                given.seek(0)
            try:
                code = subprocess.run(list(args), env=self.env,
                                      stdin=given if data is not None else subprocess.DEVNULL,
                                      stdout=out, stderr=subprocess.STDOUT,
                                      timeout=timeout).returncode
            except subprocess.TimeoutExpired:
                raise Failure(f"{args[0]} {' '.join(map(str, args[1:3]))}... "
                              f"did not end within {timeout} s") from None
            out.seek(0)
            text = out.read().decode("utf-8", "replace")
        if time.monotonic() - began > 1:
            trace(f"{' '.join(map(str, args))[:80]} took {time.monotonic() - began:.2f} s")
        if check and code != 0:
            raise Failure(f"{' '.join(map(str, args))} failed ({code}): {text.strip()[-500:]}")
        return code, text

    def wine(self, *args, check=True, timeout=60):
        return self.run(WINE, *args, check=check, timeout=timeout)

    def wineserver_restart(self):
        """Ends every process of the prefix and starts a fresh, persistent server, so each
        case begins on a desktop without leftovers and wine commands start quickly."""
        self.wineserver_stop()
        # The server stays in the background: it must not hold on to a pipe of ours.
        subprocess.run(["wineserver", "-p"], env=self.env, check=True, stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=60)

    def wineserver_stop(self):
        began = time.monotonic()
        self.run("wineserver", "-k", check=False)
        self.run("wineserver", "-w", check=False)
        trace(f"stopping Wine took {time.monotonic() - began:.2f} s")

    def build_probe(self):
        self.probe_exe = os.path.join(self.workdir, "probe.exe")
        self.run(WINE_PREFIX_SCRIPT, "--probe", self.probe_exe)

    def prepare_prefix(self):
        """The suite's desktop is a shell desktop (a taskbar from the start, and it stays
        when the program ends, so its tray can be looked at afterwards); the program and the
        probe are sent to it by name."""
        w, h = DESKTOP_SIZE
        self.run(WINE_PREFIX_SCRIPT, "--desktop", DESKTOP_NAME, f"{w}x{h}", "--shell",
                 "Orvela.exe", "probe.exe")
        # Nothing else goes to a virtual desktop, whatever a suite before this one set for the
        # whole prefix: a Wine tool sent there would bring up a second desktop on this display.
        # (Removed if it is there: reg fails when there is nothing to remove.)
        self.wine(wine_program("reg"), "delete", r"HKCU\Software\Wine\Explorer", "/v", "Desktop", "/f",
                  check=False)

    def import_reg(self, lines):
        """Imports a registry script, given as its lines, into the prefix."""
        self.run_with_input(("\r\n".join(lines) + "\r\n").encode("utf-8"), WINE_PREFIX_SCRIPT, "--import")

    # -- screen and input
    def screenshot(self):
        shot = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"],
                              env=self.env, stdin=subprocess.DEVNULL, capture_output=True,
                              check=True, timeout=60).stdout
        return Image.from_ppm(shot)

    def xdotool(self, *args):
        self.run("xdotool", *[str(a) for a in args])

    # No --sync on the moves: it waits for the pointer to move, and a pointer that is
    # already there never does.
    def click(self, x, y, button=1):
        self.xdotool("mousemove", x, y, "sleep", "0.15", "click", button)

    def double_click(self, x, y):
        self.xdotool("mousemove", x, y, "sleep", "0.15", "click", "--repeat", 2, "--delay", 80, 1)

    def wheel(self, x, y, up, notches=1):
        """Turns the wheel over (x, y): up is away from the user (X button 4), down button 5."""
        self.xdotool("mousemove", x, y, "sleep", "0.15", "click", "--repeat", notches, "--delay", 120,
                     4 if up else 5)

    def move(self, x, y):
        self.xdotool("mousemove", x, y)

    def keys(self, *names, delay=150):
        self.xdotool("key", "--delay", delay, *names)

    def type_text(self, text):
        self.xdotool("type", "--delay", 100, text)

    def drag(self, start, end, steps=24):
        """Presses the left button at start, moves to end in small steps (so the cursor
        stays over the window even where nothing captures it) and releases it there."""
        (x0, y0), (x1, y1) = start, end
        args = ["mousemove", x0, y0, "sleep", "0.2", "mousedown", 1, "sleep", "0.2"]
        for i in range(1, steps + 1):
            args += ["mousemove", round(x0 + (x1 - x0) * i / steps),
                     round(y0 + (y1 - y0) * i / steps), "sleep", "0.03"]
        args += ["sleep", "0.2", "mouseup", 1]
        self.xdotool(*args)

    # -- probe
    def probe(self):
        """The work area and the desktop's top-level windows (dialogs with their controls)."""
        out = self.wine(self.probe_exe, timeout=30)[1]
        workarea, windows = None, []
        for line in out.splitlines():
            kind, _, rest = line.partition(" ")
            if kind == "workarea":
                workarea = tuple(int(v) for v in rest.split())
            elif kind in ("window", "child"):
                fields = rest.split("\t")
                if len(fields) != 4:
                    continue
                w = Window(kind, fields)
                if kind == "window":
                    windows.append(w)
                elif windows:
                    windows[-1].children.append(w)
        return workarea, windows

    def show_cover(self, rect):
        """Starts the probe's plain window over rect (left, top, right, bottom): another
        program's window in front of whatever stands there. Returns its process, which the
        caller ends by its id."""
        return subprocess.Popen([WINE, self.probe_exe, "cover", *map(str, rect)], env=self.env,
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    # -- registry
    def read_settings(self):
        """Every value stored under Software\\Lumivo, by name, as signed 32-bit numbers."""
        _, out = self.wine(wine_program("reg"), "query", r"HKCU\Software\Lumivo", "/s", check=False)
        values = {}
        for line in out.splitlines():
            parts = line.split()
            if len(parts) == 3 and parts[1] == "REG_DWORD":
                v = int(parts[2], 16)
                values[parts[0]] = v - (1 << 32) if v >= 1 << 31 else v
        return values

    def stored_marks(self, list_name):
        """How many 'known' marks the word list has stored: the records its buckets count
        (each a REG_BINARY whose bytes 2 and 3 are the number of records)."""
        key = r"HKCU\Software\Lumivo\Lists" + "\\" + list_name + r"\MarkBuckets"
        _, out = self.wine(wine_program("reg"), "query", key, check=False)
        marks = 0
        for line in out.splitlines():
            parts = line.split()
            if len(parts) == 3 and parts[1] == "REG_BINARY" and len(parts[2]) >= 8:
                data = bytes.fromhex(parts[2])
                marks += data[2] | data[3] << 8
        return marks

    def clear_settings(self):
        self.wine(wine_program("reg"), "delete", r"HKCU\Software\Lumivo", "/f", check=False)

    def store_settings(self, values):
        lines = ["Windows Registry Editor Version 5.00", ""]
        for key in (POSITION_KEY, OPTION_KEY):
            names = [n for n in values if SETTING_KEYS[n] == key]
            if names:
                lines.append("[" + key.replace("HKCU", "HKEY_CURRENT_USER") + "]")
                lines += [f'"{n}"=dword:{values[n] & 0xffffffff:08x}' for n in names]
                lines.append("")
        self.import_reg(lines)


class Desktop:
    """The suite's Wine desktop with its taskbar, started fresh for each case."""

    def __init__(self, session):
        self.session = session
        self.bare = None        # the screen before the program started
        self.workarea = None

    def start(self):
        s = self.session
        s.wineserver_restart()
        w, h = DESKTOP_SIZE
        subprocess.Popen([WINE, wine_program("explorer"), f"/desktop={DESKTOP_NAME},{w}x{h}"],
                         env=s.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, start_new_session=True)

        # Nothing of Wine may reach the desktop before explorer has made it: the first
        # process to ask for a missing desktop makes one of its own, and two desktop
        # processes for one name leave the screen black.
        wait_until("the desktop's X window", lambda: s.run(
            "xdotool", "search", "--name", f"^{DESKTOP_NAME} - Wine desktop$", check=False)[0] == 0,
            timeout=60)

        def ready():
            # Seen once in a full run: the first probe after the desktop's X window showed
            # ended with status 1 and no output, the screen still black, and the next case
            # passed. A probe that cannot run yet is asked again until the limit below.
            try:
                workarea, windows = s.probe()
            except Failure as e:
                trace(f"probe not ready: {e}")
                return None
            bar = [x for x in windows if x.cls == "Shell_TrayWnd" and x.visible]
            if not bar or not workarea or workarea[3] >= h:
                return None
            return workarea, bar[0]

        self.workarea, taskbar = wait_until("the desktop's taskbar", ready, timeout=60)
        if taskbar.rect[1] != self.workarea[3] or self.workarea[:3] != (0, 0, w):
            raise Failure(f"work area {self.workarea} does not end where the taskbar "
                          f"{taskbar.rect} begins")
        # The taskbar paints a moment after it is shown: wait for two equal screenshots.
        previous = [None]

        def settled():
            shot = s.screenshot()
            same = previous[0] is not None and shot.rgb == previous[0].rgb
            previous[0] = shot
            return shot if same and shot.pixel(w - 1, h - 1) != (0, 0, 0) else None

        self.bare = wait_until("the desktop to finish painting", settled, timeout=30, interval=0.3)

    @property
    def tray_strip(self):
        """The right half of the taskbar, where the notification icons stand."""
        w, h = DESKTOP_SIZE
        return (w // 2, self.workarea[3] + 1, w, h)

    def tray_icon(self, screen):
        """The box of whatever the tray shows now that the bare desktop did not, or None."""
        return screen.diff_box(self.bare, self.tray_strip)


class Program:
    """One run of Orvela.exe from a run folder, on the suite's desktop."""

    def __init__(self, session, folder, log, working_folder=None):
        self.session, self.folder, self.log = session, folder, log
        self.working_folder = working_folder  # another folder to start in, as a shortcut may
        self.process = None

    def start(self):
        log = open(self.log, "ab")
        if self.working_folder:
            command, cwd = [WINE, os.path.join(self.folder, "Orvela.exe")], self.working_folder
        else:
            command, cwd = [WINE, "Orvela.exe"], self.folder
        self.process = subprocess.Popen(command, cwd=cwd, env=self.session.env,
                                        stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        log.close()

    def running(self):
        return self.process is not None and self.process.poll() is None

    def wait_exit(self, timeout=30):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program was still running {timeout} s later") from None

    def kill(self):
        """Ends this run only: the process the suite started, by its id."""
        if self.running():
            os.kill(self.process.pid, signal.SIGKILL)
            self.process.wait()


def write_dictionary(path, entries):
    """A dictionary as the program reads it: UTF-16LE, no byte-order mark, CR LF ends."""
    text = "".join(";".join(e) + "\r\n" for e in entries)
    with open(path, "wb") as f:
        f.write(text.encode("utf-16-le"))


def make_run_folder(parent, exe, pictures, entries, lists=None):
    """lists: further word lists beside jap_dic_uni.txt, by file name."""
    folder = tempfile.mkdtemp(prefix="run-", dir=parent)
    shutil.copy(exe, os.path.join(folder, "Orvela.exe"))
    for name in ("BackPic.png", "Talk.png"):
        shutil.copy(pictures[name], os.path.join(folder, name))
    write_dictionary(os.path.join(folder, "jap_dic_uni.txt"), entries)
    for name, words in (lists or {}).items():
        write_dictionary(os.path.join(folder, name), words)
    return folder


# --------------------------------------------------------------------------- one case

def grab_point(picture):
    """A shown pixel well inside the picture, near its middle and away from the words:
    where a user would take hold of it or right-click it."""
    shown = set(picture.opaque)
    cx, cy = picture.width // 2, picture.height // 2
    best = None
    for y in range(4, picture.height - 4, 2):
        for x in range(4, picture.width - 4, 2):
            if all((x + dx, y + dy) in shown for dx in (-4, 0, 4) for dy in (-4, 0, 4)):
                d = (x - cx) ** 2 + (y - cy) ** 2
                if best is None or d < best[0]:
                    best = (d, x, y)
    if best is None:
        raise Failure(f"{picture.path} has no solid area to take hold of")
    return best[1], best[2]


class Context:
    """What a case works with: the desktop (started fresh), the program's runs, and the
    screenshots it takes, which are kept for the artifacts should the case fail."""

    def __init__(self, suite, name):
        self.suite, self.name = suite, name
        self.session = suite.session
        self.desktop = Desktop(self.session)
        self.program = None
        self.folder = None
        self.shots = []
        self.covers = []            # processes of the probe's covering windows
        self.back = suite.back      # BackPic.png
        self.talk = suite.talk      # Talk.png

    # -- life of the program
    def start(self, settings=None, words=None, fresh=True, elsewhere=False, back=None, lists=None):
        """Starts the program. fresh: a new run folder and no stored settings but the given
        ones; otherwise the previous folder and whatever the last run stored. elsewhere: in
        an empty working folder, Orvela.exe named by its path in the run folder. back: a
        character picture file of the case's own in place of BackPic.png. lists: further
        word lists of the run folder, by file name."""
        # The pointer away from where the windows come: resting on the bubble it would
        # hold the word and show its hidden rows.
        self.session.move(1, 1)
        if self.desktop.bare is None:
            self.desktop.start()
            self.shots.append(("desktop", self.desktop.bare))
        if fresh:
            self.session.clear_settings()
            if settings:
                self.session.store_settings(settings)
            pictures = dict(self.suite.pictures)
            if back:
                pictures["BackPic.png"] = back
                self.back = Picture(back)
            self.folder = make_run_folder(self.suite.workdir, self.suite.exe,
                                          pictures, words or self.suite.words, lists)
        working = tempfile.mkdtemp(prefix="elsewhere-", dir=self.suite.workdir) if elsewhere else None
        self.program = Program(self.session, self.folder,
                               os.path.join(self.suite.workdir, f"{self.name}.log"), working)
        self.program.start()
        return self.program

    def stop(self):
        if self.program:
            self.program.kill()

    def cleanup(self):
        self.stop()
        for process in self.covers:
            if process.poll() is None:
                os.kill(process.pid, signal.SIGKILL)
                process.wait()

    def cover(self, rect):
        """Shows a window of another program over rect, in front of what stands there, and
        waits until it is on the screen."""
        self.covers.append(self.session.show_cover(rect))
        count = len(self.covers)

        def shown():
            _, windows = self.session.probe()
            return sum(1 for w in windows if w.exe.lower() == "probe.exe" and w.title == "cover"
                       and w.visible and w.rect == tuple(rect)) >= count
        wait_until("the covering window", shown)
        # While a program starts, the whole desktop goes black for a moment (any program,
        # the probe too): the cover counts as drawn once the desktop around it is painted
        # again and the cover shows in its place.
        bare = self.desktop.bare
        middle = ((rect[0] + rect[2]) // 2, (rect[1] + rect[3]) // 2)

        def drawn():
            screen = self.settled("the covering window to be drawn")
            painted = screen.pixel(0, 0) == bare.pixel(0, 0)
            covered = screen.pixel(*middle) not in ((0, 0, 0), bare.pixel(*middle))
            return screen if painted and covered else None
        return wait_until("the covering window drawn on a painted desktop", drawn)

    # -- looking
    def shot(self, label=None):
        image = self.session.screenshot()
        if label:
            self.shots.append((label, image))
        return image

    def settled(self, what="the screen to settle", rect=None, timeout=20):
        """A screenshot once two in a row agree (inside rect), so nothing is half drawn."""
        previous = [None]

        def same():
            shot = self.session.screenshot()
            old, previous[0] = previous[0], shot
            if old is not None and old.region(rect or (0, 0, shot.width, shot.height)) == \
                    shot.region(rect or (0, 0, shot.width, shot.height)):
                return shot
            return None

        return wait_until(what, same, timeout=timeout, interval=0.2)

    def windows(self, timeout=60):
        """Waits until both pictures stand on the screen; returns (screen, character's
        top-left, bubble's top-left)."""
        found = {}

        def both():
            screen = self.shot()
            found["main"] = self.back.find(screen, found.get("main"))
            found["talk"] = self.talk.find(screen, found.get("talk"))
            return screen if found["main"] and found["talk"] else None

        try:
            screen = wait_until("the character and the bubble on the screen", both, timeout)
        except Failure:
            self.shots.append(("windows-not-found", self.shot()))
            seen = {k: v for k, v in found.items() if v}
            raise Failure(f"the character and the bubble did not both appear (found: {seen or 'neither'})")
        return screen, found["main"], found["talk"]

    def text_area(self, talk_pos):
        x, y = talk_pos
        return (x + TEXT_RECT[0], y + TEXT_RECT[1], x + TEXT_RECT[2], y + TEXT_RECT[3])

    def inked(self, screen, talk_pos, band):
        """Whether anything is written over the bubble's own pixels in band, a rectangle in
        the bubble's coordinates."""
        x, y = talk_pos
        changed = 0
        for by in range(band[1], band[3]):
            for bx in range(band[0], band[2]):
                if screen.contains(x + bx, y + by) and \
                        screen.pixel(x + bx, y + by) != self.talk.image.pixel(bx, by):
                    changed += 1
        return changed >= 6

    def text_shapes(self, screen, talk_pos, band):
        """The distinct glyph shapes written in band (the bubble's coordinates)."""
        x, y = talk_pos

        def ink(sx, sy):
            return screen.contains(sx, sy) and \
                screen.pixel(sx, sy) != self.talk.image.pixel(sx - x, sy - y)
        return glyph_shapes(screen, (x + band[0], y + band[1], x + band[2], y + band[3]), ink)

    def word_changes(self, talk_pos, count, timeout):
        """Watches the words change count times; returns the times of the changes and the
        screenshots before the first and after each one."""
        rect = self.text_area(talk_pos)
        shots = [self.shot()]
        times = []
        deadline = time.monotonic() + timeout
        while len(times) < count:
            if time.monotonic() > deadline:
                raise Failure(f"the words changed {len(times)} times in {timeout} s, "
                              f"expected {count}")
            time.sleep(0.1)
            now = time.monotonic()
            shot = self.shot()
            if shot.region(rect) != shots[-1].region(rect):
                times.append(now)
                shots.append(shot)
        return times, shots

    # -- the program's windows as the probe sees them
    def program_windows(self):
        _, windows = self.session.probe()
        return [w for w in windows if w.exe.lower() == "orvela.exe"]

    def wait_menu(self, count=1, timeout=20):
        """Waits until count popup menus of the program are shown; returns them, opened
        first... as the screen stacks them: by their left edge."""
        def menus():
            shown = [w for w in self.program_windows() if w.cls == "#32768" and w.visible]
            return shown if len(shown) >= count else None
        found = wait_until(f"{count} open menu(s)", menus, timeout)
        return found

    def wait_no_menu(self, timeout=20):
        wait_until("the menu to close", lambda: not any(
            w.cls == "#32768" and w.visible for w in self.program_windows()), timeout)

    def wait_dialog(self, title_start, timeout=20):
        def dialog():
            for w in self.program_windows():
                if w.cls == "#32770" and w.visible and w.title.startswith(title_start):
                    return w
            return None
        return wait_until(f"the dialog {title_start!r}", dialog, timeout)

    def wait_setting(self, name, value, timeout=20):
        seen = {}

        def stored():
            seen.update(self.session.read_settings())
            return seen.get(name) == value
        try:
            wait_until(f"{name} = {value} in the registry", stored, timeout)
        except Failure:
            raise Failure(f"{name} is {seen.get(name, 'not stored')}, expected {value}") from None
        return seen

    def context_menu(self, picture_pos, picture):
        """Right-clicks the picture where a user would; returns (menu window, click point)."""
        gx, gy = grab_point(picture)
        point = (picture_pos[0] + gx, picture_pos[1] + gy)
        self.session.click(*point, button=3)
        menu = self.wait_menu()[0]
        return menu, point

    def read_open_menu(self, menu, label, expected_items):
        """Reads a shown menu from a settled screenshot and checks its number of items."""
        screen = self.settled(f"the menu {label} to be drawn", rect=menu.rect)
        self.shots.append((label, screen))
        items = read_menu(screen, menu.rect)
        if len(items) != expected_items:
            raise Failure(f"menu {label}: read {len(items)} items, expected {expected_items}")
        return items, screen

    def check(self, condition, message):
        if not condition:
            raise Failure(message)
