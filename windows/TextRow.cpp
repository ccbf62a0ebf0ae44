#include "windows/TextRow.h"

#include "win32/WideText.h"
#include "windows/ScopedHandles.h"
#include "words/Utf16.h"

#include <string>

namespace {

LONG TextWidth(HDC dc, std::u16string_view text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, WideView(text).data(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// A smaller font is at most this many tries away from the one that fits: the
// first guess is the proportional size, and rounding in the font's metrics
// rarely costs more than a pixel or two of height.
constexpr int kMaxShrinkTries = 4;

void Draw(HDC dc, const TextRowLayout& row, LONG height, std::u16string_view text, const RECT& area) {
    // A smaller row stays centred on the band of its normal size.
    const int y = row.y + static_cast<int>((row.height - height) / 2);
    ExtTextOutW(dc, row.x, y, ETO_CLIPPED, &area, WideView(text).data(), static_cast<UINT>(text.size()), nullptr);
}

}  // namespace

RowDrawing DrawTextWithFont(HDC dc, const TextRowLayout& row, std::u16string_view text, LOGFONTW font,
                       const RECT& area) {
    if (text.empty()) return {0, 0, false};
    // The row's width within the area it is given, which is the text area at the
    // window's scale (RowWidth at 100 %).
    const LONG width = area.right - row.x;
    LONG height = row.height;
    const LONG floor = FloorHeight(row.height);
    for (int tries = 0;; ++tries) {
        font.lfHeight = height;
        ScopedFont made(font);
        ScopedSelect selected(dc, made.get());
        const LONG measured = TextWidth(dc, text);
        if (measured <= width) {
            Draw(dc, row, height, text, area);
            return {height, text.size(), false};
        }
        if (tries == 0) {
            // Too wide at its normal size: first the proportional size.
            height = ShrunkHeight(row.height, measured, width);
            continue;
        }
        if (height > floor) {
            // Still too wide: the proportional guess again, at least a pixel smaller,
            // and the floor itself at the last try.
            LONG next = static_cast<LONG>(static_cast<long long>(height) * width / measured);
            if (next >= height) next = height - 1;
            if (next < floor || tries + 1 >= kMaxShrinkTries) next = floor;
            height = next;
            continue;
        }
        // At the floor and still too wide: as many units as leave room for the ellipsis.
        const wchar_t ellipsis = static_cast<wchar_t>(kEllipsis);
        SIZE ellipsisSize{};
        GetTextExtentPoint32W(dc, &ellipsis, 1, &ellipsisSize);
        INT fitting = 0;
        SIZE ignored{};
        GetTextExtentExPointW(dc, WideView(text).data(), static_cast<int>(text.size()), width - ellipsisSize.cx, &fitting,
                              nullptr, &ignored);
        std::size_t kept = fitting > 0 ? static_cast<std::size_t>(fitting) : 0;
        if (kept > text.size()) kept = text.size();
        // Never half a surrogate pair, and no space left dangling before the ellipsis.
        if (kept > 0 && kept < text.size() && IsHighSurrogate(text[kept - 1])) --kept;
        while (kept > 0 && text[kept - 1] == u' ') --kept;
        std::u16string shown(text.substr(0, kept));
        shown.push_back(kEllipsis);
        Draw(dc, row, height, shown, area);
        return {height, kept, true};
    }
}
