#include "ui/Dialogs.h"

#include "Homepage.h"
#include "res/resource.h"
#include "ui/ProgramFiles.h"
#include "ui/Shell.h"

#include <string>

namespace {

void ShellOpen(const wchar_t* address) {
    // Opening the page is the job; nothing is reported when no browser takes it.
    ShellOpenAddress(address);
}

}  // namespace

const LinkOpener kShellLinkOpener = {ShellOpen};

INT_PTR CALLBACK AboutDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        return FALSE;  // as it always has: the dialog manager's own focus
    }
    if (message != WM_COMMAND) return FALSE;
    switch (wParam) {
    case IDOK:
        EndDialog(hwnd, 1);
        return TRUE;
    case IDCANCEL:  // Esc and the close box
        EndDialog(hwnd, 2);
        return TRUE;
    case IDC_HOMEPAGE_LINK:
        // A build without the maker's web page opens the read-me instead, which says
        // where to turn with questions.
        {
            const std::wstring target = ORVELA_HAS_HOMEPAGE ? std::wstring(ORVELA_HOMEPAGE_URL_W)
                                                            : ProgramFolder() + kReadMeFile;
            const auto* opener = reinterpret_cast<const LinkOpener*>(GetWindowLongPtrW(hwnd, DWLP_USER));
            if (opener) opener->openWebPage(target.c_str());
        }
        return TRUE;
    default:
        return FALSE;
    }
}
