#pragma once
// The system's hotkey control (msctls_hotkey32), registered from comctl32.dll loaded the
// first time a dialog needs it and kept for the rest of the run. Only the key dialog uses
// it, so the program does not import the DLL, which would load at every start.

// True once the control's window class is registered; false when the DLL or its
// set-up call is missing, and a dialog holding the control then cannot be created.
bool UseHotKeyControl();
