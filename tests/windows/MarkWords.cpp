// A second copy of the program's mark store, for the study tests: marks words
// the way the program does, at the same time as the test's own process.
//   mark_words LIST PREFIX COUNT START_EVENT BUCKET
// waits for the named event, then stores a first-step mark for COUNT words
// PREFIX<n> (reading "r") of LIST that all fall in bucket BUCKET, so that every
// marking of every copy changes the same stored value. Exit code 0, 2 when a
// write failed.
#include <windows.h>

#include <cwchar>
#include <string>

#include "settings/StudyStore.h"
#include "study/MarkBuckets.h"

int wmain(int argc, wchar_t** argv) {
    if (argc != 6) return 1;
    const std::wstring list = argv[1];
    const std::wstring prefix = argv[2];
    const int count = static_cast<int>(std::wcstol(argv[3], nullptr, 10));
    const auto bucket = static_cast<std::uint32_t>(std::wcstol(argv[5], nullptr, 10));
    HANDLE start = OpenEventW(SYNCHRONIZE, FALSE, argv[4]);
    if (start) {
        WaitForSingleObject(start, 10000);
        CloseHandle(start);
    }
    int failed = 0;
    for (int n = 0, written = 0; written < count; ++n) {
        const std::wstring word = prefix + std::to_wstring(n);
        const std::u16string hanja(word.begin(), word.end());
        if (MarkBucketOf(hanja, u"r") != bucket) continue;
        if (!WriteStoredMark(list, hanja + u"\tr", StoredMark{1, 20000})) ++failed;
        ++written;
    }
    return failed ? 2 : 0;
}
