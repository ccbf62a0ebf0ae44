/*
 * Starts and stops GDI+ and ties a drawing surface to a scope; a failed creation leaves get()
 * null.
 */
#include "ui/Gdiplus.h"

#include "ui/PictureCache.h"

using namespace Gdiplus;

bool StartGdiplus(ULONG_PTR* token) {
    GdiplusStartupInput input;  // version 1, no debug callback, background thread on, codecs on
    return GdiplusStartup(token, &input, nullptr) == Ok;
}

void StopGdiplus(ULONG_PTR token) {
    // Joins a decode still running, whose GDI+ calls would otherwise outlive the shutdown.
    PictureCache::Shared().WaitForDecoding();
    GdiplusShutdown(token);
}

GdipGraphics::GdipGraphics(HDC dc) {
    if (DllExports::GdipCreateFromHDC(dc, &graphics_) != Ok) graphics_ = nullptr;
}

GdipGraphics::~GdipGraphics() {
    if (graphics_) DllExports::GdipDeleteGraphics(graphics_);
}
