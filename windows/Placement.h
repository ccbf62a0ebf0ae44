#pragma once
// The placement rule of placement/WindowPlace.h in the Windows types the windows use,
// and the work areas of the monitors attached.

#include <windows.h>

#include <vector>

// As IsUsablePlace of placement/WindowPlace.h.
bool IsUsablePlace(const RECT& window, const RECT& area);

// As KeepTopLeftInside of placement/WindowPlace.h.
POINT KeepTopLeftInside(POINT fallback, const RECT& workArea);

// As KeepInside of placement/WindowPlace.h.
POINT KeepInside(POINT topLeft, SIZE size, const RECT& workArea);

// As PlaceBeside of placement/WindowPlace.h.
POINT PlaceBeside(const RECT& character, SIZE bubble, const RECT& workArea);

// As ChoosePosition of placement/WindowPlace.h.
POINT ChoosePosition(POINT wanted, SIZE size, POINT fallback, const std::vector<RECT>& workAreas);

// The work area of every monitor. The primary monitor's is the one the program
// stands its character on (SPI_GETWORKAREA): on Windows the two agree, and it is
// the one a desktop's taskbar sets.
std::vector<RECT> MonitorWorkAreas(const RECT& primaryWorkArea);
