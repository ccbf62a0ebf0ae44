#pragma once
// Where a floating window may stand so that the user can always see, grab and drag it:
// the rule for stored positions at start and for every change of the display or of the
// work area while the program runs. Portable: screen pixels in types of its own, shaped
// as Windows' POINT, SIZE and RECT, so the host build checks the rule under the sanitizers.

#include <cstdint>
#include <vector>

struct PlacePoint {
    std::int32_t x, y;
};

struct PlaceSize {
    std::int32_t width, height;
};

struct PlaceRect {
    std::int32_t left, top, right, bottom;
};

// True when `window` shows a useful part of itself on `area`: at least a quarter
// of its width and of its height, and at least 32 x 32 pixels (all of a window
// smaller than that).
bool IsUsablePlace(const PlaceRect& window, const PlaceRect& area);

// `fallback` moved right and down as far as needed so that it is not left of or
// above `workArea`'s top-left corner: a picture larger than the screen then
// hangs off the right and bottom edges, never off the top-left ones.
PlacePoint KeepTopLeftInside(PlacePoint fallback, const PlaceRect& workArea);

// `topLeft` moved as little as needed for a window of `size` to lie wholly on
// `workArea`; a window larger than the area keeps its top-left corner on it (as
// KeepTopLeftInside).
PlacePoint KeepInside(PlacePoint topLeft, PlaceSize size, const PlaceRect& workArea);

// The bubble's default place beside the character standing at `character`: its right
// edge on the character's left edge and its top level with the character's top, kept
// wholly on `workArea` (a character shorter than the bubble puts the bubble's bottom
// on the work area's bottom edge, one at the left edge puts it over the character).
PlacePoint PlaceBeside(const PlaceRect& character, PlaceSize bubble, const PlaceRect& workArea);

// The window's top-left corner: `wanted` when a window of `size` there is usable
// on one of `workAreas`, otherwise `fallback`. A usable position is never moved.
PlacePoint ChoosePosition(PlacePoint wanted, PlaceSize size, PlacePoint fallback,
                          const std::vector<PlaceRect>& workAreas);
