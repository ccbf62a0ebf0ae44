#pragma once
// GDI+ through its flat API: start-up, shutdown, and owners for the two kinds of
// GDI+ handle the program uses, so a picture or a drawing surface is released on
// every path.

#include <windows.h>
#include <gdiplus.h>

bool StartGdiplus(ULONG_PTR* token);
void StopGdiplus(ULONG_PTR token);

class GdipImage {
public:
    explicit GdipImage(const wchar_t* fileName);
    ~GdipImage();
    GdipImage(const GdipImage&) = delete;
    GdipImage& operator=(const GdipImage&) = delete;

    bool loaded() const { return status_ == Gdiplus::Ok; }
    Gdiplus::GpImage* get() const { return image_; }
    UINT width() const;   // 0 when the picture could not be loaded
    UINT height() const;

private:
    Gdiplus::GpImage* image_ = nullptr;
    Gdiplus::GpStatus status_;
};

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
