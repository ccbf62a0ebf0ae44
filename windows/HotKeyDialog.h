#pragma once
// The key dialog (IDD_HOTKEYS): per action whether its key is on, the key in the
// system's hotkey control, and whether it works or another program holds it. Each
// change is stored and registered at once; 닫기, Esc and the close box end it.

#include <windows.h>

// Runs the dialog modally over `owner`. No key acts while it is open: the learner is
// choosing keys, not using them. (A key registered already never reaches its controls,
// so no two actions get one key.)
void ShowHotKeyDialog(HWND owner);

// "단축키...", before the separator above "이 프로그램은?".
void AddHotKeyItem(HMENU popup);

INT_PTR CALLBACK HotKeyDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
