// A second copy of the program's mark store, for the study tests: marks words
// the way the program does, at the same time as the test's own process.
//   mark_words LIST PREFIX COUNT START_EVENT
// waits for the named event, then stores a first-step mark for the words
// PREFIX0..PREFIX<COUNT-1> (reading "r") of LIST. Exit code 0, 2 when a write failed.
#include <windows.h>

#include <cwchar>
#include <string>

#include "settings/StudyStore.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 5) return 1;
    const std::wstring list = argv[1];
    const std::wstring prefix = argv[2];
    const int count = static_cast<int>(std::wcstol(argv[3], nullptr, 10));
    HANDLE start = OpenEventW(SYNCHRONIZE, FALSE, argv[4]);
    if (start) {
        WaitForSingleObject(start, 10000);
        CloseHandle(start);
    }
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        const std::wstring word = prefix + std::to_wstring(i) + L"\tr";
        if (!WriteStoredMark(list, std::u16string(word.begin(), word.end()), StoredMark{1, 20000})) ++failed;
    }
    return failed ? 2 : 0;
}
