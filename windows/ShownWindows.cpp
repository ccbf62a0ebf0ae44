/*
 * Keeps three things in step for each window: its flag in AppState, the window itself and the
 * stored setting.
 */
#include "windows/ShownWindows.h"

#include "settings/SettingsStore.h"
#include "state/AppState.h"

#include <windows.h>

void SetTalkShown(bool shown) {
    AppState.showTalk = shown ? 1 : 0;
    ShowWindow(AppState.talkHwnd, shown ? SW_SHOW : SW_HIDE);
    WriteSetting(SettingId::ShowTalk, AppState.showTalk);
}

void SetMainShown(bool shown) {
    AppState.showMain = shown ? 1 : 0;
    ShowWindow(AppState.mainHwnd, shown ? SW_SHOW : SW_HIDE);
    WriteSetting(SettingId::ShowMain, AppState.showMain);
}

void ShowBothWindows() {
    if (!AppState.showMain) SetMainShown(true);
    if (!AppState.showTalk) SetTalkShown(true);
    for (HWND window : {AppState.talkHwnd, AppState.mainHwnd}) {
        // Raises without moving, sizing or activating, so the keyboard focus stays where it is; a
        // null handle is skipped.
        if (window) SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
}
