#include "ui/CommonControls.h"

#include <windows.h>
#include <commctrl.h>

#include "win32/SystemLibrary.h"

namespace {

using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);

// From the system folder (win32/SystemLibrary.h): a DLL of that name beside the program
// or in the working folder is never the one loaded.
bool RegisterHotKeyClass() {
    const HMODULE module = LoadSystemLibrary(L"comctl32.dll");
    if (!module) return false;
    const auto init =
        reinterpret_cast<InitFunction>(reinterpret_cast<void*>(GetProcAddress(module, "InitCommonControlsEx")));
    if (!init) return false;
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_HOTKEY_CLASS};
    return init(&controls) != FALSE;
}

}  // namespace

bool UseHotKeyControl() {
    static const bool registered = RegisterHotKeyClass();
    return registered;
}
