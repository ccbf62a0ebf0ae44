"""The suite's Wine session: its display, its prefix and server, the commands that act on
them (Wine's own tools, xdotool, screenshots), the probe that lists what stands on the
desktop, and the program's settings as the registry holds them. The Wine harness itself is
the scripts' own (scripts/wine-prefix, scripts/display): this module asks them for the
environment, the prefix, desktops, the probe and the display."""

import ctypes
import os
import signal
import subprocess
import tempfile
import time

from harness import DESKTOP_NAME, DESKTOP_SIZE, ROOT, Failure, trace
from screen import Image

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


WS_EX_TOPMOST = 0x00000008
WS_EX_TOOLWINDOW = 0x00000080

POSITION_KEY = r"HKCU\Software\Lumivo\Position"
OPTION_KEY = r"HKCU\Software\Lumivo\Option"
# The system's voice object and voice category, which the tests' speech server stands in
# for, the test engine, and the test voice's token.
SPEECH_STAND_INS = ("{96749377-3391-11D2-9EE3-00C04F797396}", "{A910187F-0C7A-45AC-92CC-59EDAFB77B53}")
TEST_ENGINE_CLSID = "{3D6A1C2E-7B41-4F0E-9A55-216C0D8E4B17}"
TEST_VOICE_KEY = r"HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Speech\Voices\Tokens\OrvelaTestJa"
SETTING_KEYS = {
    "Main_Pos_X": POSITION_KEY, "Main_Pos_Y": POSITION_KEY,
    "Talk_Pos_X": POSITION_KEY, "Talk_Pos_Y": POSITION_KEY, "Talk_Placed": POSITION_KEY,
    "Main_Top": POSITION_KEY, "Talk_Top": POSITION_KEY,
    "Show_Main": OPTION_KEY, "Show_Talk": OPTION_KEY, "difference": OPTION_KEY,
    "TimeSet": OPTION_KEY, "DicCount": OPTION_KEY, "Recall": OPTION_KEY,
}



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
    def run(self, *args, check=True, timeout=60, dll_overrides=None):
        """Runs a command to its end and returns (exit status, output). The output goes
        through a file, not a pipe: Wine's background processes, started by whichever
        command needs them first, keep inherited pipes open long after it has ended."""
        return self.run_with_input(None, *args, check=check, timeout=timeout, dll_overrides=dll_overrides)

    def env_with(self, dll_overrides):
        """The suite's environment with more DLL overrides (None: as it is)."""
        if not dll_overrides:
            return self.env
        return dict(self.env, WINEDLLOVERRIDES=self.env["WINEDLLOVERRIDES"] + ";" + dll_overrides)

    def run_with_input(self, data, *args, check=True, timeout=60, dll_overrides=None):
        """As run(), with `data` (bytes, or None for nothing) on the command's input."""
        began = time.monotonic()
        with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as given:
            if data is not None:
                given.write(data)
                given.seek(0)
            try:
                code = subprocess.run(list(args), env=self.env_with(dll_overrides),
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

    def install_test_voice(self, server, log):
        """Registers a Japanese voice spoken by the tests' speech server, as
        tests/speech/TestVoices.cpp does (Wine 8's own voice object never reaches an
        engine); the test voice's engine writes what it is asked to say to log."""
        def reg_path(path):
            return "Z:" + path.replace("/", "\\").replace("\\", "\\\\")
        lines = ["Windows Registry Editor Version 5.00", ""]
        for clsid in SPEECH_STAND_INS + (TEST_ENGINE_CLSID,):
            lines += [f"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Classes\\CLSID\\{clsid}\\InprocServer32]",
                      f'@="{reg_path(server)}"', '"ThreadingModel"="Both"', ""]
        lines += [f"[{TEST_VOICE_KEY}]", '@="Orvela test voice"', f'"CLSID"="{TEST_ENGINE_CLSID}"',
                  f'"Log"="{reg_path(log)}"', '"SpeakMs"="0"', "",
                  f"[{TEST_VOICE_KEY}\\Attributes]", '"Language"="411"', '"Name"="Orvela test voice"', ""]
        self.import_reg(lines)

    def remove_test_voice(self):
        self.wine(wine_program("reg"), "delete", TEST_VOICE_KEY, "/f", check=False)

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
