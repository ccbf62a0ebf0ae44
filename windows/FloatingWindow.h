#pragma once
// What the character window and the speech bubble share: a borderless dialog that
// shows one picture at its natural size times the display's scale, see-through where the picture is pure
// green, dragged with the left button. Each window stores its own place when a drag ends.

#include <windows.h>
#include <cstdint>
#include <string>

#include "settings/SettingsStore.h"
#include "ui/ImageHelper.h"

// Pixels of exactly this colour are not shown, and clicks on them reach what lies beneath.
constexpr COLORREF KEY_COLOUR = RGB(0, 255, 0);

class FloatingWindow {
public:
    // Makes the window layered with the colour key, moves and sizes it to
    // windowRect.left/top and width x height, shows it and gives it the focus.
    void PlaceLayered();

    // point: WM_LBUTTONDOWN's client position. Captures the mouse so the release
    // comes back here wherever the cursor is.
    void BeginDrag(LPARAM point);
    // The free drag step, once the press has become a drag: the press point stays
    // under the cursor.
    void DragMove();
    // point: WM_MOUSEMOVE's client position while the button is down. A press is a
    // click until the pointer goes further from it than the system's drag distance
    // (SM_CXDRAG, SM_CYDRAG); from then on it is a drag (dragMoved). Only a drag
    // moves the window, so a click never moves or places it, and a double click
    // is one that never became a drag.
    void NoteDragDistance(LPARAM point);
    // On every left-button release: ends a drag, and windowRect := where the window
    // stands now. True when a press on this window began what ends here (the window
    // then stores its place).
    bool EndDrag();
    // WM_CAPTURECHANGED: another window took the mouse, so the drag is over. True when
    // a drag was on (windowRect is then where the window stands), as EndDrag.
    bool OnCaptureChanged();
    // Whether the press that EndDrag ended moved the window: it became a drag and the
    // window stands elsewhere than where the press found it.
    bool MovedByDrag() const;

    // The menu's "항상 위" command: the window in or out of the top-most band, stored
    // under topmostSetting.
    void ToggleTopmost();

    // After the display or the work area changed: moves the window to `wanted`, or
    // to `fallback` by the same rule, without storing the position (only the
    // user's drags are stored).
    void MoveWithinReach(POINT wanted, POINT fallback);

    // WM_DPICHANGED, or the first message: the window is drawn at `newDpi` from now
    // on, or at the largest scale below it at which the picture fits the work
    // area of the window's monitor; width and height become the picture's size at
    // that scale. The caller moves and sizes the window.
    void TakeScale(int newDpi);

    HWND hwnd;
    const wchar_t* imageFile;
    ImageHelper imageHelper;
    std::int32_t width;   // the picture's size at dpi: the window's size
    std::int32_t height;
    int dpi;              // the display scale the window is drawn at, 96 = 100 %
    RECT windowRect;
    std::int32_t topmost;
    SettingId topmostSetting;  // where this window's topmost is stored
    std::int32_t dragging;
    POINT cursorPos;
    std::uint32_t grabX;
    std::uint32_t grabY;
    POINT dragFrom;   // the window's top-left corner at the press that began the drag
    POINT pressCursor;   // where the drag's press was, on the screen
    bool dragMoved;      // the drag went further than a click may wander
    HMENU menu;       // only while a popup menu is shown (windows/PopupMenu.h)
    HMENU popupMenu;
    // Where the picture was found; imageFile points here. A program whose own path is
    // longer than MAX_PATH does not start, so the picture beside it fits.
    wchar_t imagePath[MAX_PATH];

    // The name the picture `name` is used by (UsePicture), so that start-up can have
    // it decoded before the window asks for it.
    static std::wstring PictureFile(const wchar_t* name);

protected:
    FloatingWindow() = default;  // lives in zeroed static storage until its first message

    // imageFile := the picture `name`, from the working folder or else from the
    // program's own folder (see FindProgramFile).
    void UsePicture(const wchar_t* name);

    // windowRect.left/top := the stored position, or the fallback when too little
    // of the window would be on any monitor's work area to see and grab it.
    void UseStoredPosition(std::int32_t storedX, std::int32_t storedY, POINT fallback);
    // After TakeScale: the window at the usable one of `wanted` and `fallback`,
    // at its new size, drawn again whole.
    void PlaceScaled(POINT wanted, POINT fallback);
};
