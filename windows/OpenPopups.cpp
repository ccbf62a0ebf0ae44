#include "windows/OpenPopups.h"

#include <windows.h>

#include <cwchar>
#include <iterator>

#include "state/AppState.h"

namespace {

// The system's classes of a popup menu and of a dialog or message box.
constexpr wchar_t kMenuClass[] = L"#32768";
constexpr wchar_t kDialogClass[] = L"#32770";

BOOL CALLBACK FindOpen(HWND window, LPARAM found) {
    // The two floating windows are dialogs too, and always there.
    if (window == AppState.mainHwnd || window == AppState.talkHwnd || !IsWindowVisible(window)) return TRUE;
    wchar_t name[16] = {};
    GetClassNameW(window, name, static_cast<int>(std::size(name)));
    if (std::wcscmp(name, kMenuClass) == 0 || std::wcscmp(name, kDialogClass) == 0) {
        *reinterpret_cast<bool*>(found) = true;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool MenuOrDialogOpen() {
    bool found = false;
    EnumThreadWindows(GetCurrentThreadId(), FindOpen, reinterpret_cast<LPARAM>(&found));
    return found;
}
