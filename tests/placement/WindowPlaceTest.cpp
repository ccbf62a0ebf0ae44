/*
 * Checks the arithmetic that places windows on monitors, without opening a window: rectangles and
 * points go in, and a point or a yes or no comes out. One group decides whether a remembered
 * position still shows enough of the window or must give way to a fallback; the others push a
 * default place into a work area and set a bubble beside a character. Several tables include
 * coordinates at the ends of the 32-bit range, where a plain sum or difference would wrap.
 */
#include "placement/WindowPlace.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Writes a rectangle as (left, top, right, bottom) for failure messages, for tables whose cases
// carry no name.
std::string Describe(const PlaceRect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

TEST(ChoosePosition, KeepsAPositionOnlyWhenAUsefulPartOfTheWindowIsOnAWorkArea) {
    const PlaceRect screen{0, 0, 1280, 800};
    // Begins where the first area ends and reaches 224 px lower, so (2000, 900) lies on it while
    // (100, 900) lies on neither.
    const PlaceRect right{1280, 0, 2560, 1024};
    const PlacePoint fallback{-7, -9};  // a marker: the rule never makes this up itself
    struct Case {
        const char* what;
        PlacePoint wanted;
        PlaceSize size;
        std::vector<PlaceRect> areas;
        // True expects the wanted position back unchanged, false expects the fallback.
        bool kept;
    };
    // On each axis the visible part must reach a quarter of the size, rounded up, but at least 32
    // px, and never more than the size itself. A width of 120 has a quarter of 30, so 32 decides:
    // x = 1248 leaves 1280 - 1248 = 32 and is kept, 1249 leaves 31 and is not. A width of 340
    // needs 85, so 1195 is the last x that will do. A 20 px window must be wholly visible. With no
    // size the corner alone decides, and an area's right and bottom edges lie outside it.
    const Case cases[] = {
        {"wholly on screen", {100, 100}, {120, 200}, {screen}, true},
        {"touching the bottom-right corner", {1160, 600}, {120, 200}, {screen}, true},
        {"a 10 x 10 corner on screen", {1270, 790}, {120, 200}, {screen}, false},
        {"32 px of a 120 px width on screen", {1248, 100}, {120, 200}, {screen}, true},
        {"31 px of a 120 px width", {1249, 100}, {120, 200}, {screen}, false},
        {"32 px off the left edge", {-88, 100}, {120, 200}, {screen}, true},
        {"31 px off the left edge", {-89, 100}, {120, 200}, {screen}, false},
        {"a quarter of the height above the bottom", {100, 750}, {120, 200}, {screen}, true},
        {"less than a quarter of the height", {100, 751}, {120, 200}, {screen}, false},
        {"a quarter of the height below the top", {100, -150}, {120, 200}, {screen}, true},
        {"less than that", {100, -151}, {120, 200}, {screen}, false},
        {"a quarter of a wide window's width", {1195, 100}, {340, 160}, {screen}, true},
        {"a little less", {1196, 100}, {340, 160}, {screen}, false},
        // A quarter of 425 px (the bubble at 125 %) is 107 px, rounded up.
        {"107 px of a 425 px width", {1173, 100}, {425, 200}, {screen}, true},
        {"106 px of a 425 px width", {1174, 100}, {425, 200}, {screen}, false},
        {"far off every monitor", {-5000, -5000}, {120, 200}, {screen, right}, false},
        {"larger than the screen, less than a quarter of its height on it", {0, 0}, {4000, 4000}, {screen}, false},
        {"on the second monitor", {2000, 900}, {120, 200}, {screen, right}, true},
        {"across two monitors, enough on the second", {1250, 100}, {120, 200}, {screen, right}, true},
        {"a corner of the first monitor, the rest on the second", {1270, 790}, {120, 200}, {screen, right}, true},
        {"below the shorter monitor, beside the taller one", {100, 900}, {120, 200}, {screen, right}, false},
        {"a window smaller than 32 px, half on screen", {1270, 790}, {20, 20}, {screen}, false},
        {"a window smaller than 32 px, wholly on screen", {1260, 780}, {20, 20}, {screen}, true},
        {"a picture with no size, its corner on screen", {100, 100}, {0, 0}, {screen}, true},
        {"a picture with no size, just off screen", {1280, 800}, {0, 0}, {screen}, false},
        {"no width, just right of the screen, its height on it", {1280, 100}, {0, 200}, {screen}, false},
        {"no height, just below the screen, its width on it", {100, 800}, {120, 0}, {screen}, false},
        {"no width, its corner on screen", {100, 100}, {0, 200}, {screen}, true},
        {"no work area at all", {100, 100}, {120, 200}, {}, false},
        // Stored positions are any 32-bit numbers: the window's far edge must not wrap
        // round onto the screen.
        {"the largest stored position", {INT32_MAX, INT32_MAX}, {120, 200}, {screen}, false},
        {"the smallest stored position", {INT32_MIN, INT32_MIN}, {120, 200}, {screen}, false},
        {"the largest x, a usable y", {INT32_MAX, 100}, {120, 200}, {screen}, false},
    };
    for (const Case& c : cases) {
        const PlacePoint got = ChoosePosition(c.wanted, c.size, fallback, c.areas);
        // A refused position is replaced as a whole: in the case with the largest x and a usable
        // y, the good y of 100 is dropped too and (-7, -9) is expected.
        const PlacePoint expected = c.kept ? c.wanted : fallback;
        EXPECT_EQ(got.x, expected.x) << c.what;
        EXPECT_EQ(got.y, expected.y) << c.what;
    }
}

// Each axis is handled by itself and takes the larger of the place and the area's left or top
// edge: (-100, 300) becomes (0, 300), and (80, 40) on the offset area becomes (100, 50). The far
// edges play no part, so (1500, 900) stays as it is.
TEST(KeepTopLeftInside, MovesADefaultPlaceRightAndDownOnly) {
    struct Case { PlacePoint fallback; PlaceRect area; PlacePoint expected; };
    const Case cases[] = {
        {{1160, 600}, {0, 0, 1280, 800}, {1160, 600}},
        {{-2720, -3200}, {0, 0, 1280, 800}, {0, 0}},  // a 4000 x 4000 character
        {{-100, 300}, {0, 0, 1280, 800}, {0, 300}},
        {{80, 40}, {100, 50, 1380, 850}, {100, 50}},  // a taskbar at the top and the left
        {{1500, 900}, {0, 0, 1280, 800}, {1500, 900}},  // right and below is the caller's business
    };
    for (const Case& c : cases) {
        const PlacePoint got = KeepTopLeftInside(c.fallback, c.area);
        EXPECT_EQ(got.x, c.expected.x) << Describe(c.area);
        EXPECT_EQ(got.y, c.expected.y) << Describe(c.area);
    }
}

TEST(IsUsablePlace, TakesARectangleOfAnySizeWithoutWrapping) {
    const PlaceRect screen{0, 0, 1280, 800};
    struct Case { const char* what; PlaceRect window; bool usable; };
    // The same rule as for positions, given a rectangle. From INT32_MIN to INT32_MAX the width is
    // 4294967295, which needs more than 32 signed bits; a quarter of it is far more than the 1280
    // px on screen, so the strip does not count. A right edge left of the left edge counts as a
    // width of zero.
    const Case cases[] = {
        {"wholly on screen", {100, 100, 220, 300}, true},
        {"as wide as 32-bit numbers reach, a strip of it on screen", {INT32_MIN, 100, INT32_MAX, 300}, false},
        {"no size, its corner on screen", {100, 100, 100, 100}, true},
        {"right of left: no size either", {100, 100, 50, 50}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(IsUsablePlace(c.window, screen), c.usable) << c.what;
}

// The bubble starts at the character's left minus its own width and at the character's top, then
// is moved until it lies inside the area. Where it cannot fit, the left and top edges win over the
// right and bottom ones, so its beginning stays visible.
TEST(PlaceBeside, PutsTheBubbleLeftOfTheCharacterLevelWithItsTopAndWhollyOnTheWorkArea) {
    const PlaceRect screen{0, 0, 1280, 800};
    const PlaceRect offset{100, 50, 1380, 850};  // a taskbar at the top and the left
    struct Case {
        const char* what;
        PlaceRect character;
        PlaceSize bubble;
        PlaceRect area;
        PlacePoint expected;
    };
    // In the corner x is 1160 - 340 = 820. A character at y = 700 would put the bubble's end at
    // 860, so it moves up to 800 - 160 = 640. The 820 px high bubble on the offset area would go
    // up to 850 - 820 = 30, and the top edge then brings it back to 50. At the far left, INT32_MIN
    // - 340 must not wrap, or the bubble would land at the right edge instead of 0.
    const Case cases[] = {
        {"in the corner", {1160, 600, 1280, 800}, {340, 160}, screen, {820, 600}},
        {"dragged to the middle", {500, 600, 620, 800}, {340, 160}, screen, {160, 600}},
        {"shorter than the bubble", {1184, 700, 1280, 800}, {340, 160}, screen, {844, 640}},
        {"one pixel", {1279, 799, 1280, 800}, {340, 160}, screen, {939, 640}},
        {"at the left edge: over the character", {0, 600, 120, 800}, {340, 160}, screen, {0, 600}},
        {"larger than the screen", {-2720, -3200, 1280, 800}, {340, 160}, screen, {0, 0}},
        {"a bubble larger than the screen", {1160, 600, 1280, 800}, {1400, 900}, screen, {0, 0}},
        {"on an offset work area", {1260, 650, 1380, 850}, {340, 160}, offset, {920, 650}},
        {"near an offset area's left edge", {150, 750, 246, 850}, {340, 160}, offset, {100, 690}},
        {"a bubble a little larger than an offset work area", {1260, 650, 1380, 850}, {1300, 820}, offset, {100, 50}},
        {"a character at the far left of the number range", {INT32_MIN, 600, INT32_MIN + 120, 800}, {340, 160},
         screen, {0, 600}},
        {"a character at the far right of it", {INT32_MAX - 120, 600, INT32_MAX, 800}, {340, 160}, screen,
         {940, 600}},
    };
    for (const Case& c : cases) {
        const PlacePoint got = PlaceBeside(c.character, c.bubble, c.area);
        EXPECT_EQ(got.x, c.expected.x) << c.what;
        EXPECT_EQ(got.y, c.expected.y) << c.what;
    }
}

}  // namespace
