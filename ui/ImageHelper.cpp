#include "ui/ImageHelper.h"

#include "ui/Gdiplus.h"

#include <cstring>

using namespace Gdiplus;

namespace {

// The file's pixels as 32-bit ARGB, the GDI+ bitmap released before returning.
bool Decode(const wchar_t* fileName, PicturePixels& out) {
    GpBitmap* bitmap = nullptr;
    if (DllExports::GdipCreateBitmapFromFile(fileName, &bitmap) != Ok || !bitmap) return false;
    UINT width = 0, height = 0;
    DllExports::GdipGetImageWidth(bitmap, &width);
    DllExports::GdipGetImageHeight(bitmap, &height);
    bool ok = false;
    if (width > 0 && height > 0) {
        const GpRect whole(0, 0, static_cast<INT>(width), static_cast<INT>(height));
        BitmapData data{};
        if (DllExports::GdipBitmapLockBits(bitmap, &whole, ImageLockModeRead, PixelFormat32bppARGB, &data) == Ok) {
            out.width = static_cast<int>(width);
            out.height = static_cast<int>(height);
            out.argb.resize(static_cast<std::size_t>(width) * height);
            for (UINT y = 0; y < height; ++y) {
                std::memcpy(&out.argb[static_cast<std::size_t>(y) * width],
                            static_cast<const unsigned char*>(data.Scan0) + static_cast<std::ptrdiff_t>(y) * data.Stride,
                            width * sizeof(std::uint32_t));
            }
            DllExports::GdipBitmapUnlockBits(bitmap, &data);
            ok = true;
        }
    }
    DllExports::GdipDisposeImage(bitmap);
    return ok;
}

}  // namespace

// The picture at one scale, ready to draw: an opaque one as a DIB selected into a
// memory DC and copied with BitBlt (the same pixels GDI+ would draw, at a fraction
// of the cost); one with translucent pixels as a GDI+ bitmap over the kept pixels,
// blended as GDI+ always drew it.
class ImageHelper::Shown {
public:
    Shown(int dpi, PicturePixels pixels) : dpi_(dpi), pixels_(std::move(pixels)) {
        if (HasTranslucentPixels(pixels_)) {
            if (DllExports::GdipCreateBitmapFromScan0(pixels_.width, pixels_.height, pixels_.width * 4,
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
        if (blended_) DllExports::GdipDisposeImage(blended_);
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
            BitBlt(dc, 0, 0, pixels_.width, pixels_.height, memory_, 0, 0, SRCCOPY);
        } else if (blended_) {
            GdipGraphics graphics(dc);
            if (graphics.get()) {
                DllExports::GdipDrawImageRectI(graphics.get(), blended_, 0, 0, pixels_.width, pixels_.height);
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

ImageHelper::ImageHelper() = default;
ImageHelper::~ImageHelper() = default;

bool ImageHelper::Stamp::operator==(const Stamp& other) const {
    return written.dwLowDateTime == other.written.dwLowDateTime &&
           written.dwHighDateTime == other.written.dwHighDateTime && size == other.size;
}

bool ImageHelper::Refresh(const wchar_t* fileName) {
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(fileName, GetFileExInfoStandard, &attributes)) {
        // Gone: forget it, so that a picture put back is decoded afresh.
        known_ = false;
        readable_ = false;
        shown_.clear();
        return false;
    }
    const Stamp stamp{attributes.ftLastWriteTime,
                      static_cast<std::uint64_t>(attributes.nFileSizeHigh) << 32 | attributes.nFileSizeLow};
    if (known_ && stamp == stamp_ && fileName_ == fileName) return readable_;
    fileName_ = fileName;
    stamp_ = stamp;
    known_ = true;
    shown_.clear();
    pixels_ = {};
    ++decodes_;
    readable_ = Decode(fileName, pixels_);
    return readable_;
}

const ImageHelper::Shown* ImageHelper::At(int dpi) {
    if (dpi <= 0) dpi = kBaseDpi;
    for (const auto& shown : shown_) {
        if (shown->dpi() == dpi) return shown.get();
    }
    shown_.push_back(std::make_unique<Shown>(
        dpi, ScaleKeepingKey(pixels_, ScaleForDpi(pixels_.width, dpi), ScaleForDpi(pixels_.height, dpi))));
    return shown_.back().get();
}

void ImageHelper::CheckImage(HWND owner, const wchar_t* fileName) {
    if (!Refresh(fileName)) {
        MessageBoxW(owner, L"이미지 파일을 읽을 수 없습니다.", L"에러", MB_OK);
        PostQuitMessage(0);
    }
}

ImageSize ImageHelper::GetImageSize(const wchar_t* fileName, int dpi) {
    if (!Refresh(fileName)) return {0, 0};
    return {static_cast<std::uint32_t>(ScaleForDpi(pixels_.width, dpi)),
            static_cast<std::uint32_t>(ScaleForDpi(pixels_.height, dpi))};
}

void ImageHelper::PaintImage(HDC dc, const wchar_t* fileName, int dpi) {
    if (!Refresh(fileName)) return;
    At(dpi)->Paint(dc);
}
