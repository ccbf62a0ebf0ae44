/*
 * Routes the bubble's messages to its TalkWindow, and menu commands and follow-ups of a word
 * change to their own functions. FALSE leaves a message to the dialog manager's default handling,
 * TRUE ends it here; a result the sender reads has to go through DWLP_MSGRESULT before TRUE is
 * returned.
 */
#include "windows/TalkDialog.h"

#include "state/AppState.h"
#include "windows/PopupMenu.h"
#include "windows/StudyCommands.h"
#include "windows/TalkWindow.h"

INT_PTR CALLBACK TalkDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TalkWindow& window = TalkWindow::From(hwnd);
    switch (message) {
    case WM_INITDIALOG:
        AppState.talkHwnd = hwnd;
        window.PlaceAtStart();
        break;
    case WM_TIMER:
        window.OnTimer(wParam);
        // Comes after OnTimer, so that it sees the word the timer may have moved on to.
        FollowWordChange();
        break;
    case WM_PAINT:
        window.Paint();
        break;
    case WM_DESTROY:
        window.StopWordTimer();
        break;
    case WM_ERASEBKGND:
        // A word change repaints the text area: the picture drawn over it hides whatever
        // the background brush would put there first, so that fill is left out.
        if (window.PictureCoversWindow()) {
            // Nonzero tells Windows the background needs no more erasing.
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 1);
            return TRUE;
        }
        break;
    case WM_DPICHANGED:
        window.OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 0);  // handled: not resized from the template
        return TRUE;
    case WM_CONTEXTMENU:
        ShowContextMenu(window, lParam);
        break;
    case WM_COMMAND:
        HandleMenuCommand(window, wParam);
        break;
    case WM_LBUTTONDOWN:
        window.BeginDrag(lParam);
        break;
    case WM_MOUSEMOVE:
        window.OnMouseMove(lParam);
        break;
    case WM_MOUSELEAVE:
        window.OnMouseLeave();
        break;
    case WM_MOUSEWHEEL:
        window.OnWheel(wParam);
        break;
    case WM_LBUTTONDBLCLK:
        window.OnDoubleClick(lParam);
        break;
    case WM_LBUTTONUP:
        // A grading waits for the button's release: OnLeftRelease says whether this one counts,
        // and WM_LBUTTONDBLCLK alone marks nothing here.
        if (window.OnLeftRelease()) MarkShownWord();
        break;
    case WM_CAPTURECHANGED:
        window.OnCaptureLost();
        break;
    default:
        break;
    }
    return FALSE;
}
