#include "windows/FloatingWindow.h"

#include "res/resource.h"
#include "settings/SettingsStore.h"
#include "state/AppState.h"
#include "ui/Dialogs.h"
#include "ui/ProgramFiles.h"
#include "windows/Placement.h"
#include "windows/ScopedHandles.h"
#include "windows/StudyCommands.h"
#include "windows/TalkWindow.h"

#include <windowsx.h>

#include <string>
#include <cstdlib>

void FloatingWindow::PlaceLayered() {
    SetWindowLongW(hwnd, GWL_EXSTYLE, GetWindowLongW(hwnd, GWL_EXSTYLE) | WS_EX_LAYERED);
    SetLayeredWindowAttributes(hwnd, KEY_COLOUR, 0, LWA_COLORKEY);
    SetWindowPos(hwnd, nullptr, windowRect.left, windowRect.top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Both templates start the window top-most; a stored "not on top" is applied
    // here so the window's place in the z-order and its menu's check mark agree.
    if (!topmost) {
        SetWindowPos(hwnd, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    ShowWindow(hwnd, SW_RESTORE);
    SetFocus(hwnd);
}

std::wstring FloatingWindow::PictureFile(const wchar_t* name) {
    const std::wstring found = FindProgramFile(name);
    return found.size() < MAX_PATH ? found : std::wstring(name);
}

void FloatingWindow::UsePicture(const wchar_t* name) {
    const std::wstring file = PictureFile(name);
    file.copy(imagePath, file.size());
    imagePath[file.size()] = L'\0';
    imageFile = imagePath;
}

void FloatingWindow::UseStoredPosition(std::int32_t storedX, std::int32_t storedY, POINT fallback) {
    // A monitor removed or a resolution lowered since the last run must not strand
    // the window where nobody can reach it: a see-through corner on screen is not
    // enough to find, drag or right-click it.
    const POINT place = ChoosePosition({storedX, storedY}, {width, height}, fallback,
                                       MonitorWorkAreas(AppState.workArea));
    windowRect.left = place.x;
    windowRect.top = place.y;
}

void FloatingWindow::MoveWithinReach(POINT wanted, POINT fallback) {
    UseStoredPosition(wanted.x, wanted.y, fallback);
    SetWindowPos(hwnd, nullptr, windowRect.left, windowRect.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void FloatingWindow::TakeScale(int newDpi) {
    dpi = newDpi > 0 ? newDpi : kBaseDpi;
    const ImageSize size = imageHelper.GetImageSize(imageFile, dpi);
    width = static_cast<std::int32_t>(size.width);
    height = static_cast<std::int32_t>(size.height);
}

void FloatingWindow::PlaceScaled(POINT wanted, POINT fallback) {
    UseStoredPosition(wanted.x, wanted.y, fallback);
    SetWindowPos(hwnd, nullptr, windowRect.left, windowRect.top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void FloatingWindow::BeginDrag(LPARAM point) {
    dragging = 1;
    grabX = LOWORD(point);
    grabY = HIWORD(point);
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    dragFrom = {rect.left, rect.top};
    dragMoved = false;
    pressCursor = {GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    ClientToScreen(hwnd, &pressCursor);
    // Without the capture a quick movement or a release off the picture would be
    // missed, and the window would follow a cursor whose button is up.
    SetCapture(hwnd);
}

void FloatingWindow::DragMove() {
    if (!dragging || !dragMoved) return;
    GetCursorPos(&cursorPos);
    MoveWindow(hwnd, cursorPos.x - static_cast<int>(grabX), cursorPos.y - static_cast<int>(grabY),
               width, height, FALSE);
}

void FloatingWindow::NoteDragDistance(LPARAM point) {
    if (!dragging) return;
    // Where the message saw the pointer, before this step moves the window; the
    // system's own threshold tells a click from a drag. (GetCursorPos, which the
    // window follows, may still report an earlier place under Wine.)
    POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    ClientToScreen(hwnd, &at);
    if (std::abs(at.x - pressCursor.x) > GetSystemMetrics(SM_CXDRAG) ||
        std::abs(at.y - pressCursor.y) > GetSystemMetrics(SM_CYDRAG)) {
        dragMoved = true;
    }
}

void FloatingWindow::EndDrag() {
    const bool afterDrag = dragging != 0;
    dragging = 0;
    if (GetCapture() == hwnd) ReleaseCapture();  // WM_CAPTURECHANGED then finds no drag
    StorePosition(afterDrag);
}

void FloatingWindow::OnCaptureChanged() {
    if (!dragging) return;
    dragging = 0;
    StorePosition(true);
}

void FloatingWindow::StorePosition(bool afterDrag) {
    GetWindowRect(hwnd, &windowRect);
    TalkWindow& talk = TalkWindow::Instance();
    if (hwnd == AppState.talkHwnd) {
        // Moved by the user: from now on it stays where they put it. A click (which
        // moves nothing, see NoteDragDistance), or a drag that ends where it began,
        // changes nothing about that.
        if (afterDrag && dragMoved && (windowRect.left != dragFrom.x || windowRect.top != dragFrom.y)) {
            talk.placed = 1;
        }
        talk.StorePlace();
    } else if (hwnd == AppState.mainHwnd) {
        WriteSetting(SettingId::MainPosX, windowRect.left);
        WriteSetting(SettingId::MainPosY, windowRect.top);
        // A bubble that came along is stored where it now stands, so the stored
        // position always says where the bubble was.
        if (!talk.placed && talk.hwnd && IsWindow(talk.hwnd)) talk.StorePlace();
    }
}

// The popup menu shared by both windows and the tray icon, and the commands it sends.

void FloatingWindow::TrackMenu(UINT flags, POINT at) {
    // A fresh copy per showing: the check marks are set from the state of this moment.
    LoadedMenu loaded(AppState.instance, IDR_POPUP_MENU);
    menu = loaded.get();
    popupMenu = GetSubMenu(menu, 0);
    static constexpr UINT kLevelItems[] = {ID_LEVEL_HARD, ID_LEVEL_MEDIUM, ID_LEVEL_EASY};
    if (AppState.difficulty >= Hard && AppState.difficulty <= Easy) {
        CheckMenuItem(popupMenu, kLevelItems[AppState.difficulty], MF_BYCOMMAND | MF_CHECKED);
    }
    if (topmost) CheckMenuItem(popupMenu, ID_TOPMOST, MF_BYCOMMAND | MF_CHECKED);
    if (!AppState.showTalk) CheckMenuItem(popupMenu, ID_HIDE_TALK, MF_BYCOMMAND | MF_CHECKED);
    if (!AppState.showMain) CheckMenuItem(popupMenu, ID_HIDE_MAIN, MF_BYCOMMAND | MF_CHECKED);
    AddStudyItems(popupMenu);
    TrackPopupMenu(popupMenu, flags, at.x, at.y, 0, hwnd, nullptr);
    menu = nullptr;
    popupMenu = nullptr;
}

void FloatingWindow::ShowContextMenu(LPARAM point) {
    // Signed halves: a monitor left of or above the primary one has negative coordinates.
    POINT at{GET_X_LPARAM(point), GET_Y_LPARAM(point)};
    if (at.x == -1 && at.y == -1) {
        // Shift+F10 or the menu key: no click point, so open at the window's corner.
        RECT rect{};
        GetWindowRect(hwnd, &rect);
        at = {rect.left, rect.top};
    }
    TrackMenu(TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, at);
}

void FloatingWindow::HandleCommand(WPARAM commandId) {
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
        DialogBoxParamW(AppState.instance, MAKEINTRESOURCEW(IDD_INTERVAL), hwnd, IntervalDialogProc,
                        reinterpret_cast<LPARAM>(&AppState.wordIntervalMs));
        // Restarted however the dialog closed: the next word comes a full period later.
        KillTimer(AppState.talkHwnd, WORD_TIMER_ID);
        SetTimer(AppState.talkHwnd, WORD_TIMER_ID, static_cast<UINT>(AppState.wordIntervalMs), nullptr);
        WriteSetting(SettingId::TimeSet, AppState.wordIntervalMs / 1000);
        break;
    case ID_EXIT:
        PostQuitMessage(0);
        break;
    case ID_ABOUT:
        DialogBoxParamW(AppState.instance, MAKEINTRESOURCEW(IDD_ABOUT), hwnd, AboutDialogProc, 0);
        break;
    case ID_TOPMOST:
        topmost = topmost ? 0 : 1;
        SetWindowPos(hwnd, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
        if (hwnd == AppState.talkHwnd) {
            WriteSetting(SettingId::TalkTop, topmost);
        } else if (hwnd == AppState.mainHwnd) {
            WriteSetting(SettingId::MainTop, topmost);
        }
        break;
    case ID_HIDE_TALK:
        AppState.showTalk = AppState.showTalk ? 0 : 1;
        ShowWindow(AppState.talkHwnd, AppState.showTalk ? SW_SHOW : SW_HIDE);
        WriteSetting(SettingId::ShowTalk, AppState.showTalk);
        break;
    case ID_HIDE_MAIN:
        AppState.showMain = AppState.showMain ? 0 : 1;
        ShowWindow(AppState.mainHwnd, AppState.showMain ? SW_SHOW : SW_HIDE);
        WriteSetting(SettingId::ShowMain, AppState.showMain);
        break;
    default:
        HandleStudyCommand(hwnd, commandId);
        break;
    }
}
