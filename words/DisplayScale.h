#pragma once
// Lengths at the display's scale. Everything the program draws is laid out for
// 96 dots per inch (100 %); at another scale each length is that many pixels
// times dpi / 96, rounded to the nearest pixel, so the pictures, the windows and
// the text rows grow together. Portable: no Windows header here.

constexpr int kBaseDpi = 96;

// A length of `value` pixels at 96 DPI, at `dpi`. A DPI of 0 or less (a failed
// query) counts as 96: the program then looks as it does at 100 %.
constexpr int ScaleForDpi(int value, int dpi) {
    if (dpi <= 0 || dpi == kBaseDpi) return value;
    const long long scaled = static_cast<long long>(value) * dpi;
    return static_cast<int>(scaled >= 0 ? (scaled + kBaseDpi / 2) / kBaseDpi : -((-scaled + kBaseDpi / 2) / kBaseDpi));
}
