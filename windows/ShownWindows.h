#pragma once
// Which of the two floating windows show: each shown or hidden at once and stored
// (Show_Main, Show_Talk), alike from the menu's commands, the tray icon's click and
// the keys that work from anywhere.

// The bubble, or the character, shown or hidden, and stored so.
void SetTalkShown(bool shown);
void SetMainShown(bool shown);

// Both windows shown (a hidden one as its menu command would bring it, stored alike),
// in front of other programs' windows.
void ShowBothWindows();
