#include "windows/PopupMenu.h"

#include "res/resource.h"
#include "settings/SettingsStore.h"
#include "state/AppState.h"
#include "ui/Dialogs.h"
#include "windows/HotKeyDialog.h"
#include "windows/ProgressWindow.h"
#include "windows/ScopedHandles.h"
#include "windows/ShownWindows.h"
#include "windows/SpeechCommands.h"
#include "windows/StudyCommands.h"
#include "windows/TalkWindow.h"

#include <windowsx.h>

void ShowPopupMenu(FloatingWindow& window, UINT flags, POINT at) {
    // A fresh copy per showing: the check marks are set from the state of this moment.
    LoadedMenu loaded(AppState.instance, IDR_POPUP_MENU);
    window.menu = loaded.get();
    window.popupMenu = GetSubMenu(window.menu, 0);
    HMENU popup = window.popupMenu;
    static constexpr UINT kLevelItems[] = {ID_LEVEL_HARD, ID_LEVEL_MEDIUM, ID_LEVEL_EASY};
    if (AppState.difficulty >= Hard && AppState.difficulty <= Easy) {
        CheckMenuItem(popup, kLevelItems[AppState.difficulty], MF_BYCOMMAND | MF_CHECKED);
    }
    if (window.topmost) CheckMenuItem(popup, ID_TOPMOST, MF_BYCOMMAND | MF_CHECKED);
    if (!AppState.showTalk) CheckMenuItem(popup, ID_HIDE_TALK, MF_BYCOMMAND | MF_CHECKED);
    if (!AppState.showMain) CheckMenuItem(popup, ID_HIDE_MAIN, MF_BYCOMMAND | MF_CHECKED);
    AddStudyItems(popup);
    AddSpeechItems(popup);
    AddHotKeyItem(popup);
    AddProgressItem(popup);
    TrackPopupMenu(popup, flags, at.x, at.y, 0, window.hwnd, nullptr);
    window.menu = nullptr;
    window.popupMenu = nullptr;
}

void ShowContextMenu(FloatingWindow& window, LPARAM point) {
    // Signed halves: a monitor left of or above the primary one has negative coordinates.
    POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    if (at.x == -1 && at.y == -1) {
        // Shift+F10 or the menu key: no click point, so open at the window's corner.
        RECT rect{};
        GetWindowRect(window.hwnd, &rect);
        at = {rect.left, rect.top};
    }
    ShowPopupMenu(window, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, at);
}

void HandleMenuCommand(FloatingWindow& window, WPARAM commandId) {
    // The whole parameter is compared, so a control notification that happens to
    // carry a menu id in its low half does nothing; IDOK and IDCANCEL (Enter, Esc,
    // a close request) are not commands of these windows.
    switch (commandId) {
    case ID_LEVEL_EASY:
    case ID_LEVEL_MEDIUM:
    case ID_LEVEL_HARD:
        // The bubble shows the new level at its next paint, at the latest with the next word.
        AppState.difficulty = commandId == ID_LEVEL_EASY ? Easy : commandId == ID_LEVEL_MEDIUM ? Medium : Hard;
        WriteSetting(SettingId::Difficulty, AppState.difficulty);
        break;
    case ID_SET_INTERVAL:
        DialogBoxParamW(AppState.instance, MAKEINTRESOURCEW(IDD_INTERVAL), window.hwnd, IntervalDialogProc,
                        reinterpret_cast<LPARAM>(&AppState.wordIntervalMs));
        // Restarted however the dialog closed: the next word comes a full period later.
        TalkWindow::Instance().RestartWordTimer();
        WriteSetting(SettingId::TimeSet, AppState.wordIntervalMs / 1000);
        break;
    case ID_EXIT:
        PostQuitMessage(0);
        break;
    case ID_ABOUT:
        DialogBoxParamW(AppState.instance, MAKEINTRESOURCEW(IDD_ABOUT), window.hwnd, AboutDialogProc,
                        reinterpret_cast<LPARAM>(&kShellLinkOpener));
        break;
    case ID_HOTKEYS:
        ShowHotKeyDialog(window.hwnd);
        break;
    case ID_SHOW_PROGRESS:
        ShowProgressWindow(window.hwnd);
        break;
    case ID_TOPMOST:
        window.ToggleTopmost();
        break;
    case ID_HIDE_TALK:
        SetTalkShown(!AppState.showTalk);
        break;
    case ID_HIDE_MAIN:
        SetMainShown(!AppState.showMain);
        break;
    default:
        if (!HandleSpeechCommand(commandId)) HandleStudyCommand(window.hwnd, commandId);
        break;
    }
}
