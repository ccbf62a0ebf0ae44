#include "ui/Dialogs.h"

#include "interval/WordInterval.h"
#include "res/resource.h"
#include "win32/WideText.h"

#include <optional>
#include <string>

namespace {

std::u16string EditText(HWND dialog, int id) {
    HWND edit = GetDlgItem(dialog, id);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return UnitString(text);
}

std::int32_t* Interval(HWND dialog) {
    return reinterpret_cast<std::int32_t*>(GetWindowLongPtrW(dialog, DWLP_USER));
}

// The interval in force in the box, selected and with the focus.
void ShowSeconds(HWND dialog) {
    SetDlgItemInt(dialog, IDC_INTERVAL_EDIT, static_cast<UINT>(*Interval(dialog) / 1000), FALSE);
    HWND edit = GetDlgItem(dialog, IDC_INTERVAL_EDIT);
    SendMessageW(dialog, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(edit), TRUE);
    SendMessageW(edit, EM_SETSEL, 0, -1);
}

}  // namespace

INT_PTR CALLBACK IntervalDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        ShowSeconds(hwnd);
        return FALSE;  // the focus is set: on the number, so that what is typed replaces it
    case WM_COMMAND:
        // The whole parameter is compared: only a click, Enter or Esc (code 0) counts.
        if (wParam == IDOK) {
            const std::optional<std::int64_t> seconds = ParseIntervalSeconds(EditText(hwnd, IDC_INTERVAL_EDIT));
            if (!seconds) {
                // Not a number: said so, and the interval in force is shown again for
                // another try or Cancel, rather than guessed at.
                MessageBoxW(hwnd, L"단어 간격은 초를 숫자로만 적어 주세요 (예: 5).\n지금 간격을 그대로 둡니다.",
                            L"시간 설정", MB_OK | MB_ICONWARNING);
                ShowSeconds(hwnd);
                return TRUE;
            }
            *Interval(hwnd) = IntervalMsFromSeconds(*seconds);
            EndDialog(hwnd, 1);
            return TRUE;
        }
        if (wParam == IDCANCEL) {
            EndDialog(hwnd, 2);
            return TRUE;
        }
        return FALSE;
    default:
        return FALSE;
    }
}
