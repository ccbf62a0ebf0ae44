#include "windows/FloatingWindow.h"

#include "app/AppState.h"
#include "settings/SettingsStore.h"
#include "windows/Placement.h"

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

void FloatingWindow::BeginDrag(LPARAM point) {
    dragging = 1;
    grabX = LOWORD(point);
    grabY = HIWORD(point);
    // Without the capture a quick movement or a release off the picture would be
    // missed, and the window would follow a cursor whose button is up.
    SetCapture(hwnd);
}

void FloatingWindow::DragMove() {
    if (!dragging) return;
    GetCursorPos(&cursorPos);
    MoveWindow(hwnd, cursorPos.x - static_cast<int>(grabX), cursorPos.y - static_cast<int>(grabY),
               width, height, FALSE);
}

void FloatingWindow::EndDrag() {
    dragging = 0;
    if (GetCapture() == hwnd) ReleaseCapture();  // WM_CAPTURECHANGED then finds no drag
    StorePosition();
}

void FloatingWindow::OnCaptureChanged() {
    if (!dragging) return;
    dragging = 0;
    StorePosition();
}

void FloatingWindow::StorePosition() {
    GetWindowRect(hwnd, &windowRect);
    if (hwnd == AppState.talkHwnd) {
        WriteSetting(SettingId::TalkPosX, windowRect.left);
        WriteSetting(SettingId::TalkPosY, windowRect.top);
    } else if (hwnd == AppState.mainHwnd) {
        WriteSetting(SettingId::MainPosX, windowRect.left);
        WriteSetting(SettingId::MainPosY, windowRect.top);
    }
}
