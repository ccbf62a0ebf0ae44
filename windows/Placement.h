#pragma once
// Where a floating window may stand so that the user can always see, grab and
// drag it: the rule for stored positions at start and for every change of the
// display or of the work area while the program runs.

#include <windows.h>

#include <vector>

// True when `window` shows a useful part of itself on `area`: at least a quarter
// of its width and of its height, and at least 32 x 32 pixels (all of a window
// smaller than that).
bool IsUsablePlace(const RECT& window, const RECT& area);

// `fallback` moved right and down as far as needed so that it is not left of or
// above `workArea`'s top-left corner: a picture larger than the screen then
// hangs off the right and bottom edges, never off the top-left ones.
POINT KeepTopLeftInside(POINT fallback, const RECT& workArea);

// The window's top-left corner: `wanted` when a window of `size` there is usable
// on one of `workAreas`, otherwise `fallback`. A usable position is never moved.
POINT ChoosePosition(POINT wanted, SIZE size, POINT fallback, const std::vector<RECT>& workAreas);

// The work area of every monitor. The primary monitor's is the one the program
// stands its character on (SPI_GETWORKAREA): on Windows the two agree, and it is
// the one a desktop's taskbar sets.
std::vector<RECT> MonitorWorkAreas(const RECT& primaryWorkArea);
