#include "windows/MainWindow.h"

#include "state/AppState.h"
#include "res/resource.h"
#include "settings/SettingsStore.h"
#include "state/StudyState.h"
#include "study/WordLists.h"
#include "ui/WindowDpi.h"
#include "windows/HotKeys.h"
#include "windows/Placement.h"
#include "windows/PopupMenu.h"
#include "windows/ShownWindows.h"
#include "windows/StudyCommands.h"
#include "windows/TalkDialog.h"
#include "windows/TalkWindow.h"
#include "windows/TrayIcon.h"
#include "windows/WordVoice.h"

#include <windowsx.h>

MainWindow& MainWindow::Instance() {
    static MainWindow window;  // zeroed static storage
    return window;
}

MainWindow& MainWindow::From(HWND hwnd) {
    MainWindow& window = Instance();
    if (!window.hwnd) window.Construct(hwnd);
    return window;
}

void MainWindow::Construct(HWND window) {
    // hwnd first: a message box shown below may deliver messages here while this
    // runs, and they must find the object built rather than build it again.
    hwnd = window;
    // Kept for the whole run: the character is drawn on it at every paint.
    dc = GetDC(hwnd);
    UsePicture(L"BackPic.png");
    // Not yet AppState.mainHwnd: WM_INITDIALOG records that, so a message about the
    // picture has no owner.
    imageHelper.CheckImage(AppState.mainHwnd, imageFile);
    TakeScale(WindowDpi(hwnd));
    AppState.mainWidth = width;
    AppState.mainHeight = height;
    topmostSetting = SettingId::MainTop;
    topmost = ReadSetting(topmostSetting);
    // The tray icon comes after the first word (AddTrayIconAfterFirstWord).
}

void MainWindow::AddTrayIcon() {
    tray::Add(hwnd, TrayImage(), kProgramTip);
    UpdateTrayTip();
}

void MainWindow::AddTrayIconAfterFirstWord() {
    // A message box shown while the bubble is made paints this window from its own loop:
    // the icon then waits for the bubble as well.
    if (startFinished || creatingTalk) return;
    startFinished = true;
    // The shell answers in its own time, and nobody waits for the icon before the word:
    // the bubble just made draws its first word first.
    if (IsWindow(AppState.talkHwnd)) UpdateWindow(AppState.talkHwnd);
    AddTrayIcon();
    PostMessageW(hwnd, WM_REGISTER_HOTKEYS, 0, 0);
    ReadListsAhead();
}

void MainWindow::RemoveTrayIcon() {
    tray::Remove(hwnd);
    if (trayImage) DestroyIcon(trayImage);
    trayImage = nullptr;
    trayImageSize = 0;
}

HICON MainWindow::TrayImage() {
    const int size = SmallIconSize(dpi);
    if (trayImage && size == trayImageSize) return trayImage;
    // The resource holds the sizes of 100 %, 125 % and 150 % and a 32 for 200 %; another
    // size is made by Windows from the nearest.
    const HICON loaded = static_cast<HICON>(
        LoadImageW(AppState.instance, MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    if (!loaded) return trayImage;
    if (trayImage) DestroyIcon(trayImage);
    trayImage = loaded;
    trayImageSize = size;
    return trayImage;
}

void MainWindow::SaveOnExit() {
    StopSpeaking();
    UnregisterHotKeys();
    RemoveTrayIcon();
    StoreListPlace();
}

void MainWindow::PlaceAtStart() {
    ShowWindow(hwnd, SW_HIDE);
    // A tool window has no taskbar button; the tray icon is the way back in.
    SetWindowLongW(hwnd, GWL_EXSTYLE, WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_ACCEPTFILES);
    // Shown once, by PlaceLayered, already layered and in its place: shown here, it would
    // stand for a moment as a grey box at the template's place, and under Wine a window
    // shown plain and then made layered is drawn on a second surface.
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &AppState.workArea, 0);
    const POINT fallback = DefaultPosition();
    // The character moves only sideways, so it stands on the bottom edge whatever
    // top edge was stored (one from a smaller screen, or 0 by some other tool).
    UseStoredPosition(ReadSetting(SettingId::MainPosX, fallback.x), StandingTop(), fallback);
    PlaceLayered();
}

POINT MainWindow::DefaultPosition() const {
    return {KeepTopLeftInside({AppState.workArea.right - width, 0}, AppState.workArea).x, StandingTop()};
}

std::int32_t MainWindow::StandingTop() const {
    return KeepTopLeftInside({0, AppState.workArea.bottom - height}, AppState.workArea).y;
}

void MainWindow::FollowWorkArea() {
    // A character in its corner keeps to it, one the user put elsewhere stays there
    // while it is within reach; either way it stands on the bottom edge. The bubble
    // stays beside it, unless the user put the bubble elsewhere: then it stays there
    // while it is within reach.
    RECT main{}, talkRect{};
    GetWindowRect(hwnd, &main);
    const POINT mainDefault = DefaultPosition();
    TalkWindow& talk = TalkWindow::Instance();
    const bool hasTalk = talk.hwnd && IsWindow(talk.hwnd);
    if (hasTalk) GetWindowRect(talk.hwnd, &talkRect);
    const bool mainAtDefault = main.left == mainDefault.x && main.top == mainDefault.y;

    SystemParametersInfoW(SPI_GETWORKAREA, 0, &AppState.workArea, 0);
    const POINT newMainDefault = DefaultPosition();
    MoveWithinReach(mainAtDefault ? newMainDefault : POINT{main.left, StandingTop()}, newMainDefault);
    if (hasTalk) {
        const POINT beside = talk.DefaultPosition();
        talk.MoveWithinReach(talk.placed ? POINT{talkRect.left, talkRect.top} : beside, beside);
    }
}

void MainWindow::OnDpiChanged(int newDpi, const RECT& suggested) {
    RECT main{};
    GetWindowRect(hwnd, &main);
    const POINT mainDefault = DefaultPosition();
    const bool mainAtDefault = main.left == mainDefault.x && main.top == mainDefault.y;

    TakeScale(newDpi);
    AppState.mainWidth = width;
    AppState.mainHeight = height;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromRect(&suggested, MONITOR_DEFAULTTONEAREST), &monitor)) {
        monitor.rcWork = AppState.workArea;
    }
    const POINT newDefault = DefaultPosition();
    PlaceScaled(mainAtDefault ? newDefault : POINT{suggested.left, monitor.rcWork.bottom - height}, newDefault);
    TalkWindow::Instance().KeepBesideCharacter();
    // The tray's picture at the new scale's size; the shell already has the old one.
    const HICON previous = trayImage;
    const HICON now = TrayImage();
    if (now != previous) tray::SetPicture(hwnd, now);
}

void MainWindow::Paint() {
    ShowWindow(AppState.mainHwnd, AppState.showMain ? SW_SHOW : SW_HIDE);
    imageHelper.PaintImage(dc, imageFile, dpi);
}

void MainWindow::OnLeftRelease() {
    EndDrag();
    StorePlace();
}

void MainWindow::OnCaptureLost() {
    if (OnCaptureChanged()) StorePlace();
}

void MainWindow::StorePlace() {
    WriteSetting(SettingId::MainPosX, windowRect.left);
    WriteSetting(SettingId::MainPosY, windowRect.top);
    TalkWindow& talk = TalkWindow::Instance();
    if (!talk.placed && talk.hwnd && IsWindow(talk.hwnd)) talk.StorePlace();
}

void MainWindow::EnsureTalkWindow() {
    if (creatingTalk || IsWindow(AppState.talkHwnd)) return;
    creatingTalk = true;
    AppState.talkHwnd =
        CreateDialogParamW(AppState.instance, MAKEINTRESOURCEW(IDD_TALK), hwnd, TalkDialogProc, 0);
    creatingTalk = false;
}

void MainWindow::DragAlongBottom(LPARAM point) {
    NoteDragDistance(point);
    if (!dragging || !dragMoved) return;
    GetCursorPos(&cursorPos);
    MoveWindow(hwnd, cursorPos.x - static_cast<int>(grabX), StandingTop(), width, height, TRUE);
    TalkWindow::Instance().KeepBesideCharacter();
}

void MainWindow::OnTrayNotify(LPARAM mouseMessage) {
    switch (mouseMessage) {
    case WM_LBUTTONDOWN:
        if (IsIconic(hwnd)) ShowWindow(hwnd, SW_RESTORE);
        ShowBothWindows();
        SetForegroundWindow(hwnd);
        break;
    case WM_RBUTTONDOWN:
        ShowTrayMenu();
        break;
    default:
        break;
    }
}

void MainWindow::ShowTrayMenu() {
    GetCursorPos(&cursorPos);
    // The tray menu only closes on a click elsewhere when its owner is the
    // foreground window; the second call lets the shell see the menu has closed.
    SetForegroundWindow(hwnd);
    // The same check marks as the character's own menu: with both windows hidden,
    // which is when the tray menu is needed, it must not say they are shown.
    ShowPopupMenu(*this, TPM_RIGHTBUTTON, cursorPos);
    SetForegroundWindow(hwnd);
}

INT_PTR CALLBACK MainDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    static const UINT taskbarCreated = RegisterWindowMessageW(L"TaskbarCreated");
    MainWindow& window = MainWindow::From(hwnd);
    switch (message) {
    case WM_INITDIALOG:
        AppState.mainHwnd = hwnd;
        window.PlaceAtStart();
        break;
    case WM_PAINT:
        window.Paint();
        window.EnsureTalkWindow();
        window.AddTrayIconAfterFirstWord();
        break;
    case WM_CONTEXTMENU:
        ShowContextMenu(window, lParam);
        break;
    case WM_COMMAND:
        HandleMenuCommand(window, wParam);
        break;
    case WM_MOUSEMOVE:
        window.DragAlongBottom(lParam);
        break;
    case WM_LBUTTONDOWN:
        window.BeginDrag(lParam);
        break;
    case WM_LBUTTONUP:
        window.OnLeftRelease();
        break;
    case WM_CAPTURECHANGED:
        window.OnCaptureLost();
        break;
    case WM_MOUSEWHEEL:
        // The wheel reaches the window with the focus; over the bubble it is the bubble's.
        if (AppState.talkHwnd) {
            POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
            RECT bubble{};
            GetWindowRect(AppState.talkHwnd, &bubble);
            if (PtInRect(&bubble, at)) TalkWindow::Instance().OnWheel(wParam);
        }
        break;
    case WM_TRAY_NOTIFY:
        window.OnTrayNotify(lParam);
        break;
    case WM_REGISTER_HOTKEYS:
        RegisterHotKeys(hwnd);
        break;
    case WM_HOTKEY:
        OnHotKey(wParam);
        break;
    case WM_DISPLAYCHANGE:
        window.FollowWorkArea();
        break;
    case WM_SETTINGCHANGE:
        if (wParam == SPI_SETWORKAREA) window.FollowWorkArea();
        break;
    case WM_DPICHANGED:
        window.OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        // Handled: the dialog manager would otherwise resize the window from its template.
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 0);
        return TRUE;
    case WM_ENDSESSION:
        // Most users shut the computer down rather than choose "exit": the next
        // run must still resume at the next word.
        if (wParam) window.SaveOnExit();
        break;
    case WM_DESTROY:
        window.SaveOnExit();
        break;
    default:
        // Explorer restarted: with both windows hidden the icon is the only way back.
        if (message == taskbarCreated && taskbarCreated != 0) window.AddTrayIcon();
        break;
    }
    // Default dialog processing always runs as well (it validates after WM_PAINT).
    return FALSE;
}
