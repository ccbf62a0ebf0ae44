"""Drives the real Orvela.exe as a user would: on a Wine desktop with a taskbar, under an
Xvfb display of the suite's own, with xdotool for the mouse and the keyboard, and checks
what it shows with screenshots and what it stores with `wine reg`.

Everything is found by where it stands on the screen. The desktop fills the whole Xvfb
screen, so screen pixels are desktop pixels. The program's two pictures are located by
their own pixels; menus, dialogs and the work area by a small probe program that runs on
the same desktop and lists the top-level windows.

The harness is one module per job, and this one names what the cases and the runners use:
  harness       the project's root, the suite's desktop, failing and waiting
  wine_session  the display, the prefix and server, Wine's tools, input, the probe, the registry
  desktop       the Wine desktop with its taskbar, fresh for each case
  screen        screenshots, the program's pictures found on them, popup menus read off them
  program       what the program shows, its run folders, one run of Orvela.exe
  context       what a case works with
"""

from context import Context, grab_point  # noqa: F401
from desktop import Desktop  # noqa: F401
from harness import DESKTOP_NAME, DESKTOP_SIZE, ROOT, Failure, project_version, trace, wait_until  # noqa: F401
from program import (HIDE_ITEMS, LEVEL_ITEMS, MENU_ITEMS, TEXT_RECT, Program,  # noqa: F401
                     make_run_folder, write_dictionary)
from screen import KEY_COLOUR, Image, MenuItem, Picture, glyph_shapes, read_menu  # noqa: F401
from wine_session import (OPTION_KEY, POSITION_KEY, WINE, WS_EX_TOOLWINDOW, WS_EX_TOPMOST, Session, Window,  # noqa: F401
                          end_with_parent, wine_program)
