#pragma once
// GDI+ through its flat API: the library, start-up, shutdown, and an owner for a GDI+
// drawing surface, so it is released on every path. Pictures are decoded and kept by
// ImageHelper.

#include <windows.h>
#include <gdiplus.h>

// The flat API's functions that the program calls. GDI+ is not one of Windows' known DLLs:
// imported, it would be looked for beside the program before the program could say
// otherwise, so it is loaded by its full system path and its functions are taken from it.
#define ORVELA_GDIPLUS_FLAT_FUNCTIONS(X)                                                              \
    X(GdipCreateFromHDC) X(GdipDeleteGraphics) X(GdipDrawImageRectI) X(GdipCreateBitmapFromFile)    \
    X(GdipCreateBitmapFromScan0) X(GdipGetImageWidth) X(GdipGetImageHeight) X(GdipBitmapLockBits) \
    X(GdipBitmapUnlockBits) X(GdipDisposeImage)

struct GdiplusLibrary {
    decltype(&Gdiplus::GdiplusStartup) GdiplusStartup = nullptr;
    decltype(&Gdiplus::GdiplusShutdown) GdiplusShutdown = nullptr;
#define ORVELA_GDIPLUS_MEMBER(name) decltype(&Gdiplus::DllExports::name) name = nullptr;
    ORVELA_GDIPLUS_FLAT_FUNCTIONS(ORVELA_GDIPLUS_MEMBER)
#undef ORVELA_GDIPLUS_MEMBER
    bool loaded = false;  // every function above was found
};

// Loaded at the first call and kept for the run. Only StartGdiplus needs to ask whether it
// loaded: nothing else runs before GDI+ has started.
const GdiplusLibrary& GdiplusFlat();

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
