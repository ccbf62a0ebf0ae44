#include "ui/OpenFileDialog.h"

#include <string>

namespace {

using GetOpenFileNameFunction = BOOL(WINAPI*)(OPENFILENAMEW*);

// From the system folder by its full path: a DLL of that name beside the program or
// in the working folder is never the one loaded.
GetOpenFileNameFunction LoadGetOpenFileName() {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\comdlg32.dll";
    const HMODULE module = LoadLibraryW(path.c_str());
    if (!module) return nullptr;
    return reinterpret_cast<GetOpenFileNameFunction>(
        reinterpret_cast<void*>(GetProcAddress(module, "GetOpenFileNameW")));
}

}  // namespace

bool ShowOpenFileDialog(OPENFILENAMEW& dialog) {
    // Kept loaded: the dialog's classes and hooks stay registered for the run.
    static const GetOpenFileNameFunction open = LoadGetOpenFileName();
    return open && open(&dialog);
}
