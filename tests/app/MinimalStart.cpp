// The program the benchmark measures Orvela's start against: the least a start that
// shows a word must do. It starts GDI+, decodes one PNG, draws it and a 50 px text,
// reports once that paint is done (StartReport.h) and ends. It is a program of its
// own, built from nothing but this file, so its start loads only the DLLs it needs:
//   minimal_start.exe MARK
// MARK is the starting process's clock (start_report::Now) just before it started it.

#include "tests/app/StartReport.h"

#include <windows.h>
#include <gdiplus.h>

#include <cstdlib>
#include <cwchar>

namespace {

using namespace Gdiplus;

long long g_mark = 0;
GpImage* g_picture = nullptr;
bool g_painted = false;

void DrawPicture(HDC dc) {
    GpGraphics* graphics = nullptr;
    if (DllExports::GdipCreateFromHDC(dc, &graphics) != Ok) return;
    UINT width = 0, height = 0;
    DllExports::GdipGetImageWidth(g_picture, &width);
    DllExports::GdipGetImageHeight(g_picture, &height);
    DllExports::GdipDrawImageRectI(graphics, g_picture, 0, 0, static_cast<INT>(width), static_cast<INT>(height));
    DllExports::GdipDeleteGraphics(graphics);
}

void DrawText50(HDC dc) {
    LOGFONTW font{};
    font.lfHeight = 50;
    wcsncpy(font.lfFaceName, L"굴림", LF_FACESIZE - 1);
    HFONT made = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(dc, made);
    SetBkMode(dc, TRANSPARENT);
    TextOutW(dc, 10, 55, L"学校", 2);
    SelectObject(dc, old);
    DeleteObject(made);
}

LRESULT CALLBACK MinimalProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        DrawPicture(dc);
        DrawText50(dc);
        EndPaint(hwnd, &paint);
        // Reported at the next message, once the paint has reached the screen.
        PostMessageW(hwnd, WM_NULL, 0, 0);
        g_painted = true;
        return 0;
    }
    if (message == WM_NULL && g_painted) start_report::Report(g_mark);
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) return 1;
    g_mark = std::wcstoll(argv[1], nullptr, 10);
    ULONG_PTR token = 0;
    GdiplusStartupInput input;
    if (GdiplusStartup(&token, &input, nullptr) != Ok) return 1;
    if (DllExports::GdipLoadImageFromFile(L"Talk.png", &g_picture) != Ok) return 1;
    UINT width = 0, height = 0;
    DllExports::GdipGetImageWidth(g_picture, &width);
    DllExports::GdipGetImageHeight(g_picture, &height);
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = MinimalProc;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"MinimalStart";
    RegisterClassW(&windowClass);
    HWND hwnd = CreateWindowExW(WS_EX_TOPMOST, L"MinimalStart", L"", WS_POPUP | WS_VISIBLE, 0, 0,
                                static_cast<int>(width), static_cast<int>(height), nullptr, nullptr,
                                windowClass.hInstance, nullptr);
    if (!hwnd) return 1;
    MSG msg;
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) DispatchMessageW(&msg);
    return 2;  // never painted
}
