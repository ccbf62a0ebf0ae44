#pragma once
// The popup menu shared by both windows and the tray icon, and the commands it sends:
// the level, the word interval, the windows shown and on top, the dialogs, and the
// learner's commands (windows/StudyCommands.h).

#include <windows.h>

#include "windows/FloatingWindow.h"

// Shows a loaded copy of the popup menu for `window`, with the check marks of its
// state, at a screen point; returns when it has closed. window.menu and
// window.popupMenu name the menu while it shows.
void ShowPopupMenu(FloatingWindow& window, UINT flags, POINT at);

// point: WM_CONTEXTMENU's screen position, both halves -1 from the keyboard.
void ShowContextMenu(FloatingWindow& window, LPARAM point);

// The menu's commands sent to `window`; commandId is WM_COMMAND's whole first parameter.
void HandleMenuCommand(FloatingWindow& window, WPARAM commandId);
