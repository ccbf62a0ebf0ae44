#include "ui/PictureCache.h"

#include "ui/Gdiplus.h"
#include "words/DisplayScale.h"

#include <cstring>

using namespace Gdiplus;

namespace {

// The file's pixels as 32-bit ARGB, the GDI+ bitmap released before returning.
bool Decode(const wchar_t* fileName, PicturePixels& out) {
    GpBitmap* bitmap = nullptr;
    if (GdiplusFlat().GdipCreateBitmapFromFile(fileName, &bitmap) != Ok || !bitmap) return false;
    UINT width = 0, height = 0;
    GdiplusFlat().GdipGetImageWidth(bitmap, &width);
    GdiplusFlat().GdipGetImageHeight(bitmap, &height);
    bool ok = false;
    if (width > 0 && height > 0) {
        const GpRect whole(0, 0, static_cast<INT>(width), static_cast<INT>(height));
        BitmapData data{};
        if (GdiplusFlat().GdipBitmapLockBits(bitmap, &whole, ImageLockModeRead, PixelFormat32bppARGB, &data) == Ok) {
            out.width = static_cast<int>(width);
            out.height = static_cast<int>(height);
            out.argb.resize(static_cast<std::size_t>(width) * height);
            for (UINT y = 0; y < height; ++y) {
                std::memcpy(&out.argb[static_cast<std::size_t>(y) * width],
                            static_cast<const unsigned char*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride,
                            width * sizeof(std::uint32_t));
            }
            GdiplusFlat().GdipBitmapUnlockBits(bitmap, &data);
            ok = true;
        }
    }
    GdiplusFlat().GdipDisposeImage(bitmap);
    return ok;
}

}  // namespace

// The picture at one scale, ready to draw: an opaque one as a DIB selected into a
// memory DC and copied with BitBlt (the same pixels GDI+ would draw, at a fraction
// of the cost); one with translucent pixels as a GDI+ bitmap over the kept pixels,
// blended as GDI+ always drew it.
class PictureCache::Shown {
public:
    Shown(int dpi, PicturePixels pixels) : dpi_(dpi), pixels_(std::move(pixels)) {
        if (HasTranslucentPixels(pixels_)) {
            if (GdiplusFlat().GdipCreateBitmapFromScan0(pixels_.width, pixels_.height, pixels_.width * 4,
                                                      PixelFormat32bppARGB,
                                                      reinterpret_cast<BYTE*>(pixels_.argb.data()), &blended_) != Ok) {
                blended_ = nullptr;
            }
            return;
        }
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = pixels_.width;
        info.bmiHeader.biHeight = -pixels_.height;  // top-down, as the pixels are kept
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        bitmap_ = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!bitmap_ || !bits) return;
        std::memcpy(bits, pixels_.argb.data(), pixels_.argb.size() * sizeof(std::uint32_t));
        memory_ = CreateCompatibleDC(nullptr);
        if (memory_) previous_ = SelectObject(memory_, bitmap_);
        // The DIB holds its own copy.
        pixels_.argb.clear();
        pixels_.argb.shrink_to_fit();
    }
    ~Shown() {
        if (blended_) GdiplusFlat().GdipDisposeImage(blended_);
        if (memory_) {
            if (previous_) SelectObject(memory_, previous_);
            DeleteDC(memory_);
        }
        if (bitmap_) DeleteObject(bitmap_);
    }
    Shown(const Shown&) = delete;
    Shown& operator=(const Shown&) = delete;

    int dpi() const { return dpi_; }

    void Paint(HDC dc) const {
        if (memory_) {
            // Only what the paint may change: a word change repaints the text area alone.
            RECT box{0, 0, pixels_.width, pixels_.height};
            RECT clip{};
            if (GetClipBox(dc, &clip) != NULLREGION && clip.right > clip.left) IntersectRect(&box, &box, &clip);
            BitBlt(dc, box.left, box.top, box.right - box.left, box.bottom - box.top, memory_, box.left, box.top,
                   SRCCOPY);
        } else if (blended_) {
            GdipGraphics graphics(dc);
            if (graphics.get()) {
                GdiplusFlat().GdipDrawImageRectI(graphics.get(), blended_, 0, 0, pixels_.width, pixels_.height);
            }
        }
    }

private:
    int dpi_;
    PicturePixels pixels_;  // the DIB's or the GDI+ bitmap's pixels (only the size once a DIB has them)
    HBITMAP bitmap_ = nullptr;
    HDC memory_ = nullptr;
    HGDIOBJ previous_ = nullptr;
    GpBitmap* blended_ = nullptr;
};

PictureCache::Kept::Kept(std::wstring name) : fileName(std::move(name)) {}
PictureCache::Kept::~Kept() = default;

bool PictureCache::Kept::Refresh() {
    const std::optional<FileStamp> now = StampOf(fileName.c_str());
    if (!now) {
        // Gone: forget it, so that a picture put back is decoded afresh.
        known = false;
        readable = false;
        shown.clear();
        return false;
    }
    if (known && *now == stamp) return readable;
    stamp = *now;
    known = true;
    shown.clear();
    pixels = {};
    ++decodes;
    readable = Decode(fileName.c_str(), pixels);
    if (readable) KeyMostlyTransparentPixels(pixels);
    opaque = readable && !HasTranslucentPixels(pixels);
    return readable;
}

const PictureCache::Shown& PictureCache::Kept::At(int dpi) {
    if (dpi <= 0) dpi = kBaseDpi;
    for (const auto& one : shown) {
        if (one->dpi() == dpi) return *one;
    }
    shown.push_back(std::make_unique<Shown>(
        dpi, ScaleKeepingKey(pixels, ScaleForDpi(pixels.width, dpi), ScaleForDpi(pixels.height, dpi))));
    return *shown.back();
}

PictureCache& PictureCache::Shared() {
    // Made once and never destroyed: the windows draw from it until the process ends,
    // and its GDI+ bitmaps must not be released after GDI+ has shut down.
    static PictureCache* const cache = new PictureCache;
    return *cache;
}

PictureCache::Kept& PictureCache::For(const wchar_t* fileName) {
    for (const auto& kept : pictures_) {
        if (kept->fileName == fileName) return *kept;
    }
    pictures_.push_back(std::make_unique<Kept>(fileName));
    return *pictures_.back();
}

PictureCache::Kept& PictureCache::Waited(const wchar_t* fileName) {
    WaitForDecoding();
    return For(fileName);
}

void PictureCache::DecodeAhead(std::vector<std::wstring> fileNames) {
    WaitForDecoding();
    ahead_ = std::thread([this, names = std::move(fileNames)] {
        for (const std::wstring& name : names) For(name.c_str()).Refresh();
    });
}

void PictureCache::WaitForDecoding() {
    if (ahead_.joinable()) ahead_.join();
}

bool PictureCache::Readable(const wchar_t* fileName) { return Waited(fileName).Refresh(); }

bool PictureCache::Size(const wchar_t* fileName, int& width, int& height) {
    Kept& kept = Waited(fileName);
    if (!kept.Refresh()) return false;
    width = kept.pixels.width;
    height = kept.pixels.height;
    return true;
}

void PictureCache::Paint(HDC dc, const wchar_t* fileName, int dpi) {
    Kept& kept = Waited(fileName);
    if (kept.Refresh()) kept.At(dpi).Paint(dc);
}

bool PictureCache::Opaque(const wchar_t* fileName) {
    Kept& kept = Waited(fileName);
    return kept.Refresh() && kept.opaque;
}

int PictureCache::Decodes(const wchar_t* fileName) { return Waited(fileName).decodes; }
