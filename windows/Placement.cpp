/*
 * Converts Win32 rectangles, points and sizes to the placement rule's own types, lets the rule's
 * function of the same name decide, and converts its answer back; it also gathers the monitors'
 * work areas.
 */
#include "windows/Placement.h"

#include "placement/WindowPlace.h"

namespace {

PlaceRect Place(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }
PlacePoint Place(POINT p) { return {p.x, p.y}; }
POINT Point(PlacePoint p) { return {p.x, p.y}; }

BOOL CALLBACK AddWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM data) {
    auto& areas = *reinterpret_cast<std::vector<RECT>*>(data);
    MONITORINFO info{};
    info.cbSize = sizeof info;
    // The primary monitor is skipped because MonitorWorkAreas has already put its area in the
    // list; a monitor that gives no information is left out.
    if (GetMonitorInfoW(monitor, &info) && !(info.dwFlags & MONITORINFOF_PRIMARY)) areas.push_back(info.rcWork);
    return TRUE;
}

}  // namespace

bool IsUsablePlace(const RECT& window, const RECT& area) {
    // The converted argument types select the rule's overload; passing the RECTs unconverted would
    // call this function again without end.
    return IsUsablePlace(Place(window), Place(area));
}

POINT KeepTopLeftInside(POINT fallback, const RECT& workArea) {
    return Point(KeepTopLeftInside(Place(fallback), Place(workArea)));
}

POINT KeepInside(POINT topLeft, SIZE size, const RECT& workArea) {
    return Point(KeepInside(Place(topLeft), PlaceSize{size.cx, size.cy}, Place(workArea)));
}

POINT PlaceBeside(const RECT& character, SIZE bubble, const RECT& workArea) {
    return Point(PlaceBeside(Place(character), PlaceSize{bubble.cx, bubble.cy}, Place(workArea)));
}

POINT ChoosePosition(POINT wanted, SIZE size, POINT fallback, const std::vector<RECT>& workAreas) {
    std::vector<PlaceRect> areas;
    areas.reserve(workAreas.size());
    for (const RECT& area : workAreas) areas.push_back(Place(area));
    return Point(ChoosePosition(Place(wanted), PlaceSize{size.cx, size.cy}, Place(fallback), areas));
}

std::vector<RECT> MonitorWorkAreas(const RECT& primaryWorkArea) {
    // Put in first, so the list has an area even if the enumeration adds none.
    std::vector<RECT> areas{primaryWorkArea};
    // The callback runs before this call returns, so the pointer to the local list stays valid.
    EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
    return areas;
}
