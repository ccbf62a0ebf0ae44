#pragma once
#include <windows.h>

// The two platform services that start-up depends on before anything else runs.
// The program passes the real ones; tests pass failing ones.
struct StartupPlatform {
    bool (*isNtPlatform)();
    bool (*startGdiplus)(ULONG_PTR* token);
    void (*stopGdiplus)(ULONG_PTR token);
};

extern const StartupPlatform kWindowsPlatform;

// The whole run: platform check, GDI+, options, dictionary, the main window's
// modal loop (the program's only message loop), then GDI+ shutdown. Always 0.
int RunOrvela(HINSTANCE instance, const StartupPlatform& platform = kWindowsPlatform);
