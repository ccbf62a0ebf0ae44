/*
 * Asks Windows for display scales through functions looked up at run time, going from the most
 * specific answer to the most general. A missing function, a failed call or a zero result leads on
 * to the next source, so the DPI query ends in a positive number.
 */
#include "ui/WindowDpi.h"

#include "win32/SystemLibrary.h"
#include "words/DisplayScale.h"

namespace {

template <typename Function>
Function Find(const wchar_t* module, const char* name) {
    // GetModuleHandleW neither loads the module nor adds a reference to it, so this suits only a
    // DLL that stays loaded, as user32.dll does here.
    const HMODULE loaded = GetModuleHandleW(module);
    return loaded ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(loaded, name))) : nullptr;
}

// MDT_EFFECTIVE_DPI: the scale the user chose for the monitor.
constexpr int kEffectiveDpi = 0;

int SystemDpi() {
    const HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : 0;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kBaseDpi;
}

}  // namespace

int WindowDpi(HWND window) {
    using ForWindow = UINT(WINAPI*)(HWND);
    static const auto forWindow = Find<ForWindow>(L"user32.dll", "GetDpiForWindow");
    if (forWindow && window) {
        const UINT dpi = forWindow(window);
        if (dpi > 0) return static_cast<int>(dpi);
    }
    using ForMonitor = HRESULT(WINAPI*)(HMONITOR, int, UINT*, UINT*);
    // Loaded once and kept for the run: the query may be asked at every change of scale.
    static const HMODULE shcore = LoadSystemLibrary(L"shcore.dll");
    static const auto forMonitor =
        shcore ? reinterpret_cast<ForMonitor>(reinterpret_cast<void*>(GetProcAddress(shcore, "GetDpiForMonitor")))
               : nullptr;
    if (forMonitor && window) {
        UINT x = 0, y = 0;
        if (SUCCEEDED(forMonitor(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), kEffectiveDpi, &x, &y)) && y > 0) {
            return static_cast<int>(y);
        }
    }
    return SystemDpi();
}

int SmallIconSize(int dpi) {
    using ForDpi = int(WINAPI*)(int, UINT);
    static const auto forDpi = Find<ForDpi>(L"user32.dll", "GetSystemMetricsForDpi");
    if (forDpi) {
        const int size = forDpi(SM_CXSMICON, static_cast<UINT>(dpi));
        if (size > 0) return size;
    }
    // Older Windows give the size at the system's scale.
    const int system = GetSystemMetrics(SM_CXSMICON);
    // The system's size is first brought back to 96 DPI, or it would be scaled twice: 20 at a
    // system DPI of 120 gives 20 * 96 / 120 = 16, which is then scaled to dpi.
    const int base = system > 0 ? system * kBaseDpi / SystemDpi() : 16;
    return ScaleForDpi(base, dpi);
}
