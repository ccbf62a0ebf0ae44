#pragma once
// The display scale a window is drawn at, asked of whichever Windows runs the
// program: each query below exists only from some version on, so they are looked
// up at run time and the program still starts on Windows 7.

#include <windows.h>

// The DPI of `window`: its own (Windows 10 1607 on), else its monitor's (8.1 on),
// else the system's. 96 when nothing answers.
int WindowDpi(HWND window);

// The width of a small icon (the tray's) at `dpi`: 16 at 96, 20 at 120, 24 at
// 144, 32 at 192 on today's Windows, which is asked where it can be.
int SmallIconSize(int dpi);
