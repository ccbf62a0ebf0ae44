#include "ui/OpenFileDialog.h"

#include "win32/SystemLibrary.h"

namespace {

using GetOpenFileNameFunction = BOOL(WINAPI*)(OPENFILENAMEW*);

// From the system folder (win32/SystemLibrary.h): a DLL of that name beside the program
// or in the working folder is never the one loaded.
GetOpenFileNameFunction LoadGetOpenFileName() {
    const HMODULE module = LoadSystemLibrary(L"comdlg32.dll");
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
