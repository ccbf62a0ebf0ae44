#pragma once
// The shell's calls that the program makes: the tray icon, and opening a web page.
// shell32.dll is taken from the system folder by its full path at the first call, not
// imported: loaded at the start, before the program limits where DLLs come from, it
// would bring shlwapi.dll and shcore.dll with it by their bare names.

#include <windows.h>
#include <shellapi.h>

// Shell_NotifyIconW; FALSE when the shell cannot be loaded. Looked up in the shell at
// every call (the tray hears of a few changes a run), so that a test that watches the
// program's look-ups (GetProcAddress, through the import table) sees every call.
BOOL NotifyTrayIcon(DWORD message, NOTIFYICONDATAW* data);

// ShellExecuteW with "open" and nothing more; false when the shell cannot be loaded or
// nothing takes the address.
bool ShellOpenAddress(const wchar_t* address);
