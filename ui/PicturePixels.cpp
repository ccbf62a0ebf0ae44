/*
 * Turns partly transparent pixels into the colour key and resamples pictures without blending the
 * key into them. Scaling first works out, per column and per row, which two source pixels to read
 * and in what proportion, then mixes up to four of them into each result pixel. The translucency
 * test counts key pixels as opaque, so its answer depends on whether keying has been done before
 * it.
 */
#include "ui/PicturePixels.h"

#include <cmath>

namespace {

struct Sample {
    int first, second;  // the two source columns (or rows) a result pixel reads
    float secondWeight; // how much of the second it takes
};

// Where each of `count` result pixels falls between the `sourceCount` source
// pixels, centre to centre, clamped at the edges.
std::vector<Sample> Samples(int count, int sourceCount) {
    std::vector<Sample> samples(static_cast<std::size_t>(count));
    // With 4 source pixels for 8 results the step is 0.5: result 1 falls at 0.25 and takes 75 % of
    // pixel 0 and 25 % of pixel 1, while result 0 falls at -0.25 and is clamped to 0.
    const double step = static_cast<double>(sourceCount) / count;
    for (int i = 0; i < count; ++i) {
        double at = (i + 0.5) * step - 0.5;
        if (at < 0) at = 0;
        if (at > sourceCount - 1) at = sourceCount - 1;
        const int first = static_cast<int>(std::floor(at));
        // The last source pixel has no neighbour; naming it twice keeps the index in range, and
        // its second weight is 0.
        const int second = first + 1 < sourceCount ? first + 1 : first;
        samples[static_cast<std::size_t>(i)] = {first, second, static_cast<float>(at - first)};
    }
    return samples;
}

std::uint32_t Channel(std::uint32_t pixel, int shift) { return (pixel >> shift) & 0xFFu; }

std::uint32_t RoundedChannel(float value) {
    const long rounded = std::lround(value);
    return static_cast<std::uint32_t>(rounded < 0 ? 0 : rounded > 255 ? 255 : rounded);
}

}  // namespace

void KeyMostlyTransparentPixels(PicturePixels& picture) {
    for (std::uint32_t& pixel : picture.argb) {
        if ((pixel >> 24) < 0x80u) pixel = kKeyPixel;
    }
}

bool HasTranslucentPixels(const PicturePixels& picture) {
    for (const std::uint32_t pixel : picture.argb) {
        if ((pixel >> 24) != 0xFFu) return true;
    }
    return false;
}

PicturePixels ScaleKeepingKey(const PicturePixels& source, int width, int height) {
    if (width == source.width && height == source.height) return source;
    PicturePixels result{width > 0 ? width : 0, height > 0 ? height : 0, {}};
    // Samples divides by the result size and clamps to the source's last index, so empty sizes
    // must leave before it is called.
    if (result.width == 0 || result.height == 0 || source.width <= 0 || source.height <= 0) {
        result.argb.assign(static_cast<std::size_t>(result.width) * result.height, kKeyPixel);
        return result;
    }
    result.argb.resize(static_cast<std::size_t>(result.width) * result.height);
    const std::vector<Sample> columns = Samples(result.width, source.width);
    const std::vector<Sample> rows = Samples(result.height, source.height);
    for (int y = 0; y < result.height; ++y) {
        const Sample& row = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < result.width; ++x) {
            const Sample& column = columns[static_cast<std::size_t>(x)];
            const int xs[2] = {column.first, column.second};
            const int ys[2] = {row.first, row.second};
            const float xw[2] = {1 - column.secondWeight, column.secondWeight};
            const float yw[2] = {1 - row.secondWeight, row.secondWeight};
            // Picture pixels only, their colours weighted by their opacity, so neither
            // the key nor the colour of an invisible pixel leaks into the mix.
            float cover = 0, alpha = 0, red = 0, green = 0, blue = 0;
            for (int j = 0; j < 2; ++j) {
                for (int i = 0; i < 2; ++i) {
                    const std::uint32_t pixel =
                        source.argb[static_cast<std::size_t>(ys[j]) * source.width + static_cast<std::size_t>(xs[i])];
                    // A source pixel that is itself opaque pure green counts as key here too.
                    if (pixel == kKeyPixel) continue;
                    const float weight = xw[i] * yw[j];
                    const float opacity = weight * static_cast<float>(Channel(pixel, 24));
                    cover += weight;
                    alpha += opacity;
                    red += opacity * static_cast<float>(Channel(pixel, 16));
                    green += opacity * static_cast<float>(Channel(pixel, 8));
                    blue += opacity * static_cast<float>(Channel(pixel, 0));
                }
            }
            std::uint32_t out = kKeyPixel;
            // The four weights add up to 1, so cover is the share that is picture. Dividing by it
            // makes up for the key pixels left out: two opaque pixels weighing 0.25 each give
            // cover 0.5 and alpha 127.5, hence 255, still opaque.
            if (cover >= 0.5f) {
                const std::uint32_t a = RoundedChannel(alpha / cover);
                // When alpha is 0 the colour sums are 0 too, and dividing by 1 avoids 0 / 0.
                const float opacity = alpha > 0 ? alpha : 1;
                out = a << 24 | RoundedChannel(red / opacity) << 16 | RoundedChannel(green / opacity) << 8 |
                      RoundedChannel(blue / opacity);
                if (out == kKeyPixel) out -= 0x100u;
            }
            result.argb[static_cast<std::size_t>(y) * result.width + static_cast<std::size_t>(x)] = out;
        }
    }
    return result;
}
