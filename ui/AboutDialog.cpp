#include "ui/Dialogs.h"

#include "Homepage.h"
#include "res/resource.h"
#include "ui/ProgramFiles.h"
#include "ui/Shell.h"

#include <string>

const LinkOpener kShellLinkOpener = {ShellOpenAddress};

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
            if (opener && !opener->openWebPage(target.c_str())) {
                // A click that opens nothing must not look as if it was not taken.
                const std::wstring text =
                    (ORVELA_HAS_HOMEPAGE ? L"홈페이지를 열 수 없습니다.\n" : L"읽어보기.txt를 열 수 없습니다.\n") + target +
                    (ORVELA_HAS_HOMEPAGE ? L"\n\n웹 브라우저가 없거나 열지 못했습니다."
                                         : L"\n\n파일이 없거나, 텍스트 파일을 여는 프로그램이 없습니다.");
                MessageBoxW(hwnd, text.c_str(), L"Orvela", MB_OK | MB_ICONWARNING);
            }
        }
        return TRUE;
    default:
        return FALSE;
    }
}
