#include "ui/CommonControls.h"

#include <windows.h>
#include <commctrl.h>

#include <string>

namespace {

using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);

// From the system folder by its full path, as the open-file dialog's DLL is: a DLL of
// that name beside the program or in the working folder is never the one loaded.
bool RegisterHotKeyClass() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return false;
    const std::wstring path = std::wstring(folder, length) + L"\\comctl32.dll";
    const HMODULE module = LoadLibraryW(path.c_str());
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
