#include "app/LoadDictionary.h"
#include "state/AppState.h"
#include "tests/support/WinTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

namespace {

constexpr wchar_t kFile[] = L"jap_dic_uni.txt";
const std::wstring kMissingText =
    L"사전 파일이 없네요 -┎.. 실행파일이 있는 폴더에 Jap_dic_uni.txt 파일이 있는지 확인해주세요";
const std::wstring kUnreadableText =
    L"단어장 파일(jap_dic_uni.txt)을 열 수 없습니다.\n다른 프로그램이 사용 중이거나 읽을 수 없는 파일입니다.\n"
    L"그 프로그램을 닫은 뒤 다시 실행해 주세요.";

class LoadDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearSettings();
        RemoveFile(kFile);
        AppState.words.clear();
        AppState.wordIndex = 0;
        AppState.mainHwnd = nullptr;
        TakeQuitRequest();
    }
    void TearDown() override {
        ClearSettings();
        RemoveFile(kFile);
    }
};

std::u16string Hanja(const WordEntry& entry) { return entry.hanja; }

TEST_F(LoadDictionaryTest, LoadsTheFileAndPutsTheCursorOnTheStoredIndex) {
    WriteBytes(kFile, Utf16Bytes(u"一;いち;일\r\n二;に;이\r\n三;さん;삼\r\n"));
    StoreDword(L"Software\\Lumivo\\Option", L"DicCount", 1);
    MessageBoxWatcher boxes;
    LoadDictionary();
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(TakeQuitRequest());
    ASSERT_EQ(AppState.words.size(), 3u);
    EXPECT_EQ(std::u16string(AppState.words[2].meaning), u"삼");
    EXPECT_EQ(AppState.wordIndex, 1);
    EXPECT_EQ(Hanja(NextWord()), u"三");
    EXPECT_EQ(AppState.wordIndex, 2);
    EXPECT_EQ(Hanja(NextWord()), u"一");
    EXPECT_EQ(AppState.wordIndex, 0);
}

TEST_F(LoadDictionaryTest, AStoredIndexPastTheEndStartsAgainWithTheFirstEntry) {
    WriteBytes(kFile, Utf16Bytes(u"一;いち;일\r\n二;に;이\r\n"));
    StoreDword(L"Software\\Lumivo\\Option", L"DicCount", 9);
    LoadDictionary();
    EXPECT_EQ(AppState.wordIndex, 1);
    EXPECT_EQ(Hanja(NextWord()), u"一");
}

TEST_F(LoadDictionaryTest, ALastOddByteIsIgnored) {
    WriteBytes(kFile, Utf16Bytes(u"一;いち;일\r\n二;に;이") + "\x41");
    LoadDictionary();
    ASSERT_EQ(AppState.words.size(), 2u);
    EXPECT_EQ(std::u16string(AppState.words[1].meaning), u"이");
}

// What Notepad saves: UTF-8 (its default for new files, with or without the mark)
// or UTF-16 with a mark. Each loads the same entries, the mark not among them.
TEST_F(LoadDictionaryTest, AWordListSavedByNotepadLoadsTheSameEntries) {
    const std::string utf8 = "\xE5\xAD\xA6\xE6\xA0\xA1\t\xE3\x81\x8C\xE3\x81\xA3\xE3\x81\x93\xE3\x81\x86\t"
                             "\xED\x95\x99\xEA\xB5\x90\r\n"             // 学校 がっこう 학교
                             "0123456789;r;m\r\n";                        // a headword one unit too long
    const std::string files[] = {utf8, "\xEF\xBB\xBF" + utf8,
                                 "\xFF\xFE" + Utf16Bytes(u"学校\tがっこう\t학교\r\n0123456789;r;m\r\n")};
    for (const std::string& bytes : files) {
        WriteBytes(kFile, bytes);
        AppState.words.clear();
        MessageBoxWatcher boxes;
        LoadDictionary();
        EXPECT_TRUE(boxes.boxes().empty());
        EXPECT_FALSE(TakeQuitRequest());
        ASSERT_EQ(AppState.words.size(), 2u);
        EXPECT_EQ(Hanja(AppState.words[0]), u"学校");
        EXPECT_EQ(std::u16string(AppState.words[0].yomigana), u"がっこう");
        EXPECT_EQ(std::u16string(AppState.words[0].meaning), u"학교");
        EXPECT_EQ(Hanja(AppState.words[1]), u"012345678");
    }
}

void ExpectFailureReported(const MessageBoxWatcher& boxes, const std::wstring& text) {
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, text);
    EXPECT_EQ(boxes.boxes()[0].caption, L"에러!에러!에러!");
    EXPECT_EQ(boxes.boxes()[0].owner, nullptr);
    EXPECT_TRUE(TakeQuitRequest());
    EXPECT_TRUE(AppState.words.empty());
}

TEST_F(LoadDictionaryTest, AMissingFileIsReportedAndTheRunEndsWithItsIndexUnchanged) {
    StoreDword(L"Software\\Lumivo\\Option", L"DicCount", 4);
    MessageBoxWatcher boxes;
    LoadDictionary();
    ExpectFailureReported(boxes, kMissingText);
    EXPECT_EQ(AppState.wordIndex, 4);
    const WordEntry empty = NextWord();
    EXPECT_EQ(empty.hanja[0], 0);
    EXPECT_EQ(empty.yomigana[0], 0);
    EXPECT_EQ(empty.meaning[0], 0);
    EXPECT_EQ(AppState.wordIndex, 4);
}

// Another program (hold_file.exe, built beside the tests) that holds the word list
// open from the moment this is made until holdMs later, or until this goes.
class HeldByAnotherProgram {
public:
    HeldByAnotherProgram(const wchar_t* access, DWORD shareMode, DWORD holdMs) {
        // A name of its own per holder, so no event of an earlier holder can look set.
        static int holders = 0;
        const std::wstring eventName = L"Local\\OrvelaHoldFile" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                       std::to_wstring(++holders);
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring helper(self);
        helper.resize(helper.find_last_of(L'\\') + 1);
        helper += L"hold_file.exe";
        std::wstring command = L"\"" + helper + L"\" " + kFile + L" " + access + L" " +
                               std::to_wstring(shareMode) + L" " + std::to_wstring(holdMs) + L" " + eventName;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (!CreateProcessW(helper.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &started)) {
            ADD_FAILURE() << "hold_file.exe did not start: error " << GetLastError();
            CloseHandle(ready);
            return;
        }
        CloseHandle(started.hThread);
        process_ = started.hProcess;
        const HANDLE either[] = {ready, process_};
        const DWORD woken = WaitForMultipleObjects(2, either, FALSE, 20000);
        holding_ = woken == WAIT_OBJECT_0;
        if (!holding_) ADD_FAILURE() << "hold_file.exe did not open the word list";
        CloseHandle(ready);
    }
    ~HeldByAnotherProgram() {
        if (!process_) return;
        if (WaitForSingleObject(process_, 0) == WAIT_TIMEOUT) TerminateProcess(process_, 0);
        WaitForSingleObject(process_, 20000);
        CloseHandle(process_);
    }
    HeldByAnotherProgram(const HeldByAnotherProgram&) = delete;
    HeldByAnotherProgram& operator=(const HeldByAnotherProgram&) = delete;

    bool holding() const { return holding_; }

private:
    HANDLE process_ = nullptr;
    bool holding_ = false;
};

constexpr DWORD kAllAlong = 30000;  // longer than any load waits

TEST_F(LoadDictionaryTest, AListAnotherProgramHoldsIsReadOrReportedAsInUse) {
    struct Case {
        const char* what;
        const wchar_t* access;
        DWORD shareMode;
        DWORD holdMs;
        bool loads;
        DWORD waitsAtLeastMs;  // the retries a holder without sharing causes
    };
    const Case cases[] = {
        {"read by a program that lets others read", L"read", FILE_SHARE_READ, kAllAlong, true, 0},
        {"read by a program that shares nothing, let go soon", L"read", 0, 700, true, 0},
        {"read by a program that shares nothing, all along", L"read", 0, kAllAlong, false, 1800},
        {"written by a program that lets others read", L"write", FILE_SHARE_READ, kAllAlong, false, 1800},
    };
    for (const Case& c : cases) {
        AppState.words.clear();
        TakeQuitRequest();
        WriteBytes(kFile, Utf16Bytes(u"一;いち;일\r\n二;に;이\r\n"));
        MessageBoxWatcher boxes;
        {
            HeldByAnotherProgram holder(c.access, c.shareMode, c.holdMs);
            ASSERT_TRUE(holder.holding()) << c.what;
            const ULONGLONG started = GetTickCount64();
            LoadDictionary();
            const ULONGLONG waited = GetTickCount64() - started;
            EXPECT_GE(waited, c.waitsAtLeastMs) << c.what;
        }
        if (c.loads) {
            EXPECT_TRUE(boxes.boxes().empty()) << c.what;
            EXPECT_FALSE(TakeQuitRequest()) << c.what;
            EXPECT_EQ(AppState.words.size(), 2u) << c.what;
        } else {
            SCOPED_TRACE(c.what);
            ExpectFailureReported(boxes, kUnreadableText);
        }
    }
}

TEST_F(LoadDictionaryTest, AFolderInTheListsPlaceIsReportedAsUnreadableNotMissing) {
    ASSERT_TRUE(CreateDirectoryW(kFile, nullptr));
    MessageBoxWatcher boxes;
    LoadDictionary();
    RemoveDirectoryW(kFile);
    ExpectFailureReported(boxes, kUnreadableText);
}

TEST_F(LoadDictionaryTest, AnEmptyFileGivesAnEmptyListWithoutAMessage) {
    WriteBytes(kFile, "");
    MessageBoxWatcher boxes;
    LoadDictionary();
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(TakeQuitRequest());
    EXPECT_TRUE(AppState.words.empty());
}

}  // namespace
