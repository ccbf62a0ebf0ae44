#include "ui/Dialogs.h"

#include "Homepage.h"
#include "res/resource.h"

#include <shellapi.h>

namespace {

void ShellOpen(const wchar_t* address) {
    // Opening the page is the job; nothing is reported when no browser takes it.
    ShellExecuteW(nullptr, L"open", address, nullptr, nullptr, SW_SHOWNORMAL);
}

}  // namespace

void (*OpenWebPage)(const wchar_t* address) = ShellOpen;

INT_PTR CALLBACK AboutDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND) return FALSE;
    switch (wParam) {
    case IDOK:
        EndDialog(hwnd, 1);
        return TRUE;
    case IDCANCEL:  // Esc and the close box
        EndDialog(hwnd, 2);
        return TRUE;
    case IDC_HOMEPAGE_LINK:
        OpenWebPage(ORVELA_HOMEPAGE_URL_W);
        return TRUE;
    default:
        return FALSE;
    }
}
