#pragma once
// The two modal dialogs opened from the popup menu. Each runs with DialogBoxParamW
// from the module's templates and the window whose menu was used as owner.

#include <windows.h>
#include <cstdint>

// IDD_INTERVAL. Its parameter is the address of the word interval in milliseconds:
// the box shows it in whole seconds, and OK replaces it with the interval for the
// seconds entered (EndDialog 1); Cancel, Esc and the close box leave it alone
// (EndDialog 2).
INT_PTR CALLBACK IntervalDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// How the About dialog's link button opens its page or file: the program hands in
// kShellLinkOpener, which asks the shell; a test hands in one that records the call.
struct LinkOpener {
    bool (*openWebPage)(const wchar_t* address);  // true when a program took the address
};
extern const LinkOpener kShellLinkOpener;

// IDD_ABOUT. Its parameter is the address of a LinkOpener, kept while the dialog
// runs. OK, Enter, Esc and the close box close it; the link button opens, through
// that opener, the maker's web page (ORVELA_HOMEPAGE_URL) or, in a build without
// one, the read-me beside the program, and leaves the dialog open; when nothing
// takes the address it says so.
INT_PTR CALLBACK AboutDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
