#pragma once
// The few COM functions the voices need, taken from ole32.dll in the system folder
// the first time speech is asked for: a run that never speaks never loads COM.

#include <windows.h>

struct ComFunctions {
    HRESULT(WINAPI* initializeEx)(LPVOID reserved, DWORD apartment);
    void(WINAPI* uninitialize)();
    HRESULT(WINAPI* createInstance)(REFCLSID clsid, LPUNKNOWN outer, DWORD context, REFIID iid, LPVOID* object);
    void(WINAPI* taskMemFree)(LPVOID memory);
};

// The functions, or null when ole32.dll or one of them cannot be loaded. Loaded once
// and kept for the run.
const ComFunctions* Com();
