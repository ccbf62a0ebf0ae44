#pragma once
// The speech bubble's dialog procedure: its messages turned into calls on the bubble
// (windows/TalkWindow.h), its menu and the learner's commands. It stands above them
// because those commands in turn act on the bubble.

#include <windows.h>

INT_PTR CALLBACK TalkDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
