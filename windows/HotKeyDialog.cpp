/*
 * Runs the modal dialog in which each hotkey is switched on or off and given its key.
 * HotKeyDialogProc hands messages to the one g_dialog, whose Init fills a check box, a key control
 * and a state text per entry of kHotKeys. From then on a change goes through OnCommand to Apply,
 * which stores and registers it at once, so closing the dialog has nothing left to save or undo. A
 * control is found as a first id plus its row, so the ids of each kind must be consecutive and in
 * the table's order.
 */
#include "windows/HotKeyDialog.h"

#include "res/resource.h"
#include "state/AppState.h"
#include "ui/CommonControls.h"
#include "windows/HotKeys.h"

#include <commctrl.h>

namespace {

class HotKeyDialog {
public:
    void Init(HWND window);
    // WM_COMMAND: a box turned on or off, or a key chosen.
    void OnCommand(WPARAM wParam);

    HWND hwnd = nullptr;
    bool filling = false;  // set while Init fills the controls, whose changes are not the learner's

private:
    void Apply(std::size_t row);
    void ShowState(std::size_t row);
};

HotKeyDialog g_dialog;

HWND Item(HWND dialog, int first, std::size_t row) { return GetDlgItem(dialog, first + static_cast<int>(row)); }

void HotKeyDialog::Init(HWND window) {
    hwnd = window;
    filling = true;
    for (std::size_t row = 0; row < kHotKeyCount; ++row) {
        const HotKeyInfo& info = kHotKeys[row];
        const HotKeySetting setting = ReadHotKey(info.action);
        SetWindowTextW(Item(hwnd, IDC_HOTKEY_ON_FIRST, row), info.name);
        CheckDlgButton(hwnd, IDC_HOTKEY_ON_FIRST + static_cast<int>(row),
                       setting.on ? BST_CHECKED : BST_UNCHECKED);
        const HWND key = Item(hwnd, IDC_HOTKEY_KEY_FIRST, row);
        // A key alone, or with Shift alone, would be taken from every program: such a
        // choice gets Ctrl+Alt.
        SendMessageW(key, HKM_SETRULES, HKCOMB_NONE | HKCOMB_S, MAKELPARAM(HOTKEYF_CONTROL | HOTKEYF_ALT, 0));
        SendMessageW(key, HKM_SETHOTKEY, setting.key, 0);
        EnableWindow(key, setting.on);
        ShowState(row);
    }
    filling = false;
}

void HotKeyDialog::OnCommand(WPARAM wParam) {
    // Apply would otherwise write settings back that nobody has changed.
    if (filling) return;
    const int id = LOWORD(wParam);
    const int code = HIWORD(wParam);
    if (id >= IDC_HOTKEY_ON_FIRST && id < IDC_HOTKEY_ON_FIRST + static_cast<int>(kHotKeyCount) && code == BN_CLICKED) {
        Apply(static_cast<std::size_t>(id - IDC_HOTKEY_ON_FIRST));
    } else if (id >= IDC_HOTKEY_KEY_FIRST && id < IDC_HOTKEY_KEY_FIRST + static_cast<int>(kHotKeyCount) &&
               code == EN_CHANGE) {
        Apply(static_cast<std::size_t>(id - IDC_HOTKEY_KEY_FIRST));
    }
}

// Reads both controls whichever one changed, since key and switch are stored as one value. A key
// turned off keeps its keystroke, ready for when it is turned on again.
void HotKeyDialog::Apply(std::size_t row) {
    const bool on = IsDlgButtonChecked(hwnd, IDC_HOTKEY_ON_FIRST + static_cast<int>(row)) == BST_CHECKED;
    const HWND key = Item(hwnd, IDC_HOTKEY_KEY_FIRST, row);
    const WORD chosen = LOWORD(SendMessageW(key, HKM_GETHOTKEY, 0, 0));
    EnableWindow(key, on);
    ChangeHotKey(kHotKeys[row].action, HotKeySetting{chosen, on});
    // After ChangeHotKey, because the text shows the state that registering has just set.
    ShowState(row);
}

void HotKeyDialog::ShowState(std::size_t row) {
    const bool held = HotKeyStateOf(kHotKeys[row].action) == HotKeyState::Held;
    SetWindowTextW(Item(hwnd, IDC_HOTKEY_STATE_FIRST, row), held ? L"다른 곳에서 쓰는 키" : L"");
}

}  // namespace

// Leaves the menu unchanged when it has no ID_ABOUT. With that item at position 6 the new one goes
// in at 5, pushing the separator to 6; the search starts at 1 so that i - 1 is a valid position.
void AddHotKeyItem(HMENU popup) {
    for (int i = 1, count = GetMenuItemCount(popup); i < count; ++i) {
        if (GetMenuItemID(popup, i) == ID_ABOUT) {
            InsertMenuW(popup, i - 1, MF_BYPOSITION | MF_STRING, ID_HOTKEYS, L"단축키...");
            return;
        }
    }
}

void ShowHotKeyDialog(HWND owner) {
    if (!UseHotKeyControl()) return;
    // The keys stay registered meanwhile; only their action is held back. DialogBoxParamW returns
    // once the dialog has ended, or failed to open, so the pause is lifted either way.
    PauseHotKeys(true);
    DialogBoxParamW(AppState.instance, MAKEINTRESOURCEW(IDD_HOTKEYS), owner, HotKeyDialogProc, 0);
    PauseHotKeys(false);
}

INT_PTR CALLBACK HotKeyDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        g_dialog.Init(hwnd);
        return TRUE;
    case WM_COMMAND:
        if (wParam == IDCANCEL || wParam == IDOK) {
            EndDialog(hwnd, IDOK);
            return TRUE;
        }
        g_dialog.OnCommand(wParam);
        return TRUE;
    default:
        return FALSE;
    }
}
