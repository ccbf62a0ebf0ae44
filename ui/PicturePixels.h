#pragma once
// A picture's pixels held by the program itself, and their scaling to another
// display scale. Plain C++: GDI+ only decodes them and GDI only shows them.

#include <cstdint>
#include <vector>

// Top-down rows of 0xAARRGGBB, which is also the byte order of a 32-bit DIB.
struct PicturePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> argb;
};

// The colour-key pixel in this form (opaque pure green).
constexpr std::uint32_t kKeyPixel = 0xFF00FF00u;

// What a colour-keyed window can show of a picture's transparency: a pixel less
// than half opaque becomes the key, so that the desktop shows through it as
// through the key, instead of the window's own background; the others stay.
void KeyMostlyTransparentPixels(PicturePixels& picture);

// True when some pixel is not fully opaque: such a picture is blended onto the
// window, as GDI+ draws it, instead of copied.
bool HasTranslucentPixels(const PicturePixels& picture);

// `source` resampled to width x height (bilinear), with the colour key kept exact:
// every pixel of the result is either exactly kKeyPixel or a mix of the
// picture's own pixels, never of the key with the picture. A result pixel is key
// where less than half of what it samples is picture; a picture pixel that a mix
// happens to make pure green is moved off the key by one step of green. The
// picture's own size gives an exact copy.
PicturePixels ScaleKeepingKey(const PicturePixels& source, int width, int height);
