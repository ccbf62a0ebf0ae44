#include "app/AppState.h"
#include "settings/SettingsStore.h"
#include "words/DictionaryEncoding.h"
#include "words/DictionaryParser.h"

#include <memory>
#include <new>
#include <string_view>

namespace {

constexpr wchar_t kDictionaryFile[] = L"jap_dic_uni.txt";

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { if (valid()) CloseHandle(handle_); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// Reads the whole file with one read, decodes it (UTF-8 or UTF-16LE, see
// words/DictionaryEncoding.h) and parses it. The file's bytes are let go once
// decoded, and the decoded text once parsed. False when the file cannot be
// opened or read, or is too large to hold in memory.
bool ReadWordList(WordList& words) {
    // No sharing: an editor that holds the file open for writing makes the load fail
    // cleanly instead of reading a half-saved file.
    FileHandle file(CreateFileW(kDictionaryFile, GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) return false;

    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size) || size.QuadPart < 0) return false;
    // One ReadFile reads at most 4 GiB - 1 bytes; a file past that is one we cannot read.
    if (size.QuadPart > 0xFFFFFFFEll) return false;
    const DWORD bytes = static_cast<DWORD>(size.QuadPart);

    std::unique_ptr<char[]> content(new (std::nothrow) char[bytes + 1]);
    if (!content) return false;

    DWORD read = 0;
    if (!ReadFile(file.get(), content.get(), bytes, &read, nullptr) || read != bytes) return false;

    try {
        DictionaryText text = DecodeDictionary(std::string_view(content.get(), bytes));
        content.reset();
        words = ParseDictionary(text.units);
    } catch (const std::bad_alloc&) {
        words.clear();
        words.shrink_to_fit();
        return false;
    }
    return true;
}

}  // namespace

void LoadDictionary() {
    if (!ReadWordList(AppState.words)) {
        MessageBoxW(AppState.mainHwnd,
                    L"사전 파일이 없네요 -┎.. 실행파일이 있는 폴더에 Jap_dic_uni.txt 파일이 있는지 확인해주세요",
                    L"에러!에러!에러!", MB_OK);
        PostQuitMessage(0);
    }
    SetUpWordCursor(AppState.cursor, AppState.words, ReadSetting(SettingId::DicCount),
                    AppState.wordIndex);
}
