#include "lists/ReadWordList.h"

#include "codepage/SystemCodePage.h"
#include "ui/ProgramFiles.h"
#include "win32/FileHandle.h"
#include "words/DictionaryEncoding.h"
#include "words/DictionaryParser.h"

#include <windows.h>

#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace {

// How long a list that another program holds without sharing is tried again, and
// how often. Such a hold (an editor saving the file) usually ends within moments.
constexpr ULONGLONG kInUseRetryMs = 2000;
constexpr DWORD kInUseRetryStepMs = 100;

// Opens the list for reading while letting others read it too: a virus scanner at
// log-on or an editor that keeps the file open must not stop the program. A writer
// still keeps it out (no FILE_SHARE_WRITE), so a half-saved list is never read.
// It runs at start-up before any window exists, and when the learner chooses a list;
// building a menu never reads a list (lists/ListFacts.h), so no menu waits here.
HANDLE OpenWordList(const wchar_t* fileName) {
    const std::wstring path = FindProgramFile(fileName);
    const ULONGLONG giveUpAt = GetTickCount64() + kInUseRetryMs;
    for (;;) {
        HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_SHARING_VIOLATION ||
            GetTickCount64() >= giveUpAt) {
            return file;
        }
        Sleep(kInUseRetryStepMs);
    }
}

}  // namespace

ListRead ReadWordList(const wchar_t* fileName, WordList& words, ListDamage* damage) {
    FileHandle file(OpenWordList(fileName));
    if (!file.valid()) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ListRead::Missing
                                                                              : ListRead::Unreadable;
    }

    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return ListRead::Unreadable;
    // One ReadFile reads at most 4 GiB - 1 bytes; a file past that is one we cannot read.
    if (size.QuadPart > 0xFFFFFFFEll) return ListRead::Unreadable;
    const DWORD bytes = static_cast<DWORD>(size.QuadPart);

    std::unique_ptr<char[]> content(new (std::nothrow) char[bytes + 1]);
    if (!content) return ListRead::Unreadable;

    DWORD read = 0;
    if (!ReadFile(file.get(), content.get(), bytes, &read, nullptr) || read != bytes) {
        return ListRead::Unreadable;
    }

    // The file's bytes are let go once decoded, and the decoded text once parsed.
    try {
        DictionaryText text = DecodeDictionary(std::string_view(content.get(), bytes), SystemCodePage());
        content.reset();
        words = ParseDictionary(text.units);
        if (damage) *damage = {std::move(text.damagedLines), text.unknown};
    } catch (const std::bad_alloc&) {
        words.clear();
        words.shrink_to_fit();
        return ListRead::Unreadable;
    }
    return ListRead::Read;
}
