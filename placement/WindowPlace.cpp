#include "placement/WindowPlace.h"

namespace {

// Sums and differences of stored positions are taken in 64 bits: a position read from the
// registry may be any 32-bit number, and its right edge or width must not wrap.
using Pixels = std::int64_t;

constexpr Pixels kMinimumVisible = 32;

// How much of a window's extent must be on a work area: a quarter of it, at
// least 32 pixels, but never more than the window has.
Pixels NeededExtent(Pixels extent) {
    const Pixels quarter = (extent + 3) / 4;
    const Pixels needed = quarter > kMinimumVisible ? quarter : kMinimumVisible;
    return needed < extent ? needed : extent;
}

Pixels Overlap(Pixels first, Pixels last, Pixels areaFirst, Pixels areaLast) {
    const Pixels from = first > areaFirst ? first : areaFirst;
    const Pixels to = last < areaLast ? last : areaLast;
    return to > from ? to - from : 0;
}

// A window's place, `width` x `height` at (left, top), against one work area.
bool UsableOn(Pixels left, Pixels top, Pixels width, Pixels height, const PlaceRect& area) {
    // A picture that could not be read has no size; its corner point must then be on the area.
    if (width <= 0) width = 1;
    if (height <= 0) height = 1;
    return Overlap(left, left + width, area.left, area.right) >= NeededExtent(width) &&
           Overlap(top, top + height, area.top, area.bottom) >= NeededExtent(height);
}

}  // namespace

bool IsUsablePlace(const PlaceRect& window, const PlaceRect& area) {
    return UsableOn(window.left, window.top, Pixels{window.right} - window.left, Pixels{window.bottom} - window.top,
                    area);
}

PlacePoint KeepTopLeftInside(PlacePoint fallback, const PlaceRect& workArea) {
    return {fallback.x > workArea.left ? fallback.x : workArea.left,
            fallback.y > workArea.top ? fallback.y : workArea.top};
}

PlacePoint KeepInside(PlacePoint topLeft, PlaceSize size, const PlaceRect& workArea) {
    // Up and left first, so that the window's right and bottom edges are on the area;
    // then right and down, so that a window larger than the area keeps its top-left
    // corner on it. The result lies between the area's left (top) edge and topLeft.
    const auto fit = [](Pixels at, Pixels extent, Pixels areaFirst, Pixels areaLast) {
        const Pixels last = areaLast - extent;
        if (at > last) at = last;
        if (at < areaFirst) at = areaFirst;
        return static_cast<std::int32_t>(at);
    };
    return {fit(topLeft.x, size.width, workArea.left, workArea.right),
            fit(topLeft.y, size.height, workArea.top, workArea.bottom)};
}

PlacePoint PlaceBeside(const PlaceRect& character, PlaceSize bubble, const PlaceRect& workArea) {
    const Pixels left = Pixels{character.left} - bubble.width;
    // Beyond the area's left edge the bubble is put on it, so the 32-bit point can hold it.
    const std::int32_t x = left < workArea.left ? workArea.left : static_cast<std::int32_t>(left);
    return KeepInside({x, character.top}, bubble, workArea);
}

PlacePoint ChoosePosition(PlacePoint wanted, PlaceSize size, PlacePoint fallback,
                          const std::vector<PlaceRect>& workAreas) {
    for (const PlaceRect& area : workAreas) {
        if (UsableOn(wanted.x, wanted.y, size.width, size.height, area)) return wanted;
    }
    return fallback;
}
