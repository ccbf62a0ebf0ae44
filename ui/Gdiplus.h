#pragma once
// GDI+ through its flat API: start-up, shutdown, and an owner for a GDI+ drawing
// surface, so it is released on every path. Pictures are decoded and kept by
// ImageHelper.

#include <windows.h>
#include <gdiplus.h>

bool StartGdiplus(ULONG_PTR* token);
void StopGdiplus(ULONG_PTR token);

class GdipGraphics {
public:
    explicit GdipGraphics(HDC dc);
    ~GdipGraphics();
    GdipGraphics(const GdipGraphics&) = delete;
    GdipGraphics& operator=(const GdipGraphics&) = delete;

    Gdiplus::GpGraphics* get() const { return graphics_; }

private:
    Gdiplus::GpGraphics* graphics_ = nullptr;
};
