#include "windows/Placement.h"

namespace {

constexpr LONG kMinimumVisible = 32;

// How much of a window's extent must be on a work area: a quarter of it, at
// least 32 pixels, but never more than the window has.
LONG NeededExtent(LONG extent) {
    const LONG quarter = (extent + 3) / 4;
    const LONG needed = quarter > kMinimumVisible ? quarter : kMinimumVisible;
    return needed < extent ? needed : extent;
}

LONG Overlap(LONG first, LONG last, LONG areaFirst, LONG areaLast) {
    const LONG from = first > areaFirst ? first : areaFirst;
    const LONG to = last < areaLast ? last : areaLast;
    return to > from ? to - from : 0;
}

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto& areas = *reinterpret_cast<std::vector<RECT>*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info) && !(info.dwFlags & MONITORINFOF_PRIMARY)) areas.push_back(info.rcWork);
    return TRUE;
}

}  // namespace

bool IsUsablePlace(const RECT& window, const RECT& area) {
    // A picture that could not be read has no size; its corner point must then be on the area.
    const LONG width = window.right - window.left > 0 ? window.right - window.left : 1;
    const LONG height = window.bottom - window.top > 0 ? window.bottom - window.top : 1;
    return Overlap(window.left, window.left + width, area.left, area.right) >= NeededExtent(width) &&
           Overlap(window.top, window.top + height, area.top, area.bottom) >= NeededExtent(height);
}

POINT KeepTopLeftInside(POINT fallback, const RECT& workArea) {
    return {fallback.x > workArea.left ? fallback.x : workArea.left,
            fallback.y > workArea.top ? fallback.y : workArea.top};
}

POINT ChoosePosition(POINT wanted, SIZE size, POINT fallback, const std::vector<RECT>& workAreas) {
    const RECT window{wanted.x, wanted.y, wanted.x + size.cx, wanted.y + size.cy};
    for (const RECT& area : workAreas) {
        if (IsUsablePlace(window, area)) return wanted;
    }
    return fallback;
}

std::vector<RECT> MonitorWorkAreas(const RECT& primaryWorkArea) {
    std::vector<RECT> areas{primaryWorkArea};
    EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
    return areas;
}
