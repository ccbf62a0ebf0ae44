#pragma once
// The character window: BackPic.png standing on the bottom edge of the work area.
// Its modal loop is the program's message loop; it owns the tray icon, creates the
// speech bubble at its first paint (and the tray icon once the bubble's first word is
// drawn) and stores the word on display when it goes.

#include <windows.h>

#include "windows/FloatingWindow.h"
#include "windows/TrayIcon.h"

class MainWindow : public FloatingWindow {
public:
    // The one object, built from the handle of the first message that reaches
    // MainDialogProc and kept until the process ends.
    static MainWindow& From(HWND hwnd);
    // The object as it stands (hwnd is null until the first message).
    static MainWindow& Instance();

    void PlaceAtStart();
    // Bottom-right corner of the work area, as far as the picture's size lets it.
    POINT DefaultPosition() const;
    // The top edge of a character standing on the work area's bottom edge (on its
    // top edge if the picture is taller than the work area).
    std::int32_t StandingTop() const;
    // WM_DISPLAYCHANGE, or the work area changed (a taskbar moved or resized): both
    // windows are put back within reach, and the character onto the work area's
    // new bottom edge.
    void FollowWorkArea();
    // WM_DPICHANGED: the character at the new scale, standing on the bottom edge of
    // the work area of the monitor `suggested` (the system's new rectangle for it)
    // lies on, or in its corner if it stood there; a bubble in its default place
    // follows it.
    void OnDpiChanged(int newDpi, const RECT& suggested);
    void Paint();
    // Creates the bubble unless it exists or is being created (see creatingTalk).
    void EnsureTalkWindow();
    // WM_LBUTTONUP and WM_CAPTURECHANGED: a drag ends, and the character's place is
    // stored (on a release, also after a click).
    void OnLeftRelease();
    void OnCaptureLost();
    // Main_Pos_X and Main_Pos_Y for where the character stands (windowRect); a bubble
    // that came along is stored where it now stands, so that the stored position
    // always says where the bubble was.
    void StorePlace();
    // The drag step of this window (point: WM_MOUSEMOVE's client position): once the
    // press has become a drag, it follows the cursor sideways only.
    void DragAlongBottom(LPARAM point);
    void OnTrayNotify(LPARAM mouseMessage);
    void ShowTrayMenu();
    void AddTrayIcon();
    // At the first paint, once the bubble exists: the bubble's first word drawn, then
    // the tray icon added. Nothing at any later paint.
    void AddTrayIconAfterFirstWord();
    void RemoveTrayIcon();
    // The tray's picture at the small-icon size of the window's scale: loaded when that
    // size changes, the one it replaces destroyed (the shell keeps a copy of its own).
    HICON TrayImage();
    // The end of the run, at WM_DESTROY or when Windows ends the session.
    void SaveOnExit();

    HDC dc;               // the window's own, kept for the whole run: the character is drawn on it at every paint
    HICON trayImage;      // the tray icon's picture, at trayImageSize pixels
    int trayImageSize;
    bool startFinished;  // the first paint has drawn the first word and added the tray icon
    // Set while the bubble is being created: its construction may show a message box,
    // whose loop paints this window again before the bubble's handle is known.
    bool creatingTalk;

private:
    MainWindow() = default;
    void Construct(HWND window);
};

INT_PTR CALLBACK MainDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
