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

std::wstring ListNotice(const ListDamage& damage, const std::wstring& name) {
    const std::wstring file = L"단어장 파일(" + name + L")";
    if (damage.notText) {
        return file + L"은 글자로 된 단어장이 아닙니다 (그림이나 압축 파일 같은 파일입니다).\n"
                      L"단어를 하나도 읽지 않았습니다. 단어장 파일이 맞는지 확인해 주세요.";
    }
    if (damage.damagedLines.empty() && !damage.shiftJis) return {};
    const std::wstring first = damage.damagedLines.empty() ? std::wstring() : std::to_wstring(damage.damagedLines.front());
    if (damage.unknown) {
        return file + L"이 어떤 인코딩으로 저장되었는지 알 수 없습니다 (" + first +
               L"행부터 읽을 수 없습니다).\n잘못된 단어를 보여 주지 않도록 단어를 하나도 읽지 않았습니다.\n"
               L"메모장에서 파일을 열고 인코딩을 \"UTF-8\"로 골라 다시 저장해 주세요.";
    }
    std::wstring notice;
    if (damage.shiftJis) {
        notice = file + L"은 일본어 Windows의 인코딩(Shift-JIS)으로 저장되어 있어서 그 인코딩으로 읽었습니다.\n"
                        L"메모장에서 파일을 열고 인코딩을 \"UTF-8\"로 골라 다시 저장하면 이 안내가 나오지 않습니다.";
    }
    if (damage.damagedLines.empty()) return notice;
    if (!notice.empty()) notice += L"\n\n";
    notice += file + L"의 " + first + L"행";
    if (damage.damagedLines.size() > 1) notice += L" 등 " + std::to_wstring(damage.damagedLines.size()) + L"개 행";
    return notice + L"에 읽을 수 없는 글자가 있어서 그 행을 빼고 읽었습니다.\n그 행을 고쳐 다시 저장해 주세요.";
}

std::wstring NoWordReason(const std::wstring& subject, ListRead read, bool noticed) {
    switch (read) {
    case ListRead::Missing: return subject + L"을 찾을 수 없습니다.\n";
    case ListRead::Unreadable:
        return subject + L"을 열 수 없습니다. 다른 프로그램이 사용 중이거나 읽을 수 없는 파일입니다.\n";
    case ListRead::Read: break;
    }
    return subject + (noticed ? L"에서 단어를 읽지 못했습니다.\n" : L"에 단어가 하나도 없습니다.\n");
}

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
        if (damage) {
            *damage = {std::move(text.damagedLines), text.unknown, text.notText,
                       text.encoding == DictionaryEncoding::ShiftJis};
        }
    } catch (const std::bad_alloc&) {
        words.clear();
        words.shrink_to_fit();
        return ListRead::Unreadable;
    }
    return ListRead::Read;
}
