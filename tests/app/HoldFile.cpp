// A second program that holds a file open, as a virus scanner or an editor does,
// for the loader's tests:
//   hold_file FILE read|write SHARE HOLD_MS READY_EVENT
// opens FILE for reading or writing with share mode SHARE (a number), sets the named
// event READY_EVENT once it holds the file, keeps it HOLD_MS milliseconds and exits.
// Exit code 0, or 2 when the file could not be opened (the event is then not set).
#include <windows.h>

#include <cwchar>

int wmain(int argc, wchar_t** argv) {
    if (argc != 6) return 1;
    const DWORD access = std::wcscmp(argv[2], L"write") == 0 ? GENERIC_WRITE : GENERIC_READ;
    const DWORD share = static_cast<DWORD>(std::wcstoul(argv[3], nullptr, 10));
    const DWORD holdMs = static_cast<DWORD>(std::wcstoul(argv[4], nullptr, 10));
    HANDLE file = CreateFileW(argv[1], access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return 2;
    HANDLE ready = OpenEventW(EVENT_MODIFY_STATE, FALSE, argv[5]);
    if (ready) {
        SetEvent(ready);
        CloseHandle(ready);
    }
    Sleep(holdMs);
    CloseHandle(file);
    return 0;
}
