#pragma once
// One row of the bubble's text, drawn so that it fits its text area: at its
// normal size when it fits, else in a smaller size of the same font down to the
// row's floor, else cut at the floor with an ellipsis; always clipped to the
// area, so nothing is left outside what the next word repaints.

#include <windows.h>

#include <cstddef>
#include <string_view>

#include "words/TextLayout.h"

// How a row was drawn.
struct RowDrawing {
    LONG height;         // the cell height used; 0 when there was nothing to draw
    std::size_t units;   // how many units of the text were drawn
    bool cut;            // true when an ellipsis follows them
};

// Draws `text` in `row` on `dc`, in `font` (its lfHeight replaced by the size
// chosen), clipped to `area`. `row` and `area` are at the same display scale: the
// row may take the width from its x to the area's right edge. The fonts it makes live for this call only: one
// for a row that fits, a few more for a row that has to shrink.
RowDrawing DrawTextWithFont(HDC dc, const TextRowLayout& row, std::u16string_view text, LOGFONTW font,
                       const RECT& area);
