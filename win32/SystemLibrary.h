#pragma once
// DLLs from the system folder only. For a DLL named without a path that is not one of
// Windows' known DLLs, Windows looks in the program's own folder first; Orvela is often
// unpacked into a downloads folder full of other files, where a gdiplus.dll or a
// version.dll lying about would run inside the program. So each process first limits
// every later load to the system folder, and the program's own loads name the full path.

#include <windows.h>

#include <string>

// The first thing a process does: the loads that follow, the system DLLs' own included,
// search the system folder alone. SetDefaultDllDirectories is looked up, not imported:
// a Windows 7 without update KB2533623 lacks it, and there the working folder at least
// leaves the search (the program's folder stays, which the full paths below go around).
inline void LimitDllSearchToSystemFolder() {
    using SetDefaultDirectories = BOOL(WINAPI*)(DWORD);
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    const auto setDefault = kernel ? reinterpret_cast<SetDefaultDirectories>(reinterpret_cast<void*>(
                                         GetProcAddress(kernel, "SetDefaultDllDirectories")))
                                   : nullptr;
    if (!setDefault || !setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) SetDllDirectoryW(L"");
}

// The system folder's DLL of that file name, by its full path, or null. Where the search
// could not be limited, the DLLs it needs in turn are looked for beside it (the system
// folder), not beside the program.
inline HMODULE LoadSystemLibrary(const wchar_t* name) {
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return nullptr;
    const std::wstring path = std::wstring(folder, length) + L"\\" + name;
    const bool limited = GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetDefaultDllDirectories") != nullptr;
    return LoadLibraryExW(path.c_str(), nullptr, limited ? 0 : LOAD_WITH_ALTERED_SEARCH_PATH);
}
