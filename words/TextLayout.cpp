/*
 * Estimates, without a font, whether a row's text fits: code points become widths in thousandths
 * of the cell height, their sum becomes pixels, and that is compared with the row's width at
 * normal and floor height.
 */
#include "words/TextLayout.h"

#include "words/Utf16.h"

namespace {

// Width of one code point in thousandths of the cell height (see the header).
int WidthPerMille(char32_t c) {
    if (c == u' ') return 150;
    if (c < 0x80) return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ? 420 : 250;
    if (c >= 0xAC00 && c <= 0xD7A3) return 650;
    // East Asian Wide and Fullwidth blocks.
    struct Range { char32_t first, last; };
    static constexpr Range kWide[] = {
        {0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF}, {0x4E00, 0x9FFF},
        {0xA000, 0xA4CF}, {0xA960, 0xA97F}, {0xD7B0, 0xD7FF}, {0xF900, 0xFAFF}, {0xFE10, 0xFE19},
        {0xFE30, 0xFE6F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F}, {0x1F900, 0x1F9FF},
        {0x20000, 0x3FFFD},
    };
    for (const Range& range : kWide) {
        if (c >= range.first && c <= range.last) return 700;
    }
    // The ellipsis that ends a cut row is as wide as a kanji in this font.
    if (c == kEllipsis) return 700;
    return 420;
}

}  // namespace

std::u16string_view FieldText(const WordEntry& entry, TextField field) {
    return SlotText(entry, static_cast<std::size_t>(field));
}

int ShrunkHeight(int height, int widthAtNormal, int areaWidth) {
    const int floor = FloorHeight(height);
    if (widthAtNormal <= areaWidth) return height;
    // Widened before multiplying so the product cannot overflow int. For height 50, width 400 and
    // area 290 this gives 36; width 600 gives 24, raised to the floor of 30.
    const long long proportional = static_cast<long long>(height) * areaWidth / widthAtNormal;
    return proportional < floor ? floor : static_cast<int>(proportional);
}

int EstimatedTextWidth(std::u16string_view text, int height) {
    long long perMille = 0;
    // CodePointAt sets length, which the loop then steps by, so a surrogate pair is counted once.
    for (std::size_t i = 0, length = 0; i < text.size(); i += length) {
        perMille += WidthPerMille(CodePointAt(text, i, length));
    }
    // Rounds up, so a fraction of a pixel counts: one digit at height 12 is 5040 thousandths,
    // hence 6.
    return static_cast<int>((perMille * height + 999) / 1000);
}

RowFit EstimatedRowFit(std::u16string_view text, const TextRowLayout& row) {
    if (EstimatedTextWidth(text, row.height) <= RowWidth(row)) return RowFit::Normal;
    // 21 kanji at height 20 need 294 of 290 pixels, but 177 at floor 12: Smaller.
    if (EstimatedTextWidth(text, FloorHeight(row.height)) <= RowWidth(row)) return RowFit::Smaller;
    return RowFit::Cut;
}
