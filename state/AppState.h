#pragma once
// The one process-wide record through which the start-up, the two windows and
// the commands share handles, options, screen geometry and the word list.
// One thread uses it, so nothing is locked.

#include <windows.h>
#include <cstdint>

#include "words/WordCursor.h"
#include "words/WordEntry.h"

enum DifficultyLevel : std::int32_t {
    Hard = 0,    // headword only
    Medium = 1,  // headword and reading
    Easy = 2,    // all three fields
};

struct ApplicationState {
    HINSTANCE instance;        // the program's module: menus, dialogs and the icon
    HWND mainHwnd;             // the character window
    HWND talkHwnd;             // the speech-bubble window
    std::int32_t showMain;     // nonzero: the character window is shown
    std::int32_t showTalk;     // nonzero: the bubble is shown
    std::int32_t difficulty;   // a DifficultyLevel; any other value draws as Medium
    std::int32_t recall;       // nonzero: each word shows its headword alone until it is revealed
    std::int32_t wordIntervalMs;
    RECT workArea;             // the desktop less the taskbar, refreshed by each window at start
    std::int32_t mainWidth;    // the character picture's size, which the bubble's default place uses
    std::int32_t mainHeight;
    WordList words;
    std::int32_t wordIndex;    // index of the entry on display
    WordCursor cursor;
};

// Zero-filled before start-up; its word list is released at process exit.
extern ApplicationState AppState;

// The next entry on display, advancing AppState's cursor and wordIndex.
WordEntry NextWord();
