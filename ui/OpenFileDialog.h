#pragma once
// The system's open-file dialog, from comdlg32.dll loaded the first time it is asked for
// and kept for the rest of the run. Only a menu command opens it, so the program does not
// import the DLL: loading it at start (with the common controls and the print spooler it
// brings) would delay the first word for a dialog that most runs never show.

#include <windows.h>
#include <commdlg.h>

// GetOpenFileNameW's answer: true when the user chose a file (written to
// dialog.lpstrFile), false when the dialog was cancelled or failed, or when the
// dialog's DLL cannot be loaded.
bool ShowOpenFileDialog(OPENFILENAMEW& dialog);
