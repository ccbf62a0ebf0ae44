#include "ui/Dialogs.h"

#include "app/AppState.h"
#include "res/resource.h"
#include "settings/SettingsStore.h"

#include <string>

std::int32_t IntervalMsFromSeconds(std::int64_t seconds) {
    if (seconds < 1) seconds = 1;
    if (seconds > kMaxIntervalSeconds) seconds = kMaxIntervalSeconds;
    return static_cast<std::int32_t>(seconds * 1000);
}

std::int32_t IntervalMsFromStoredSeconds(std::int32_t storedSeconds) {
    if (storedSeconds < 0) storedSeconds = Setting(SettingId::TimeSet).defaultValue;
    return IntervalMsFromSeconds(storedSeconds);
}

std::int64_t ParseIntervalSeconds(const wchar_t* text) {
    std::int64_t seconds = 0;
    for (const wchar_t* c = text; *c; ++c) {
        if (*c < L'0' || *c > L'9') return 0;  // pasted text can get past ES_NUMBER
        seconds = seconds * 10 + (*c - L'0');
        if (seconds > kMaxIntervalSeconds) seconds = kMaxIntervalSeconds + 1;
    }
    return seconds;
}

namespace {

std::wstring EditText(HWND dialog, int id) {
    HWND edit = GetDlgItem(dialog, id);
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(edit)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(edit, text.data(), static_cast<int>(text.size()))));
    return text;
}

}  // namespace

INT_PTR CALLBACK IntervalDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        SetDlgItemInt(hwnd, IDC_INTERVAL_EDIT, static_cast<UINT>(AppState.wordIntervalMs / 1000), FALSE);
        return TRUE;  // focus goes to the first tab stop, the OK button
    case WM_COMMAND:
        // The whole parameter is compared: only a click, Enter or Esc (code 0) counts.
        if (wParam == IDOK) {
            AppState.wordIntervalMs =
                IntervalMsFromSeconds(ParseIntervalSeconds(EditText(hwnd, IDC_INTERVAL_EDIT).c_str()));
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
