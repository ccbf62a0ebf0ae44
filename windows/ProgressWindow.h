#pragma once
// 학습 현황 (IDD_PROGRESS): how far the learner has come in the list in use, and in any
// other list with marks one choice away: known of all, learned for good, in relearning,
// due today and in the next seven days, the days in a row, and two bar charts drawn at
// the window's own scale: the reviews due on each of the next 14 days, and the words
// graded on each of the last 30 (알아요 and 모르겠어요 stacked). While it is open it
// follows the list in use (a key that grades, the bubble moving on). Esc, 닫기 and the
// close box end it.

#include <windows.h>

#include <string>
#include <vector>

#include "study/Progress.h"

// Runs the window modally over `owner`.
void ShowProgressWindow(HWND owner);

// "학습 현황", before "단축키...".
void AddProgressItem(HMENU popup);

// After a change of the list in use: the open window shows it again. Nothing when it is closed.
void FollowProgress();

// The colours of the bars: the reviews due, and the gradings 알아요 and 모르겠어요.
constexpr COLORREF kDueBarColour = RGB(52, 110, 200);
constexpr COLORREF kKnownBarColour = RGB(40, 150, 70);
constexpr COLORREF kUnknownBarColour = RGB(235, 130, 20);

// What the window shows, for the tests to read.
struct ProgressView {
    HWND hwnd;                            // null while it is closed
    std::vector<std::wstring> lists;      // the choices' names: the list in use first
    int chosen;                           // the one shown
    ListProgress progress;
    bool restarted;                       // the past was unreadable and starts afresh
};
const ProgressView& ShownProgress();

INT_PTR CALLBACK ProgressDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
