/*
 * These tests pin down the arithmetic that places the three text rows: scaling lengths to a
 * display, capping the scale so a picture fits, shrinking a row that is too wide and estimating a
 * text's width. Most are tables of inputs and exact results, so a change in rounding shows at
 * once. The later ones build on the earlier: the fit of a row follows from the estimated width,
 * the row's width of 290 and its floor height.
 */
#include "words/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextLayout, RowsLieInsideTheTextAreaAtTheirNormalSize) {
    for (const TextRowLayout& row : kTextRows) {
        EXPECT_GE(row.x, kTextArea.left);
        EXPECT_GE(row.y, kTextArea.top);
        EXPECT_LE(row.y + row.height, kTextArea.bottom);
        EXPECT_EQ(RowWidth(row), 290);
    }
}

// A length is multiplied by dpi / 96 and halves round away from zero: 50 at 120 is 62.5 and gives
// 63, -10 at 120 is -12.5 and gives -13. A dpi of zero or less counts as 96.
TEST(TextLayout, LengthsScaleWithTheDisplayRoundedToTheNearestPixel) {
    struct Case { int value, dpi, expected; };
    const Case cases[] = {
        {50, 96, 50}, {50, 120, 63}, {50, 144, 75}, {50, 192, 100},  // 62.5 rounds up
        {10, 120, 13}, {20, 120, 25}, {1, 144, 2}, {0, 192, 0},
        {-340, 144, -510}, {-10, 120, -13},                            // symmetric about zero
        {340, 0, 340}, {340, -1, 340},                                 // a failed query looks as at 100 %
        {340, 72, 255},
    };
    for (const Case& c : cases) EXPECT_EQ(ScaleForDpi(c.value, c.dpi), c.expected) << c.value << " at " << c.dpi;
}

// The scale is capped so that the picture, scaled, fits the work area: an outsize
// picture and an absurd scale alike; a picture that fits keeps the scale asked.
TEST(TextLayout, TheScaleIsCappedSoThePictureFitsTheWorkArea) {
    // The cap is the smaller of areaWidth * 96 / width and areaHeight * 96 / height, rounded down
    // so that the picture cannot come out too large. For 1281 pixels in 1280 that is 95.9, hence
    // 95; for 300 by 3000 the height decides with 24.3, hence 24.
    struct Case { int dpi, width, height, areaWidth, areaHeight, expected; };
    const Case cases[] = {
        {96, 136, 113, 1280, 760, 96},       // the character at 100 %
        {192, 136, 113, 1280, 760, 192},
        {0, 136, 113, 1280, 760, 96},        // a failed query
        {9600, 136, 113, 1280, 760, 645},    // thousands of DPI: 760 * 96 / 113
        {96, 4000, 300, 1280, 760, 30},      // a picture thousands of pixels wide
        {144, 300, 3000, 1280, 760, 24},     // and tall
        {96, 1280, 760, 1280, 760, 96},      // exactly the work area
        {96, 1281, 760, 1280, 760, 95},
        {96, 1000000, 10, 1280, 760, 1},     // never under 1
        {96, 0, 0, 1280, 760, 96},           // no picture
        {192, 136, 113, 0, 0, 192},          // no work area known
    };
    for (const Case& c : cases) {
        const int dpi = FittingDpi(c.dpi, c.width, c.height, c.areaWidth, c.areaHeight);
        EXPECT_EQ(dpi, c.expected) << c.width << "x" << c.height << " at " << c.dpi;
        // The size is not checked where there is no picture or no area, nor at the lowest scale of
        // 1: there a picture 1000000 wide still takes over 10000 pixels, so the bound cannot hold.
        if (c.width > 0 && c.areaWidth > 0 && c.expected > 1) {
            EXPECT_LE(ScaleForDpi(c.width, dpi), c.areaWidth);
            EXPECT_LE(ScaleForDpi(c.height, dpi), c.areaHeight);
        }
    }
}

TEST(TextLayout, AtEachScaleTheRowsStayInsideTheScaledTextArea) {
    for (const int dpi : {96, 120, 144, 192}) {
        const TextArea area = ScaledTextArea(dpi);
        EXPECT_NEAR(area.right - area.left, ScaleForDpi(290, dpi), 1) << dpi;  // each edge rounded alone
        for (const TextRowLayout& normal : kTextRows) {
            // Position and height are rounded separately, so their sum may differ by a pixel from
            // the rounded bottom edge. That is why the bounds are checked again at each scale and
            // do not simply follow from those at 96.
            const TextRowLayout row = ScaledRow(normal, dpi);
            EXPECT_EQ(row.field, normal.field);
            EXPECT_EQ(row.height, ScaleForDpi(normal.height, dpi)) << dpi;
            EXPECT_GE(row.x, area.left) << dpi;
            EXPECT_GE(row.y, area.top) << dpi;
            EXPECT_LE(row.y + row.height, area.bottom) << dpi;
            // At the base scale nothing may move, not even by rounding.
            if (dpi == kBaseDpi) {
                EXPECT_EQ(row.x, normal.x);
                EXPECT_EQ(row.y, normal.y);
                EXPECT_EQ(row.height, normal.height);
            }
        }
    }
}

TEST(TextLayout, TheFloorIsAboutSixtyPercentOfTheNormalHeight) {
    EXPECT_EQ(FloorHeight(50), 30);
    EXPECT_EQ(FloorHeight(20), 12);
}

// The height is scaled by 290 / width and rounded: 50 * 290 / 306 is 47.4, so 47. For a width of
// 580 the result would be 10, which the floor for height 20 raises to 12.
TEST(TextLayout, AShrunkRowTakesTheProportionalSizeBetweenTheFloorAndItsNormalOne) {
    struct Case { int height, width, expected; };
    const Case cases[] = {
        {50, 290, 50}, {50, 100, 50},  // fits: unchanged
        {50, 306, 47},                 // nine kanji
        {20, 580, 12}, {20, 2000, 12}, // never below the floor
        {20, 300, 19},
    };
    for (const Case& c : cases) EXPECT_EQ(ShrunkHeight(c.height, c.width, 290), c.expected) << c.width;
}

// The sum is rounded up once, not per character: four times 0.42 * 20 is 33.6 and gives 34, where
// rounding each one would give 36.
TEST(TextLayout, TheWidthEstimateCountsWideCharactersAsAboutOneEm) {
    struct Case { std::u16string text; int height; int expected; };
    const Case cases[] = {
        {u"", 20, 0},
        {u"漢字", 50, 70},            // 0.70 of the cell height each
        {u"がっこう", 20, 56},
        {u"학교", 20, 26},             // 0.65
        {u"ＡＢ", 20, 28},             // fullwidth forms
        {u"ab12", 20, 34},            // 0.42 each, rounded up
        {u" ", 20, 3},
        {u"(,)", 20, 15},
        {u"\U00020B9F", 20, 14},      // a kanji outside the basic plane: one character
        {u"\u2026", 20, 14},          // the ellipsis that ends a cut row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EstimatedTextWidth(c.text, c.height), c.expected) << c.text.size() << " units at " << c.height;
    }
}

// Eight kanji at 35 pixels take 280 of the 290 and fit; nine take 315. The meaning counts agree
// with a row 20 high: 22 syllables at 13 pixels take 286, and 23 take 299. At the floor of 12, 37
// syllables need 289 and still fit, while 38 need 297 and are cut.
TEST(TextLayout, EachFieldIsEstimatedAsTheBubbleWillShowIt) {
    struct Case { std::u16string text; TextField field; RowFit expected; };
    const Case cases[] = {
        {u"学校", TextField::Hanja, RowFit::Normal},
        {u"漢字漢字漢字漢字", TextField::Hanja, RowFit::Normal},   // 8 kanji at 50 px
        {u"漢字漢字漢字漢字漢", TextField::Hanja, RowFit::Smaller},  // 9
        {std::u16string(19, u'が'), TextField::Yomigana, RowFit::Normal},
        {std::u16string(22, u'뜻'), TextField::Meaning, RowFit::Normal},
        {std::u16string(23, u'뜻'), TextField::Meaning, RowFit::Smaller},
        {std::u16string(37, u'뜻'), TextField::Meaning, RowFit::Smaller},
        {std::u16string(38, u'뜻'), TextField::Meaning, RowFit::Cut},
        {std::u16string(49, u'뜻'), TextField::Meaning, RowFit::Cut},
    };
    for (const Case& c : cases) {
        // The row is looked up by its field, so the test does not depend on the order of
        // kTextRows. The loop variable is a reference, so the pointer stays valid after the loop.
        const TextRowLayout* row = nullptr;
        for (const TextRowLayout& r : kTextRows) {
            if (r.field == c.field) row = &r;
        }
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(EstimatedRowFit(c.text, *row), c.expected) << c.text.size() << " units";
    }
}

TEST(TextLayout, FieldTextNamesEachSlot) {
    // The braces zero every slot, and this supplies the NUL: copy writes the units alone and adds
    // none.
    WordEntry entry{};
    std::u16string(u"学校").copy(entry.hanja, 2);
    std::u16string(u"がっこう").copy(entry.yomigana, 4);
    std::u16string(u"학교").copy(entry.meaning, 2);
    EXPECT_EQ(FieldText(entry, TextField::Hanja), u"学校");
    EXPECT_EQ(FieldText(entry, TextField::Yomigana), u"がっこう");
    EXPECT_EQ(FieldText(entry, TextField::Meaning), u"학교");
}

}  // namespace
