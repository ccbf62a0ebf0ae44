#include "ui/Gdiplus.h"

#include "win32/SystemLibrary.h"

using namespace Gdiplus;

namespace {

template <typename Function>
bool Take(HMODULE library, const char* name, Function& function) {
    function = reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name)));
    return function != nullptr;
}

GdiplusLibrary Load() {
    GdiplusLibrary functions;
    // Kept loaded for the run: the pictures' bitmaps live in it until the end.
    const HMODULE library = LoadSystemLibrary(L"gdiplus.dll");
    if (!library) return functions;
    bool all = Take(library, "GdiplusStartup", functions.GdiplusStartup);
    all = Take(library, "GdiplusShutdown", functions.GdiplusShutdown) && all;
#define ORVELA_GDIPLUS_TAKE(name) all = Take(library, #name, functions.name) && all;
    ORVELA_GDIPLUS_FLAT_FUNCTIONS(ORVELA_GDIPLUS_TAKE)
#undef ORVELA_GDIPLUS_TAKE
    functions.loaded = all;
    return functions;
}

}  // namespace

const GdiplusLibrary& GdiplusFlat() {
    // Pictures decode on a thread of their own: the first call may come from either.
    static const GdiplusLibrary functions = Load();
    return functions;
}

bool StartGdiplus(ULONG_PTR* token) {
    if (!GdiplusFlat().loaded) return false;
    GdiplusStartupInput input;  // version 1, no debug callback, background thread on, codecs on
    return GdiplusFlat().GdiplusStartup(token, &input, nullptr) == Ok;
}

void StopGdiplus(ULONG_PTR token) {
    GdiplusFlat().GdiplusShutdown(token);
}

GdipGraphics::GdipGraphics(HDC dc) {
    if (GdiplusFlat().GdipCreateFromHDC(dc, &graphics_) != Ok) graphics_ = nullptr;
}

GdipGraphics::~GdipGraphics() {
    if (graphics_) GdiplusFlat().GdipDeleteGraphics(graphics_);
}
