"""The suite's Wine desktop with its taskbar, started fresh for each case, and what it
showed before the program came."""

import subprocess

from harness import DESKTOP_NAME, DESKTOP_SIZE, Failure, trace, wait_until
from wine_session import WINE, wine_program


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
