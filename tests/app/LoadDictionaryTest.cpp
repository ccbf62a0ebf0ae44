/*
 * Runs LoadDictionary against real files, stored settings and a second process, and judges it by
 * what it leaves behind: the entries and index in the global AppState, the message boxes shown and
 * whether the run was asked to end. Each test writes the word list first, then starts a
 * MessageBoxWatcher where boxes matter, then loads, because the loader takes its input from disk
 * and settings and not from arguments. Failures fall into two kinds: a list that cannot be opened
 * ends the run, while one with damaged or unrecognised content gives a notice and lets it go on.
 * All of this state outlives a test, so the fixture resets it.
 */
#include "app/LoadDictionary.h"
#include "state/AppState.h"
#include "tests/TestText.h"
#include "tests/support/WinTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

using namespace testing_support;

namespace {

// A relative name, so it resolves against the working directory. hold_file.exe gets the same name
// and inherits that directory, which makes both processes open the same file.
constexpr wchar_t kFile[] = L"jap_dic_uni.txt";
// Expected when no file is there at all; kUnreadableText is for one that exists but cannot be
// opened. The tests compare the whole text, so a change of wording in the program has to be made
// here too.
const std::wstring kMissingText =
    L"사전 파일이 없네요 -┎.. 실행파일이 있는 폴더에 Jap_dic_uni.txt 파일이 있는지 확인해주세요";
const std::wstring kUnreadableText =
    L"단어장 파일(jap_dic_uni.txt)을 열 수 없습니다.\n다른 프로그램이 사용 중이거나 읽을 수 없는 파일입니다.\n"
    L"그 프로그램을 닫은 뒤 다시 실행해 주세요.";

// Settings, the file and AppState are shared by the whole process, so without this reset a test
// could pass on the words or the index of the one before.
class LoadDictionaryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearSettings();
        RemoveFile(kFile);
        AppState.words.clear();
        AppState.wordIndex = 0;
        // The failure boxes are expected to have no owner window, so no handle may be left over
        // here.
        AppState.mainHwnd = nullptr;
        // The result is dropped on purpose: a quit request still pending from earlier would
        // otherwise be counted against this test.
        TakeQuitRequest();
    }
    void TearDown() override {
        ClearSettings();
        RemoveFile(kFile);
    }
};

// Copies the zero-terminated array into a string, so that == compares the text rather than the
// addresses of two arrays.
std::u16string Hanja(const WordEntry& entry) { return entry.hanja; }

// The stored index is that of the word shown last, and NextWord steps before it returns. With 1
// stored and three entries, the first call moves to 2 and gives 三, and the second wraps to 0 and
// gives 一.
TEST_F(LoadDictionaryTest, LoadsTheFileAndPutsTheCursorOnTheStoredIndex) {
    WriteBytes(kFile, test_text::Utf16Le(u"一;いち;일\r\n二;に;이\r\n三;さん;삼\r\n"));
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

// Index 9 does not fit two entries, so the cursor goes to the last one, 1. The step NextWord makes
// first then wraps to 0, and the run begins with 一.
TEST_F(LoadDictionaryTest, AStoredIndexPastTheEndStartsAgainWithTheFirstEntry) {
    WriteBytes(kFile, test_text::Utf16Le(u"一;いち;일\r\n二;に;이\r\n"));
    StoreDword(L"Software\\Lumivo\\Option", L"DicCount", 9);
    LoadDictionary();
    EXPECT_EQ(AppState.wordIndex, 1);
    EXPECT_EQ(Hanja(NextWord()), u"一");
}

// The extra 0x41 is half a UTF-16 unit. The last line also has no line break, so this checks that
// the entry before the stray byte is still complete and that its meaning gains no character.
TEST_F(LoadDictionaryTest, ALastOddByteIsIgnored) {
    WriteBytes(kFile, test_text::Utf16Le(u"一;いち;일\r\n二;に;이") + "\x41");
    LoadDictionary();
    ASSERT_EQ(AppState.words.size(), 2u);
    EXPECT_EQ(std::u16string(AppState.words[1].meaning), u"이");
}

// What Notepad saves: UTF-8 (its default for new files, with or without the mark)
// or UTF-16 LE or BE (with a mark, and without one). Each loads the same entries,
// the mark not among them.
TEST_F(LoadDictionaryTest, AWordListSavedByNotepadLoadsTheSameEntries) {
    const std::string utf8 = "\xE5\xAD\xA6\xE6\xA0\xA1\t\xE3\x81\x8C\xE3\x81\xA3\xE3\x81\x93\xE3\x81\x86\t"
                             "\xED\x95\x99\xEA\xB5\x90\r\n"             // 学校 がっこう 학교
                             "0123456789;r;m\r\n";                        // a headword one unit too long
    // The same two lines as utf8, from which the UTF-16 files are built. The second headword has
    // ten characters and is expected back as the first nine, 012345678: it is cut, and its line is
    // not dropped.
    const std::u16string text = u"学校\tがっこう\t학교\r\n0123456789;r;m\r\n";
    std::string bigEndian;
    for (const char16_t unit : text) bigEndian += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
    const std::string files[] = {utf8, "\xEF\xBB\xBF" + utf8, "\xFF\xFE" + test_text::Utf16Le(text), test_text::Utf16Le(text),
                                 "\xFE\xFF" + bigEndian, bigEndian};
    for (const std::string& bytes : files) {
        WriteBytes(kFile, bytes);
        // Emptied for each encoding, so that the entries of the previous file cannot satisfy the
        // checks of this one.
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

// Checks the outcome of a list that could not be opened: one box, a quit request and no words. The
// ASSERT leaves only this helper, not the calling test. TakeQuitRequest is called here, so callers
// should not test for the request again.
void ExpectFailureReported(const MessageBoxWatcher& boxes, const std::wstring& text) {
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, text);
    EXPECT_EQ(boxes.boxes()[0].caption, L"에러!에러!에러!");
    EXPECT_EQ(boxes.boxes()[0].owner, nullptr);
    EXPECT_TRUE(TakeQuitRequest());
    EXPECT_TRUE(AppState.words.empty());
}

// The index is taken from the settings even though the load fails, and it stays 4 through
// NextWord, which on an empty list returns an entry of empty strings without stepping. The user's
// place is thus still there once the file is back.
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
    // Returns only once the other process has the file open, or has failed to. Callers must check
    // holding(), since a constructor cannot return a failure and ADD_FAILURE does not stop the
    // test.
    HeldByAnotherProgram(const wchar_t* access, DWORD shareMode, DWORD holdMs) {
        // A name of its own per holder, so no event of an earlier holder can look set.
        static int holders = 0;
        const std::wstring eventName = L"Local\\OrvelaHoldFile" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                                       std::to_wstring(++holders);
        // Made before the process starts, because hold_file.exe only opens an existing event. It
        // is manual-reset and starts unset, so a signal given before the wait below begins is not
        // lost.
        HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, eventName.c_str());
        wchar_t self[MAX_PATH] = {};
        GetModuleFileNameW(nullptr, self, MAX_PATH);
        std::wstring helper(self);
        // Cuts the test program's own path after its last backslash, leaving the folder in which
        // the helper is expected.
        helper.resize(helper.find_last_of(L'\\') + 1);
        helper += L"hold_file.exe";
        std::wstring command = L"\"" + helper + L"\" " + kFile + L" " + access + L" " +
                               std::to_wstring(shareMode) + L" " + std::to_wstring(holdMs) + L" " + eventName;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        // CreateProcessW may write into its command line, hence the mutable command.data() and not
        // c_str().
        if (!CreateProcessW(helper.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                            &started)) {
            ADD_FAILURE() << "hold_file.exe did not start: error " << GetLastError();
            CloseHandle(ready);
            return;
        }
        CloseHandle(started.hThread);
        process_ = started.hProcess;
        // Waiting on the process as well ends the wait at once when the helper exits without
        // opening the file. If both are signalled, the lowest index is reported, so ready has to
        // come first: a helper that held the file and has already finished still counts as having
        // held it.
        const HANDLE either[] = {ready, process_};
        const DWORD woken = WaitForMultipleObjects(2, either, FALSE, 20000);
        holding_ = woken == WAIT_OBJECT_0;
        if (!holding_) ADD_FAILURE() << "hold_file.exe did not open the word list";
        CloseHandle(ready);
    }
    ~HeldByAnotherProgram() {
        if (!process_) return;
        // A wait of zero only asks whether the helper still runs. TerminateProcess does not wait
        // for the end, so the second wait is needed: after it the file is released, and the next
        // case can write it again.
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
    // A writer that shares reading still blocks the load: Windows also checks the new open's share
    // mode against the access already granted, so the expected failure means the loader does not
    // share writing. The 700 ms holder lets go within the retries, which last at least 1800 ms.
    const Case cases[] = {
        {"read by a program that lets others read", L"read", FILE_SHARE_READ, kAllAlong, true, 0},
        {"read by a program that shares nothing, let go soon", L"read", 0, 700, true, 0},
        {"read by a program that shares nothing, all along", L"read", 0, kAllAlong, false, 1800},
        {"written by a program that lets others read", L"write", FILE_SHARE_READ, kAllAlong, false, 1800},
    };
    for (const Case& c : cases) {
        AppState.words.clear();
        TakeQuitRequest();
        WriteBytes(kFile, test_text::Utf16Le(u"一;いち;일\r\n二;に;이\r\n"));
        MessageBoxWatcher boxes;
        {
            HeldByAnotherProgram holder(c.access, c.shareMode, c.holdMs);
            ASSERT_TRUE(holder.holding()) << c.what;
            // The clock starts after the holder is confirmed, so the time the helper takes to
            // start does not count as waiting by the loader.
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
            // The helper's checks do not name the case, so the trace adds it to their failure
            // output.
            SCOPED_TRACE(c.what);
            ExpectFailureReported(boxes, kUnreadableText);
        }
    }
}

// Opening a folder as a file fails with a different error from a missing name, and the user must
// not be told that nothing is there. The folder is removed before the checks, by RemoveDirectoryW,
// as deleting a file does not work on it.
TEST_F(LoadDictionaryTest, AFolderInTheListsPlaceIsReportedAsUnreadableNotMissing) {
    ASSERT_TRUE(CreateDirectoryW(kFile, nullptr));
    MessageBoxWatcher boxes;
    LoadDictionary();
    RemoveDirectoryW(kFile);
    ExpectFailureReported(boxes, kUnreadableText);
}

// What Notepad saves as "ANSI": the system's code page, whichever it is here.
TEST_F(LoadDictionaryTest, AListInTheSystemsCodePageLoads) {
    // A meaning the code page can write: Korean on a Korean system, else accented Latin.
    const std::wstring candidates[] = {L"학교", L"café", L"naïve"};
    std::string ansi;
    std::wstring meaning;
    for (const std::wstring& candidate : candidates) {
        BOOL lossy = FALSE;
        char bytes[64] = {};
        // Without WC_NO_BEST_FIT_CHARS, é could quietly turn into a plain e and not be flagged as
        // lossy. The length includes the terminating zero, so only a value above 1 means that text
        // was written.
        const int length = WideCharToMultiByte(CP_ACP, WC_NO_BEST_FIT_CHARS, candidate.c_str(), -1, bytes,
                                               sizeof bytes, nullptr, &lossy);
        const std::string written(bytes);
        // A word of pure ASCII has the same bytes in UTF-8 and in the code page, so it would not
        // show which of them the loader used.
        const bool eightBit = std::any_of(written.begin(), written.end(), [](char byte) { return byte & 0x80; });
        if (length > 1 && !lossy && eightBit) {
            ansi = bytes;
            meaning = candidate;
            break;
        }
    }
    ASSERT_FALSE(ansi.empty()) << "code page " << GetACP() << " writes none of the test's words";
    WriteBytes(kFile, "a;b;" + ansi + "\r\nc;d;" + ansi + "\r\n");
    MessageBoxWatcher boxes;
    LoadDictionary();
    EXPECT_TRUE(boxes.boxes().empty()) << "code page " << GetACP();
    ASSERT_EQ(AppState.words.size(), 2u) << "code page " << GetACP();
    // The cast relies on wchar_t being 16 bits wide on Windows. The second entry is checked, so
    // the first line's 8-bit bytes must not have swallowed its line break.
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(AppState.words[1].meaning)), meaning);
}

// One bad byte costs its own line; the program says so once, with the line, and
// goes on with the rest. A list it cannot tell the encoding of shows no word at all.
TEST_F(LoadDictionaryTest, ADamagedListLoadsTheRestAndSaysWhichLineOnce) {
    const std::string school = "\xE5\xAD\xA6\xE6\xA0\xA1;\xE3\x81\x8C\xE3\x81\xA3\xE3\x81\x93\xE3\x81\x86;"
                               "\xED\x95\x99\xEA\xB5\x90\r\n";  // 学校;がっこう;학교
    const std::wstring fix = L"에 읽을 수 없는 글자가 있어서 그 행을 빼고 읽었습니다.\n그 행을 고쳐 다시 저장해 주세요.";
    const std::wstring kNotText = L"단어장 파일(jap_dic_uni.txt)은 글자로 된 단어장이 아닙니다 (그림이나 압축 파일 같은 "
                                  L"파일입니다).\n단어를 하나도 읽지 않았습니다. 단어장 파일이 맞는지 확인해 주세요.";
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t entries;
        std::wstring text;
    };
    const Case cases[] = {
        {"a bad byte", school + "a\xFF;b;c\r\n" + school, 2, L"단어장 파일(jap_dic_uni.txt)의 2행" + fix},
        // A U+0000 in UTF-16 is one damaged unit: the lines after it are read.
        {"a zero unit", "\xFF\xFE" + test_text::Utf16Le(u"学校;がっこう;학교\r\na;b") + std::string(2, '\0') +
                            test_text::Utf16Le(u";c\r\n学校;がっこう;학교\r\n"),
         2, L"단어장 파일(jap_dic_uni.txt)의 2행" + fix},
        {"two bad lines", school + "\xC0\xAF;b;c\r\n" + school + "x;y;\xE5\xAD\r\n" + school, 3,
         L"단어장 파일(jap_dic_uni.txt)의 2행 등 2개 행" + fix},
        {"no telling", "\xEF\xBB\xBF" "a;b;\xFF\xFE\r\n\xFF;c;d\r\n", 0,
         L"단어장 파일(jap_dic_uni.txt)이 어떤 인코딩으로 저장되었는지 알 수 없습니다 (1행부터 읽을 수 없습니다).\n"
         L"잘못된 단어를 보여 주지 않도록 단어를 하나도 읽지 않았습니다.\n"
         L"메모장에서 파일을 열고 인코딩을 \"UTF-8\"로 골라 다시 저장해 주세요."},
        // Zero bytes in 8-bit text, a picture's or an archive's bytes: no list at all.
        {"a stray zero byte", school + school + std::string("a\0b;c;d\r\n", 9) + school, 0, kNotText},
        {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x02", 20), 0, kNotText},
        {"an archive", "PK\x03\x04" + school, 0, kNotText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(kFile, c.bytes);
        AppState.words.clear();
        MessageBoxWatcher boxes;
        LoadDictionary();
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_EQ(boxes.boxes()[0].text, c.text);
        EXPECT_EQ(boxes.boxes()[0].caption, L"Orvela");
        EXPECT_EQ(boxes.boxes()[0].owner, nullptr);
        EXPECT_FALSE(TakeQuitRequest());
        ASSERT_EQ(AppState.words.size(), c.entries);
        // The good lines all have the headword 学校 and the damaged ones do not, so this shows that
        // the right lines were dropped, which the count alone would not.
        for (const WordEntry& entry : AppState.words) EXPECT_EQ(Hanja(entry), u"学校");
    }
}

// A Japanese Windows' ANSI list: read as Shift-JIS, whatever the system's code
// page makes of its bytes, and said so once.
TEST_F(LoadDictionaryTest, AShiftJisListIsReadAsShiftJisAndSaysSo) {
    // 学校;がっこう;school and 先生;せんせい;teacher in code page 932.
    WriteBytes(kFile, "\x8A\x77\x8D\x5A;\x82\xAA\x82\xC1\x82\xB1\x82\xA4;school\r\n"
                      "\x90\xE6\x90\xB6;\x82\xB9\x82\xF1\x82\xB9\x82\xA2;teacher\r\n");
    MessageBoxWatcher boxes;
    LoadDictionary();
    ASSERT_EQ(AppState.words.size(), 2u);
    EXPECT_EQ(Hanja(AppState.words[0]), u"学校");
    // These bytes are also valid in CP949: 0x82 0xB9 is せ in Shift-JIS but the syllable 궧 there.
    // Only the text, not the number of entries, shows which reading was chosen.
    EXPECT_EQ(std::u16string(AppState.words[1].yomigana), u"せんせい");
    // On a system whose code page is 932 this is simply its own encoding, so no notice is due and
    // the test ends here.
    if (GetACP() == 932) {
        EXPECT_TRUE(boxes.boxes().empty()) << "the system's own code page";
        return;
    }
    ASSERT_EQ(boxes.boxes().size(), 1u) << "code page " << GetACP();
    EXPECT_EQ(boxes.boxes()[0].text,
              L"단어장 파일(jap_dic_uni.txt)은 일본어 Windows의 인코딩(Shift-JIS)으로 저장되어 있어서 그 인코딩으로 "
              L"읽었습니다.\n메모장에서 파일을 열고 인코딩을 \"UTF-8\"로 골라 다시 저장하면 이 안내가 나오지 않습니다.");
    EXPECT_FALSE(TakeQuitRequest());
}

// An existing file of no bytes is a valid list without words, unlike a missing one, which is
// reported and ends the run.
TEST_F(LoadDictionaryTest, AnEmptyFileGivesAnEmptyListWithoutAMessage) {
    WriteBytes(kFile, "");
    MessageBoxWatcher boxes;
    LoadDictionary();
    EXPECT_TRUE(boxes.boxes().empty());
    EXPECT_FALSE(TakeQuitRequest());
    EXPECT_TRUE(AppState.words.empty());
}

}  // namespace
