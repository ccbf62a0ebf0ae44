"""The suite's Wine desktop with its taskbar, started fresh for each case, and what it
showed before the program came."""

import os
import signal
import subprocess

from harness import DESKTOP_NAME, DESKTOP_SIZE, Failure, wait_until
from wine_session import WINE, wine_program


class Desktop:
    """The suite's Wine desktop with its taskbar, started fresh for each case and held up
    until the case ends.

    Wine closes a desktop one second after the last program on it has ended (the wineserver
    then unlinks its name and tells explorer to quit), and the next program asks for a new
    one. Each probe is such a program: without a holder, every probe's end took the desktop
    down, and what came next met a black screen, a desktop being closed or a second one being
    made (seen as a probe ending with status 1 and no output, and a desktop black for 30 s
    under load). The holder, a hidden window of the probe's that stays until the case ends,
    is the desktop's program in the meantime."""

    def __init__(self, session):
        self.session = session
        self.bare = None        # the screen before the program started
        self.workarea = None
        self.holder = None      # the process that keeps the desktop up

    def start(self):
        s = self.session
        self.stop()
        s.wineserver_restart()
        w, h = DESKTOP_SIZE
        subprocess.Popen([WINE, wine_program("explorer"), f"/desktop={DESKTOP_NAME},{w}x{h}"],
                         env=s.env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                         stderr=subprocess.DEVNULL, start_new_session=True)

        # Nothing of Wine may reach the desktop before explorer has made it and is running
        # it: the first process to ask for a missing desktop makes one of its own, and two
        # desktop processes for one name leave the screen black. Explorer paints the desktop
        # from its message loop, once the desktop is set up.
        wait_until("the desktop's X window", lambda: s.run(
            "xdotool", "search", "--name", f"^{DESKTOP_NAME} - Wine desktop$", check=False)[0] == 0,
            timeout=60)
        wait_until("explorer to paint the desktop", lambda: s.screenshot().pixel(0, 0) != (0, 0, 0),
                   timeout=60, interval=0.2)
        self.hold()

        def ready():
            workarea, windows = s.probe()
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

    def hold(self):
        """Starts the holder and waits until its window is on the desktop."""
        s = self.session
        said = os.path.join(s.workdir, "holder.out")
        with open(said, "wb") as out:
            self.holder = subprocess.Popen([WINE, s.probe_exe, "hold"], env=s.env,
                                           stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.DEVNULL)

        def held():
            if self.holder.poll() is not None:
                raise Failure(f"the desktop's holder ended with status {self.holder.returncode}")
            with open(said, "rb") as f:
                return f.read().startswith(b"held")
        wait_until("the holder's window on the desktop", held, timeout=60)

    def stop(self):
        """Ends the holder, by its id; the desktop then closes once the case's programs have."""
        if self.holder and self.holder.poll() is None:
            os.kill(self.holder.pid, signal.SIGKILL)
            self.holder.wait()
        self.holder = None

    @property
    def tray_strip(self):
        """The right half of the taskbar, where the notification icons stand."""
        w, h = DESKTOP_SIZE
        return (w // 2, self.workarea[3] + 1, w, h)

    def tray_icon(self, screen):
        """The box of whatever the tray shows now that the bare desktop did not, or None."""
        return screen.diff_box(self.bare, self.tray_strip)
