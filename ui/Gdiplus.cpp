#include "ui/Gdiplus.h"

using namespace Gdiplus;

bool StartGdiplus(ULONG_PTR* token) {
    GdiplusStartupInput input;  // version 1, no debug callback, background thread on, codecs on
    return GdiplusStartup(token, &input, nullptr) == Ok;
}

void StopGdiplus(ULONG_PTR token) {
    GdiplusShutdown(token);
}

GdipImage::GdipImage(const wchar_t* fileName)
    : status_(DllExports::GdipLoadImageFromFile(fileName, &image_)) {
    if (status_ != Ok) image_ = nullptr;
}

GdipImage::~GdipImage() {
    if (image_) DllExports::GdipDisposeImage(image_);
}

UINT GdipImage::width() const {
    UINT value = 0;
    if (image_) DllExports::GdipGetImageWidth(image_, &value);
    return value;
}

UINT GdipImage::height() const {
    UINT value = 0;
    if (image_) DllExports::GdipGetImageHeight(image_, &value);
    return value;
}

GdipGraphics::GdipGraphics(HDC dc) {
    if (DllExports::GdipCreateFromHDC(dc, &graphics_) != Ok) graphics_ = nullptr;
}

GdipGraphics::~GdipGraphics() {
    if (graphics_) DllExports::GdipDeleteGraphics(graphics_);
}
