#pragma once
// The two modal dialogs opened from the popup menu. Each runs with DialogBoxParamW
// from the module's templates and the window whose menu was used as owner.

#include <windows.h>
#include <cstdint>

// IDD_INTERVAL: shows AppState.wordIntervalMs in whole seconds. OK stores the
// interval for the entered seconds (EndDialog 1); Cancel, Esc and the close box
// leave it alone (EndDialog 2).
INT_PTR CALLBACK IntervalDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// IDD_ABOUT: OK, Enter, Esc and the close box close it; the link button opens
// the web page and leaves it open.
INT_PTR CALLBACK AboutDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// The largest whole number of seconds whose milliseconds fit a signed 32-bit int.
constexpr std::int64_t kMaxIntervalSeconds = 2147483;

// Milliseconds for a number of seconds, never wrapped: more than kMaxIntervalSeconds
// gives kMaxIntervalSeconds, and anything under one second one second, since a
// shorter period would change the word faster than anyone reads it and keep the
// processor busy for nothing.
std::int32_t IntervalMsFromSeconds(std::int64_t seconds);

// The interval for a stored TimeSet. A negative value is no number of seconds at
// all (a damaged or hand-edited setting), so it gives the default interval; any
// other value reads as IntervalMsFromSeconds does.
std::int32_t IntervalMsFromStoredSeconds(std::int32_t storedSeconds);

// The seconds typed into the interval box: digits only, saturating at
// kMaxIntervalSeconds; empty or anything else reads as 0.
std::int64_t ParseIntervalSeconds(const wchar_t* text);

// How the link button opens the web page; tests replace it to see the call.
extern void (*OpenWebPage)(const wchar_t* address);
