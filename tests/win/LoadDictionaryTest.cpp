/*
 * Runs LoadDictionary on word lists written for each case and looks at what it leaves in AppState:
 * the words, the cursor and, on failure, one message box and a request to quit. NextWord then
 * shows what the cursor means, as it moves on first and returns the entry it lands on. The stored
 * index and the file must be in place before the load, and a MessageBoxWatcher must be alive
 * during it. AppState, the settings and the quit request outlast a case, so the fixture resets
 * them.
 */
#include "app/AppState.h"
#include "tests/win/WinTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

namespace {

// The message below spells the name with a capital J; Windows ignores case in file names, so both
// mean one file.
constexpr wchar_t kFile[] = L"jap_dic_uni.txt";
const std::wstring kFailureText =
    L"사전 파일이 없네요 -┎.. 실행파일이 있는 폴더에 Jap_dic_uni.txt 파일이 있는지 확인해주세요";

class LoadDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearSettings();
        RemoveFile(kFile);
        AppState.words.clear();
        AppState.wordIndex = 0;
        AppState.mainHwnd = nullptr;
        // The result is dropped on purpose: this clears a request left by an earlier test, which
        // would otherwise count against this one.
        TakeQuitRequest();
    }
    void TearDown() override {
        ClearSettings();
        RemoveFile(kFile);
    }
};

// Makes a string of the field, so that comparisons go by its text and not by its address.
std::u16string Hanja(const WordEntry& entry) { return entry.hanja; }

TEST_F(LoadDictionaryTest, LoadsTheFileAndPutsTheCursorOnTheStoredIndex) {
    WriteBytes(kFile, Utf16Bytes(u"一;いち;일\r\n二;に;이\r\n三;さん;삼\r\n"));
    // 1 points at the second entry. NextWord therefore gives the third, then wraps to the first,
    // and the second is not returned in these two calls.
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
    // 9 is past a list of two, so the cursor goes to the last entry, 1, and the next step wraps to
    // 0.
    EXPECT_EQ(AppState.wordIndex, 1);
    EXPECT_EQ(Hanja(NextWord()), u"一");
}

TEST_F(LoadDictionaryTest, ALastOddByteIsIgnored) {
    // The list also ends without a line break, so the last entry has to be complete even so.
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
    // The ten-unit headword 0123456789 is expected back as 012345678: nine units are kept and the
    // entry is not dropped. The first line is split by tabs and the second by semicolons.
    const std::string files[] = {utf8, "\xEF\xBB\xBF" + utf8,
                                 "\xFF\xFE" + Utf16Bytes(u"学校\tがっこう\t학교\r\n0123456789;r;m\r\n")};
    for (const std::string& bytes : files) {
        WriteBytes(kFile, bytes);
        // Emptied each time, so entries from the file before cannot make this one pass.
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

void ExpectFailureReported(const MessageBoxWatcher& boxes) {
    // Guards the indexing below. It leaves this helper alone, so the caller's remaining checks
    // still run.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, kFailureText);
    EXPECT_EQ(boxes.boxes()[0].caption, L"에러!에러!에러!");
    EXPECT_EQ(boxes.boxes()[0].owner, nullptr);
    EXPECT_TRUE(TakeQuitRequest());
    EXPECT_TRUE(AppState.words.empty());
}

TEST_F(LoadDictionaryTest, AMissingFileIsReportedAndTheRunEndsWithItsIndexUnchanged) {
    StoreDword(L"Software\\Lumivo\\Option", L"DicCount", 4);
    MessageBoxWatcher boxes;
    LoadDictionary();
    ExpectFailureReported(boxes);
    EXPECT_EQ(AppState.wordIndex, 4);
    // With no words there is nothing to step to: the entry is blank and the cursor stays at 4.
    const WordEntry empty = NextWord();
    EXPECT_EQ(empty.hanja[0], 0);
    EXPECT_EQ(empty.yomigana[0], 0);
    EXPECT_EQ(empty.meaning[0], 0);
    EXPECT_EQ(AppState.wordIndex, 4);
}

TEST_F(LoadDictionaryTest, AFileHeldOpenByAnotherProgramIsReported) {
    WriteBytes(kFile, Utf16Bytes(u"一;いち;일\r\n"));
    // Share mode 0 refuses other opens for as long as this handle lives. The file has to be
    // written before it is taken.
    HANDLE holder = CreateFileW(kFile, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    MessageBoxWatcher boxes;
    LoadDictionary();
    // Closed before the checks, so that TearDown can delete the file.
    CloseHandle(holder);
    ExpectFailureReported(boxes);
}

// Unlike a missing file, an empty one was read successfully, so no box appears and the program is
// not asked to quit.
TEST_F(LoadDictionaryTest, AnEmptyFileGivesAnEmptyListWithoutAMessage) {
    WriteBytes(kFile, "");
    MessageBoxWatcher boxes;
    LoadDictionary();
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(TakeQuitRequest());
    EXPECT_TRUE(AppState.words.empty());
}

}  // namespace
