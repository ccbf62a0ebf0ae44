#include "windows/FloatingWindow.h"

#include "state/AppState.h"
#include "ui/ProgramFiles.h"
#include "windows/Placement.h"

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
    // The scale is capped so that the window fits the work area of its monitor,
    // however large the picture or the scale: text and picture shrink together.
    const ImageSize picture = imageHelper.GetImageSize(imageFile, kBaseDpi);
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTOPRIMARY), &monitor)) {
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &monitor.rcWork, 0);
    }
    dpi = FittingDpi(newDpi, static_cast<int>(picture.width), static_cast<int>(picture.height),
                     monitor.rcWork.right - monitor.rcWork.left, monitor.rcWork.bottom - monitor.rcWork.top);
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

bool FloatingWindow::EndDrag() {
    const bool afterDrag = dragging != 0;
    dragging = 0;
    if (GetCapture() == hwnd) ReleaseCapture();  // WM_CAPTURECHANGED then finds no drag
    GetWindowRect(hwnd, &windowRect);
    return afterDrag;
}

bool FloatingWindow::OnCaptureChanged() {
    if (!dragging) return false;
    dragging = 0;
    GetWindowRect(hwnd, &windowRect);
    return true;
}

bool FloatingWindow::MovedByDrag() const {
    return dragMoved && (windowRect.left != dragFrom.x || windowRect.top != dragFrom.y);
}

void FloatingWindow::ToggleTopmost() {
    topmost = topmost ? 0 : 1;
    SetWindowPos(hwnd, topmost ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
    WriteSetting(topmostSetting, topmost);
}
