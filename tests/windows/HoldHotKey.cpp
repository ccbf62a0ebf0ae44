// Another program holding a key that Orvela wants, for the key tests:
//   hold_hotkey MODIFIERS VIRTUAL_KEY HELD_EVENT RELEASE_EVENT
// registers the key (MOD_* flags, a virtual-key code), sets the named event HELD_EVENT,
// and keeps the key until RELEASE_EVENT is set (at most 60 s). Exit code 0, 2 when the
// key could not be registered.
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 5) return 1;
    const UINT modifiers = static_cast<UINT>(std::wcstol(argv[1], nullptr, 10));
    const UINT key = static_cast<UINT>(std::wcstol(argv[2], nullptr, 10));
    if (!RegisterHotKey(nullptr, 1, modifiers, key)) return 2;
    HANDLE held = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[3]);
    HANDLE release = OpenEventW(SYNCHRONIZE, FALSE, argv[4]);
    if (held) SetEvent(held);
    // Its WM_HOTKEY messages are taken from the queue while it waits.
    const DWORD until = GetTickCount() + 60000;
    while (release && GetTickCount() < until) {
        if (MsgWaitForMultipleObjects(1, &release, FALSE, until - GetTickCount(), QS_ALLINPUT) == WAIT_OBJECT_0) break;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    UnregisterHotKey(nullptr, 1);
    return 0;
}
