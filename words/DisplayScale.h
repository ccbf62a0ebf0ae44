#pragma once
// Lengths at the display's scale. Everything the program draws is laid out for
// 96 dots per inch (100 %); at another scale each length is that many pixels
// times dpi / 96, rounded to the nearest pixel, so the pictures, the windows and
// the text rows grow together. Portable: no Windows header here.

#include <algorithm>

constexpr int kBaseDpi = 96;

// A length of `value` pixels at 96 DPI, at `dpi`. A DPI of 0 or less (a failed
// query) counts as 96: the program then looks as it does at 100 %.
constexpr int ScaleForDpi(int value, int dpi) {
    if (dpi <= 0 || dpi == kBaseDpi) return value;
    const long long scaled = static_cast<long long>(value) * dpi;
    return static_cast<int>(scaled >= 0 ? (scaled + kBaseDpi / 2) / kBaseDpi : -((-scaled + kBaseDpi / 2) / kBaseDpi));
}

// The scale at which a picture of width x height pixels (its size at 96 DPI) is
// drawn at `dpi`, but no larger than fits an area of areaWidth x areaHeight: a
// picture thousands of pixels a side, or a scale of thousands of DPI, would make
// a window past the screen (and its scaled pixels gigabytes). `dpi` itself (96
// for 0 or less) when the picture fits, and never under 1; an empty picture or
// area caps nothing.
constexpr int FittingDpi(int dpi, int width, int height, int areaWidth, int areaHeight) {
    if (dpi <= 0) dpi = kBaseDpi;
    long long most = dpi;
    if (width > 0 && areaWidth > 0) most = std::min(most, static_cast<long long>(areaWidth) * kBaseDpi / width);
    if (height > 0 && areaHeight > 0) most = std::min(most, static_cast<long long>(areaHeight) * kBaseDpi / height);
    return static_cast<int>(std::max(most, 1LL));
}
