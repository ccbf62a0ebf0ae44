#include "ui/Dialogs.h"

#include "interval/WordInterval.h"
#include "res/resource.h"
#include "win32/WideText.h"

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

}  // namespace

INT_PTR CALLBACK IntervalDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(hwnd, DWLP_USER, lParam);
        SetDlgItemInt(hwnd, IDC_INTERVAL_EDIT, static_cast<UINT>(*Interval(hwnd) / 1000), FALSE);
        return TRUE;  // focus goes to the first tab stop, the OK button
    case WM_COMMAND:
        // The whole parameter is compared: only a click, Enter or Esc (code 0) counts.
        if (wParam == IDOK) {
            *Interval(hwnd) = IntervalMsFromSeconds(ParseIntervalSeconds(EditText(hwnd, IDC_INTERVAL_EDIT)));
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
