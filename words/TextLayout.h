#pragma once
// Where the speech bubble writes the three fields of an entry, how large, and how
// small a row may shrink before it is cut. One table for the talk window, which
// measures with the real font, and for orvela-dict check, which estimates the
// width so that a word list's author learns which fields will not show whole.
// Portable: no Windows header here.

#include <cstddef>
#include <string_view>

#include "words/DisplayScale.h"
#include "words/WordEntry.h"

enum class TextField { Hanja, Yomigana, Meaning };

// The text area in the bubble's client pixels: the only part repainted when the
// word changes, so every row is drawn clipped to it.
struct TextArea {
    int left, top, right, bottom;
};
constexpr TextArea kTextArea{10, 20, 300, 130};

struct TextRowLayout {
    TextField field;
    int height;       // cell height in pixels at the normal size
    int x, y;         // top-left corner of the row at the normal size
};

// In drawing order: the headword, the reading above it, the meaning below it.
// A row's field is also its slot's number in a WordEntry.
constexpr TextRowLayout kTextRows[] = {
    {TextField::Hanja, 50, 10, 55},
    {TextField::Yomigana, 20, 10, 30},
    {TextField::Meaning, 20, 10, 110},
};

// The width a row's text may take, from where the row starts to the text area's
// right edge: what the bubble draws against and what the estimate is held to.
constexpr int RowWidth(const TextRowLayout& row) { return kTextArea.right - row.x; }

// A row too wide for the text area shrinks to at most this cell height (about
// 60 % of its normal one), the smallest at which kanji stay readable; below it
// the row is cut and ends in an ellipsis.
constexpr int FloorHeight(int height) { return (height * 3 + 4) / 5; }

// The text area and a row at a display scale of dpi / 96: every position and
// height scaled alike, so the fitting rule (row width, floor) scales with them.
// At 96 DPI these are kTextArea and the row itself.
constexpr TextArea ScaledTextArea(int dpi) {
    return {ScaleForDpi(kTextArea.left, dpi), ScaleForDpi(kTextArea.top, dpi), ScaleForDpi(kTextArea.right, dpi),
            ScaleForDpi(kTextArea.bottom, dpi)};
}
constexpr TextRowLayout ScaledRow(const TextRowLayout& row, int dpi) {
    return {row.field, ScaleForDpi(row.height, dpi), ScaleForDpi(row.x, dpi), ScaleForDpi(row.y, dpi)};
}

constexpr char16_t kEllipsis = u'\u2026';

std::u16string_view FieldText(const WordEntry& entry, TextField field);

// The cell height to try first for a row that measured `widthAtNormal` pixels
// at `height`: text widths grow with the height, so the proportional size,
// never above the normal one nor below the floor.
int ShrunkHeight(int height, int widthAtNormal, int areaWidth);

// The width in pixels of `text` in the program's font at cell height `height`,
// estimated per code point: wide and fullwidth characters (kanji, kana,
// fullwidth forms) 0.70 of the cell height, Hangul syllables 0.65, an ASCII
// space 0.15, other ASCII punctuation 0.25, any other character 0.42.
// Calibrated against what GDI measures with the program's font (굴림, which
// Wine maps to Noto Sans CJK KR): over the shipped word lists it decides every
// field as the bubble does. Hinting makes Hangul narrower at small sizes (0.58
// of the cell at 12 px), so near the floor the estimate errs wide and may call
// a row cut that the bubble still fits.
int EstimatedTextWidth(std::u16string_view text, int height);

enum class RowFit {
    Normal,   // drawn at its normal size
    Smaller,  // drawn in a smaller size, at least the floor
    Cut,      // too wide even at the floor: cut, ending in an ellipsis
};

// How the bubble will show `text` in `row`, by the estimate.
RowFit EstimatedRowFit(std::u16string_view text, const TextRowLayout& row);
