#include "app/LoadDictionary.h"

#include "codepage/SystemCodePage.h"
#include "settings/SettingsStore.h"
#include "state/AppState.h"
#include "ui/ProgramFiles.h"
#include "win32/FileHandle.h"
#include "words/DictionaryEncoding.h"
#include "words/DictionaryParser.h"

#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace {

constexpr wchar_t kDictionaryFile[] = L"jap_dic_uni.txt";

// How long a list that another program holds without sharing is tried again, and
// how often. Such a hold (an editor saving the file) usually ends within moments.
constexpr ULONGLONG kInUseRetryMs = 2000;
constexpr DWORD kInUseRetryStepMs = 100;

// Opens the list for reading while letting others read it too: a virus scanner at
// log-on or an editor that keeps the file open must not stop the program. A writer
// still keeps it out (no FILE_SHARE_WRITE), so a half-saved list is never read.
// Runs at start-up before any window exists, so the waits leave nothing unpainted.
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

// Said once, before any window shows, about a list read only in part; empty
// when the whole list was read.
std::wstring DamageNotice(const DictionaryText& text) {
    if (text.damagedLines.empty()) return {};
    const std::wstring first = std::to_wstring(text.damagedLines.front());
    if (text.unknown) {
        return L"단어장 파일(jap_dic_uni.txt)이 어떤 인코딩으로 저장되었는지 알 수 없습니다 (" + first +
               L"행부터 읽을 수 없습니다).\n잘못된 단어를 보여 주지 않도록 단어를 하나도 읽지 않았습니다.\n"
               L"메모장에서 파일을 열고 인코딩을 \"UTF-8\"로 골라 다시 저장해 주세요.";
    }
    std::wstring notice = L"단어장 파일(jap_dic_uni.txt)의 " + first + L"행";
    if (text.damagedLines.size() > 1) notice += L" 등 " + std::to_wstring(text.damagedLines.size()) + L"개 행";
    return notice + L"에 읽을 수 없는 글자가 있어서 그 행을 빼고 읽었습니다.\n그 행을 고쳐 다시 저장해 주세요.";
}

enum class ReadResult { Read, Missing, Unreadable };

// Reads the whole file with one read, decodes it (any encoding Notepad saves, see
// words/DictionaryEncoding.h) and parses it; `notice` tells of lines left out.
// The file's bytes are let go once decoded, and the decoded text once parsed. Missing when there is no such file;
// Unreadable when it is there but cannot be opened or read, or is too large to
// hold in memory.
ReadResult ReadWordList(const wchar_t* fileName, WordList& words, std::wstring& notice) {
    FileHandle file(OpenWordList(fileName));
    if (!file.valid()) {
        const DWORD error = GetLastError();
        return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND ? ReadResult::Missing
                                                                              : ReadResult::Unreadable;
    }

    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return ReadResult::Unreadable;
    // One ReadFile reads at most 4 GiB - 1 bytes; a file past that is one we cannot read.
    if (size.QuadPart > 0xFFFFFFFEll) return ReadResult::Unreadable;
    const DWORD bytes = static_cast<DWORD>(size.QuadPart);

    std::unique_ptr<char[]> content(new (std::nothrow) char[bytes + 1]);
    if (!content) return ReadResult::Unreadable;

    DWORD read = 0;
    if (!ReadFile(file.get(), content.get(), bytes, &read, nullptr) || read != bytes) {
        return ReadResult::Unreadable;
    }

    try {
        DictionaryText text = DecodeDictionary(std::string_view(content.get(), bytes), SystemCodePage());
        content.reset();
        words = ParseDictionary(text.units);
        notice = DamageNotice(text);
    } catch (const std::bad_alloc&) {
        words.clear();
        words.shrink_to_fit();
        return ReadResult::Unreadable;
    }
    return ReadResult::Read;
}

}  // namespace

bool ReadWordListFile(const wchar_t* fileName, WordList& words) {
    // The notice names jap_dic_uni.txt; a list read this way leaves out its damaged
    // lines all the same, and one with nothing readable is refused for having no word.
    std::wstring notice;
    return ReadWordList(fileName, words, notice) == ReadResult::Read;
}

void LoadDictionary() {
    std::wstring notice;
    const ReadResult result = ReadWordList(kDictionaryFile, AppState.words, notice);
    if (!notice.empty()) MessageBoxW(AppState.mainHwnd, notice.c_str(), L"Orvela", MB_OK | MB_ICONWARNING);
    if (result != ReadResult::Read) {
        MessageBoxW(AppState.mainHwnd,
                    result == ReadResult::Missing
                        ? L"사전 파일이 없네요 -┎.. 실행파일이 있는 폴더에 Jap_dic_uni.txt 파일이 있는지 확인해주세요"
                        : L"단어장 파일(jap_dic_uni.txt)을 열 수 없습니다.\n"
                          L"다른 프로그램이 사용 중이거나 읽을 수 없는 파일입니다.\n"
                          L"그 프로그램을 닫은 뒤 다시 실행해 주세요.",
                    L"에러!에러!에러!", MB_OK);
        PostQuitMessage(0);
    }
    SetUpWordCursor(AppState.cursor, AppState.words, ReadSetting(SettingId::DicCount),
                    AppState.wordIndex);
}
