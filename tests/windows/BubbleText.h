#pragma once
// What the tests of the bubble's text share: a drawing surface, the program's font, the
// text area as a RECT and the rows by field.

#include <windows.h>

#include <cwchar>
#include <string>
#include <string_view>

#include "words/TextLayout.h"

namespace bubble_text {

// A white drawing surface wider and taller than the bubble, so that anything drawn
// past the text area shows.
class Canvas {
public:
    static constexpr int kWidth = 600, kHeight = 200;
    Canvas() {
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, kWidth, kHeight);
        ReleaseDC(nullptr, screen);
        old_ = SelectObject(dc_, bitmap_);
        Clear();
    }
    ~Canvas() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    HDC dc() const { return dc_; }
    void Clear() {
        RECT all{0, 0, kWidth, kHeight};
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
        SetBkMode(dc_, TRANSPARENT);
    }
    bool Dark(int x, int y) const {
        const COLORREF c = GetPixel(dc_, x, y);
        return GetRValue(c) < 160 && GetGValue(c) < 160 && GetBValue(c) < 160;
    }
    // Pixels that are not white, outside `inside`.
    int MarkedOutside(const RECT& inside) const {
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const POINT p{x, y};
                if (!PtInRect(&inside, p) && GetPixel(dc_, x, y) != RGB(255, 255, 255)) ++count;
            }
        }
        return count;
    }
    // The smallest rectangle around the dark pixels in a band of rows and columns;
    // empty when there are none.
    RECT Ink(int top, int bottom, int left = 0, int right = kWidth) const {
        RECT ink{kWidth, kHeight, 0, 0};
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                if (!Dark(x, y)) continue;
                if (x < ink.left) ink.left = x;
                if (y < ink.top) ink.top = y;
                if (x + 1 > ink.right) ink.right = x + 1;
                if (y + 1 > ink.bottom) ink.bottom = y + 1;
            }
        }
        if (ink.right == 0) ink = RECT{};
        return ink;
    }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

inline LOGFONTW ProgramFont() {
    LOGFONTW font{};
    wcsncpy(font.lfFaceName, L"굴림", LF_FACESIZE - 1);
    return font;
}

constexpr RECT kArea{kTextArea.left, kTextArea.top, kTextArea.right, kTextArea.bottom};
inline const TextRowLayout& Row(TextField field) {
    for (const TextRowLayout& row : kTextRows) {
        if (row.field == field) return row;
    }
    return kTextRows[0];
}

inline std::u16string Repeat(std::u16string_view unit, int times) {
    std::u16string text;
    for (int i = 0; i < times; ++i) text += unit;
    return text;
}

}  // namespace bubble_text
