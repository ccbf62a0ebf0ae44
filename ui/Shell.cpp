#include "ui/Shell.h"

#include "win32/SystemLibrary.h"

namespace {

// Kept loaded for the run: the tray icon is changed until the end.
HMODULE ShellLibrary() {
    static const HMODULE library = LoadSystemLibrary(L"shell32.dll");
    return library;
}

template <typename Function>
Function Take(const char* name) {
    const HMODULE library = ShellLibrary();
    return library ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(library, name))) : nullptr;
}

}  // namespace

BOOL NotifyTrayIcon(DWORD message, NOTIFYICONDATAW* data) {
    const auto notify = Take<decltype(&Shell_NotifyIconW)>("Shell_NotifyIconW");
    return notify ? notify(message, data) : FALSE;
}

bool ShellOpenAddress(const wchar_t* address) {
    static const auto execute = Take<decltype(&ShellExecuteW)>("ShellExecuteW");
    // ShellExecuteW's result above 32 means it was taken.
    return execute && reinterpret_cast<INT_PTR>(execute(nullptr, L"open", address, nullptr, nullptr, SW_SHOWNORMAL)) > 32;
}
