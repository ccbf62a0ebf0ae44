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

// The whole run: platform check, GDI+, then PrepareRun and RunMainLoop, then GDI+
// shutdown. Always 0.
int RunOrvela(HINSTANCE instance, const StartupPlatform& platform = kWindowsPlatform);

// The steps of a run between GDI+ and the windows: the module recorded, the two
// visibility options and the speech options read, the dictionary loaded (the chosen word list, or
// jap_dic_uni.txt), the word cursor set and the list's marks taken in.
void PrepareRun(HINSTANCE instance);

// The main window as a modal dialog, whose loop is the program's only message loop;
// returns once the window has been destroyed.
void RunMainLoop();
