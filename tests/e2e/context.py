"""What a case works with: a fresh desktop, the program's runs, looking at the screen and
at the program's windows, and the screenshots kept for the artifacts should it fail."""

import os
import shutil
import signal
import subprocess
import tempfile
import time

from desktop import Desktop
from harness import Failure, wait_until
from program import TEXT_RECT, Program, make_run_folder
from screen import Picture, glyph_shapes, read_menu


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


def thread_states(pid):
    """Each thread of process pid: its state, where it waits, its kernel stack; then gdb's
    backtraces of every thread (the Unix side of Wine), if gdb is installed."""
    lines = []

    def read(path):
        try:
            with open(path) as f:
                return f.read().strip()
        except OSError as e:
            return str(e)
    for task in sorted(os.listdir(f"/proc/{pid}/task")):
        base = f"/proc/{pid}/task/{task}"
        lines.append(f"thread {task}: state {read(base + '/stat').split(')')[-1].split()[0]}, "
                     f"waits in {read(base + '/wchan')}")
        lines.append("  kernel: " + read(base + "/stack").replace("\n", " | "))
    if shutil.which("gdb"):
        try:
            lines += ["gdb:", subprocess.run(["gdb", "-p", str(pid), "-batch", "-ex", "thread apply all bt 30"],
                                             capture_output=True, text=True, timeout=120).stdout]
        except subprocess.TimeoutExpired:
            lines.append("gdb did not end within 120 s")
    return lines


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
        self.state = None  # what the program was doing, should the case fail
        self.covers = []            # processes of the probe's covering windows
        self.back = suite.back      # BackPic.png
        self.talk = suite.talk      # Talk.png
        self.log = os.path.join(suite.workdir, f"{name}.log")  # the program's output

    # -- life of the program
    def start(self, settings=None, words=None, fresh=True, elsewhere=False, back=None, lists=None,
              files=None, dll_overrides=None):
        """Starts the program. fresh: a new run folder and no stored settings but the given
        ones; otherwise the previous folder and whatever the last run stored. elsewhere: in
        an empty working folder, Orvela.exe named by its path in the run folder. back: a
        character picture file of the case's own in place of BackPic.png. lists: further
        word lists of the run folder, by file name. files: other files of the run folder, by
        name, each with the file to copy. dll_overrides: more of WINEDLLOVERRIDES, for this
        run alone."""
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
                                          pictures, words or self.suite.words, lists, files)
        working = tempfile.mkdtemp(prefix="elsewhere-", dir=self.suite.workdir) if elsewhere else None
        self.program = Program(self.session, self.folder, self.log, working, dll_overrides)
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
        self.desktop.stop()

    # -- when the case fails
    def keep_failure_shot(self):
        """The screen as the failure left it, kept with the case's screenshots: taken before
        cleanup() ends the program, which would leave the bare desktop."""
        try:
            self.shots.append(("at-failure", self.session.screenshot()))
        except Exception:  # noqa: BLE001 - the display may be what failed
            pass
        self.keep_program_state()

    def keep_program_state(self):
        """What the program was doing when the case failed, for program-state.txt: whether
        its process still ran, every window of the desktop, and, when it still ran, each
        thread's state and kernel stack, and gdb's backtraces where gdb is installed."""
        lines = []
        process = self.program.process if self.program else None
        if process is not None:
            code = process.poll()
            lines.append("the program: " + ("still running" if code is None else f"ended with status {code}"))
        try:
            _, windows = self.session.probe()
            lines += ["windows:"] + [f"  {w}" for w in windows]
        except Exception as e:  # noqa: BLE001 - the display may be what failed
            lines.append(f"no windows: {e}")
        if process is not None and process.poll() is None:
            try:
                lines += thread_states(process.pid)
            except Exception as e:  # noqa: BLE001 - the program may end while it is read
                lines.append(f"no thread states: {e}")
        self.state = "\n".join(lines)

    def save_artifacts(self, folder, reason):
        """The case's screenshots, the program's output and the reason, into folder."""
        os.makedirs(folder, exist_ok=True)
        for i, (label, image) in enumerate(self.shots):
            try:
                image.save(os.path.join(folder, f"{i:02d}-{label}.png"))
            except (OSError, subprocess.CalledProcessError):
                pass
        if os.path.exists(self.log):
            shutil.copy(self.log, os.path.join(folder, "program.log"))
        with open(os.path.join(folder, "reason.txt"), "w", encoding="utf-8") as f:
            f.write(reason + "\n")
        if self.state:
            with open(os.path.join(folder, "program-state.txt"), "w", encoding="utf-8") as f:
                f.write(self.state + "\n")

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
        # The cover counts as drawn once the desktop around it shows as painted and the
        # cover shows in its place.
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
