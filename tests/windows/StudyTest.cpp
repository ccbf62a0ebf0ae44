// The learner's commands in the running program: the word list submenu in both
// menus, marks in the registry, the open-file dialog, a second copy marking at
// the same time, values that cannot be read, the mouse on the bubble.
#include "res/resource.h"
#include "settings/StudyStore.h"
#include "state/AppState.h"
#include "state/StudyState.h"
#include "tests/TestText.h"
#include "tests/support/WinTestSupport.h"
#include "tests/windows/BubbleText.h"
#include "windows/MainWindow.h"
#include "windows/StudyCommands.h"
#include "windows/TalkWindow.h"
#include "app/LoadDictionary.h"
#include "lists/ListFacts.h"
#include "ui/ProgramFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace testing_support;

namespace {

// A learner's second run: the place stored, the first run having shown 漢字0, so
// that the run goes on with 漢字1.
class StudyShell : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        StoreDword(kOption, L"DicCount", 0);
    }
};

constexpr wchar_t kLists[] = L"Software\\Lumivo\\Lists";
// A key of one value per word, which the program never writes, and the buckets.
constexpr wchar_t kFullMarks[] = L"Software\\Lumivo\\Lists\\jap_dic_uni.txt\\Marks";
constexpr wchar_t kFullBuckets[] = L"Software\\Lumivo\\Lists\\jap_dic_uni.txt\\MarkBuckets";

// The run files' words are 漢字0..漢字4 read かな0..かな4; a level list of two of them.
void WriteLevelList() { WriteBytes(L"jap_dic_n5.txt", test_text::Utf16Le(u"漢字1;かな1;뜻1\r\n漢字3;かな3;뜻3\r\n")); }

// 알아요 from the menu, and the end of its notice, which brings the next word.
void MarkAndMoveOn() {
    SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_MARK_KNOWN, 0);
    SendMessageW(AppState.talkHwnd, WM_TIMER, NOTICE_TIMER_ID, 0);
}

std::wstring Text(HMENU menu, UINT item, UINT by) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, item, text, 128, by);
    return text;
}

struct MenuSeen {
    std::vector<UINT> ids;            // the popup's items by position; a submenu as 0xFFFF
    std::vector<std::wstring> texts;
    std::vector<std::wstring> lists;  // the 단어장 submenu's texts
    std::vector<bool> radio;          // which of its items are checked
};

// Opens a menu as `open` does and reads it while it is on screen.
// The lists' counts are those known when it opens: it waits for the lists the
// program reads on a thread of its own after its first word.
MenuSeen SeenMenu(FloatingWindow& window, const std::function<void()>& open) {
    ListFacts::Shared().WaitForReading();
    MenuSeen seen;
    WhenReady([&] {
        if (!window.popupMenu || !OpenMenuWindow()) return false;
        for (int i = 0, n = GetMenuItemCount(window.popupMenu); i < n; ++i) {
            HMENU sub = GetSubMenu(window.popupMenu, i);
            seen.ids.push_back(sub ? 0xFFFF : GetMenuItemID(window.popupMenu, i));
            seen.texts.push_back(Text(window.popupMenu, i, MF_BYPOSITION));
            if (seen.texts.back() == L"단어장") {
                for (int j = 0, m = GetMenuItemCount(sub); j < m; ++j) {
                    seen.lists.push_back(Text(sub, j, MF_BYPOSITION));
                    seen.radio.push_back((GetMenuState(sub, j, MF_BYPOSITION) & MF_CHECKED) != 0);
                }
            }
        }
        EndMenu();
        return true;
    });
    open();
    return seen;
}

void OpenTalkMenu() { SendMessageW(AppState.talkHwnd, WM_CONTEXTMENU, 0, MAKELPARAM(200, 150)); }
void OpenTrayMenu() { SendMessageW(AppState.mainHwnd, WM_TRAY_NOTIFY, 0, WM_RBUTTONDOWN); }

std::u16string ShownHanja() { return TalkWindow::Instance().currentWord.hanja; }

std::vector<BYTE> StoredBytes(const wchar_t* key, const std::wstring& name, DWORD& type) {
    HKEY opened = nullptr;
    std::vector<BYTE> data;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, key, 0, KEY_QUERY_VALUE, &opened) != ERROR_SUCCESS) return data;
    DWORD size = 0;
    RegQueryValueExW(opened, name.c_str(), nullptr, &type, nullptr, &size);
    data.resize(size);
    if (RegQueryValueExW(opened, name.c_str(), nullptr, &type, data.data(), &size) == ERROR_SUCCESS) {
        data.resize(size);
    } else {
        data.clear();
    }
    RegCloseKey(opened);
    return data;
}

// The marks stored under a list's buckets key, each word in its own bucket.
void StoreMarks(const std::wstring& bucketsKey, const std::vector<BucketMark>& marks) {
    for (std::uint32_t bucket = 0; bucket < kMarkBucketCount; ++bucket) {
        std::vector<BucketMark> held;
        for (const BucketMark& mark : marks) {
            if (MarkBucketOf(mark.hanja, mark.yomigana) == bucket) held.push_back(mark);
        }
        if (held.empty()) continue;
        const std::vector<std::uint8_t> bytes = EncodeMarkBucket(held);
        const std::u16string name = MarkBucketName(bucket);
        StoreRaw(bucketsKey.c_str(), std::wstring(name.begin(), name.end()).c_str(), REG_BINARY, bytes.data(),
                 static_cast<DWORD>(bytes.size()));
    }
}

std::wstring BucketName(std::u16string_view hanja, std::u16string_view yomigana) {
    const std::u16string name = MarkBucketName(MarkBucketOf(hanja, yomigana));
    return std::wstring(name.begin(), name.end());
}

void StoreBucket(std::u16string_view hanja, std::u16string_view yomigana, const StoredMark& mark) {
    const std::vector<std::uint8_t> bytes = EncodeMarkBucket({{std::u16string(hanja), std::u16string(yomigana), mark}});
    StoreRaw(kFullBuckets, BucketName(hanja, yomigana).c_str(), REG_BINARY, bytes.data(),
             static_cast<DWORD>(bytes.size()));
}

TEST_F(StudyShell, BothMenusGainTheListsAndTheMarkItemAfterTheInterval) {
    WriteLevelList();
    StartRun();
    RunMainWindow([] {
        struct Case { FloatingWindow& owner; void (*open)(); };
        const Case cases[] = {{TalkWindow::Instance(), OpenTalkMenu}, {MainWindow::Instance(), OpenTrayMenu}};
        for (const Case& c : cases) {
            const MenuSeen seen = SeenMenu(c.owner, c.open);
            // The specified items keep their ids and order; the new ones follow the interval
            // (소리 after them is the speech items', 학습 현황 the progress window's, 단축키... the keys').
            const std::vector<UINT> ids = {0xFFFF, ID_TOPMOST, 0, 0xFFFF, ID_SET_INTERVAL, 0xFFFF,
                                           ID_MARK_KNOWN, ID_MARK_UNKNOWN, 0xFFFF, ID_SHOW_PROGRESS, ID_HOTKEYS, 0, ID_ABOUT, 0, ID_EXIT};
            EXPECT_EQ(seen.ids, ids);
            ASSERT_EQ(seen.texts.size(), ids.size());
            EXPECT_EQ(seen.texts[5], L"단어장");
            EXPECT_EQ(seen.texts[6], L"알아요");
            EXPECT_EQ(seen.texts[7], L"모르겠어요");
            EXPECT_EQ(seen.texts[8], L"소리");
            const std::vector<std::wstring> lists = {L"전체 (N5) (5 단어)", L"N5 (2 단어)", L"", L"다른 단어장 열기...",
                                                     L"", L"알아요 표시 모두 지우기"};
            EXPECT_EQ(seen.lists, lists);
            EXPECT_EQ(seen.radio, (std::vector<bool>{true, false, false, false, false, false}));
        }
    });
    // Nothing stored for a user who only looked.
    EXPECT_FALSE(KeyExists(kLists));
}

TEST_F(StudyShell, MarkingStoresTheWordInItsBucketAndTheBubbleMovesOn) {
    StartRun();
    RunMainWindow([] {
        EXPECT_EQ(ShownHanja(), u"漢字1");
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_MARK_KNOWN, 0);
        EXPECT_EQ(ShownHanja(), u"漢字1") << "the notice shows on the word it speaks of";
        EXPECT_EQ(std::wstring(TalkWindow::Instance().notice), L"漢字1 — 알아요! 1일 뒤 복습");
        SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
        EXPECT_EQ(ShownHanja(), u"漢字1") << "the word timer waits for the notice";
        SendMessageW(AppState.talkHwnd, WM_TIMER, NOTICE_TIMER_ID, 0);
        EXPECT_EQ(ShownHanja(), u"漢字2") << "the next word comes when the notice ends";
        EXPECT_EQ(TalkWindow::Instance().notice[0], L'\0');
        // 漢字1 かな1 is in bucket 7: one record, written in one piece.
        DWORD type = 0;
        const std::vector<BYTE> bytes = StoredBytes(kFullBuckets, L"7", type);
        EXPECT_EQ(type, static_cast<DWORD>(REG_BINARY));
        const std::int32_t day = Today();
        EXPECT_EQ(bytes, (std::vector<BYTE>{1, 0, 1, 0, 3, 3, 0x22, 0x6F, 0x57, 0x5B, 0x31, 0, 0x4B, 0x30, 0x6A, 0x30,
                                            0x31, 0, 1, static_cast<BYTE>(day), static_cast<BYTE>(day >> 8),
                                            static_cast<BYTE>(day >> 16), static_cast<BYTE>(day >> 24)}));
        EXPECT_EQ(StoredValues(kFullBuckets).size(), 1u);
        EXPECT_FALSE(KeyExists(kFullMarks)) << "nothing of one word each";
        // The menu now offers the way back for the known word, shown again with the wheel.
        SendMessageW(AppState.talkHwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        EXPECT_EQ(ShownHanja(), u"漢字1");
        const MenuSeen seen = SeenMenu(TalkWindow::Instance(), OpenTalkMenu);
        ASSERT_GT(seen.texts.size(), 8u);
        EXPECT_EQ(seen.ids[6], static_cast<UINT>(ID_MARK_KNOWN));
        EXPECT_EQ(seen.ids[7], static_cast<UINT>(ID_MARK_UNKNOWN));
        EXPECT_EQ(seen.ids[8], static_cast<UINT>(ID_FORGET_WORD));
        EXPECT_EQ(seen.texts[8], L"다시 외울래요");
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_FORGET_WORD, 0);
        EXPECT_TRUE(StoredValues(kFullBuckets).empty()) << "forgetting takes the word out, and its bucket with it";
    });
    // DicCount stays the place in jap_dic_uni.txt.
    EXPECT_EQ(StoredDword(kOption, L"DicCount"), 2u);
}

TEST_F(StudyShell, AChosenListOpensAtOnceAndAtTheNextStart) {
    WriteLevelList();
    StoreDword(kOption, L"DicCount", 3);
    StartRun();
    RunMainWindow([] {
        SeenMenu(TalkWindow::Instance(), OpenTalkMenu);  // the menu names the lists its ids stand for
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_LIST_FIRST + 1, 0);
        EXPECT_EQ(AppState.words.size(), 2u);
        EXPECT_EQ(ShownHanja(), u"漢字1") << "a list chosen for the first time starts with its first word";
        SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
        EXPECT_EQ(ShownHanja(), u"漢字3");
    });
    EXPECT_EQ(StoredDword(kOption, L"DicCount"), 4u) << "the full list's place, from before the switch";
    DWORD type = 0;
    const std::vector<BYTE> chosen = StoredBytes(kLists, L"Current", type);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(chosen.data())), L"jap_dic_n5.txt");
    EXPECT_EQ(StoredDword(L"Software\\Lumivo\\Lists\\jap_dic_n5.txt", L"Place"), 1u);

    // The next start's own step (the windows of this process have had their run).
    Study = StudyRecord{};
    AppState.words.clear();
    EXPECT_TRUE(LoadChosenList());
    EXPECT_EQ(AppState.words.size(), 2u) << "the next start opens the chosen list";
    EXPECT_EQ(AppState.wordIndex, 1) << "on its own place";
}

// The choice and a list's place are the program's own values: stored with the
// wrong type (by hand, by another program), they read as none, and the next
// write replaces them, so the choice is remembered again.
TEST_F(StudyShell, AChoiceOrPlaceOfTheWrongTypeIsReplacedWhenWritten) {
    WriteLevelList();
    const DWORD number = 7;
    StoreRaw(kLists, L"Current", REG_DWORD, &number, sizeof number);
    StoreRaw(L"Software\\Lumivo\\Lists\\jap_dic_n5.txt", L"Place", REG_SZ, L"1", sizeof(L"1"));
    MessageBoxWatcher boxes;
    StartRun();
    EXPECT_EQ(AppState.words.size(), 5u) << "the full list, as with no choice";
    RunMainWindow([] {
        SeenMenu(TalkWindow::Instance(), OpenTalkMenu);
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_LIST_FIRST + 1, 0);
        EXPECT_EQ(AppState.words.size(), 2u);
        EXPECT_EQ(ShownHanja(), u"漢字1") << "the place of the wrong type read as none: the list's first word";
    });
    EXPECT_TRUE(boxes.boxes().empty()) << "nothing to tell: the values were replaced";
    DWORD type = 0;
    const std::vector<BYTE> chosen = StoredBytes(kLists, L"Current", type);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(chosen.data())), L"jap_dic_n5.txt");
    StoredBytes(L"Software\\Lumivo\\Lists\\jap_dic_n5.txt", L"Place", type);
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD)) << "the place stored at exit";
    Study = StudyRecord{};
    AppState.words.clear();
    EXPECT_TRUE(LoadChosenList()) << "the next start opens the chosen list again";
    EXPECT_EQ(AppState.words.size(), 2u);
}

TEST_F(StudyShell, AListThatCannotBeReadIsToldAndTheListInUseStays) {
    WriteBytes(L"jap_dic_empty.txt", "");
    StartRun();
    MessageBoxWatcher boxes;
    RunMainWindow([] {
        // The learner's own list comes after the levels the folder holds.
        const std::vector<std::wstring> lists = SeenMenu(TalkWindow::Instance(), OpenTalkMenu).lists;
        const auto empty = std::find_if(lists.begin(), lists.end(),
                                        [](const std::wstring& text) { return text.rfind(L"jap_dic_empty.txt", 0) == 0; });
        ASSERT_NE(empty, lists.end());
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_LIST_FIRST + (empty - lists.begin()), 0);
        EXPECT_EQ(AppState.words.size(), 5u);
    });
    // Gone before anything is asserted: left behind, it would stand in the next tests' menus.
    RemoveFile(L"jap_dic_empty.txt");
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, L"단어장");
    EXPECT_EQ(boxes.boxes()[0].text.rfind(L"단어장에 단어가 하나도 없습니다.\njap_dic_empty.txt", 0), 0u)
        << "what is wrong with it, not that it cannot be opened";
    EXPECT_FALSE(ValueExists(kLists, L"Current"));
}

TEST_F(StudyShell, AChosenListThatIsGoneStartsTheFullListAndKeepsItsMarks) {
    StoreRaw(kLists, L"Current", REG_SZ, L"jap_dic_n4.txt", sizeof(L"jap_dic_n4.txt"));
    constexpr wchar_t kN4Buckets[] = L"Software\\Lumivo\\Lists\\jap_dic_n4.txt\\MarkBuckets";
    StoreMarks(kN4Buckets, {{u"水", u"みず", {1, 100}}});
    const auto stored = StoredValues(kN4Buckets);
    MessageBoxWatcher boxes;
    StartRun();
    EXPECT_EQ(AppState.words.size(), 5u);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.boxes()[0].text.find(L"jap_dic_uni.txt로 시작합니다"), std::wstring::npos);
    RunMainWindow([] {});
    EXPECT_EQ(StoredValues(kN4Buckets), stored);
    EXPECT_TRUE(ValueExists(kLists, L"Current"));
}

// A chosen list that is there gets what jap_dic_uni.txt would get: the notice of
// its damaged lines (and is used), or why it gave no word (and the full list is
// used), never that it cannot be found.
TEST_F(StudyShell, AChosenListThatIsThereSaysWhatIsWrongWithIt) {
    struct Case {
        const char* what;
        std::string bytes;
        std::size_t words;  // 5: the full list took its place
        std::vector<std::wstring> boxes;
    };
    const std::wstring fallBack = L"\njap_dic_n4.txt\n\n이번에는 jap_dic_uni.txt로 시작합니다.";
    const Case cases[] = {
        {"empty", "", 5, {L"지난번에 쓰던 단어장에 단어가 하나도 없습니다." + fallBack}},
        {"a mark alone", "\xFF\xFE", 5, {L"지난번에 쓰던 단어장에 단어가 하나도 없습니다." + fallBack}},
        {"lines of blanks", test_text::Utf16Le(u" ; \r\n\u3000\r\n"), 5,
         {L"지난번에 쓰던 단어장에 단어가 하나도 없습니다." + fallBack}},
        {"a picture", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16), 5,
         {L"단어장 파일(jap_dic_n4.txt)은 글자로 된 단어장이 아닙니다", L"지난번에 쓰던 단어장에서 단어를 읽지 못했습니다." + fallBack}},
        {"a damaged line", "\xFF\xFE" + test_text::Utf16Le(u"水;みず;물\r\na;b") + std::string(2, '\0') + test_text::Utf16Le(u";c\r\n火;ひ;불\r\n"), 2,
         {L"단어장 파일(jap_dic_n4.txt)의 2행에 읽을 수 없는 글자가 있어서 그 행을 빼고 읽었습니다."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteBytes(L"jap_dic_n4.txt", c.bytes);
        StoreRaw(kLists, L"Current", REG_SZ, L"jap_dic_n4.txt", sizeof(L"jap_dic_n4.txt"));
        Study = StudyRecord{};
        AppState.words.clear();
        MessageBoxWatcher boxes;
        const bool chosen = LoadChosenList();
        EXPECT_EQ(chosen, c.words != 5);
        if (!chosen) LoadDictionary();
        EXPECT_EQ(AppState.words.size(), c.words);
        ASSERT_EQ(boxes.boxes().size(), c.boxes.size());
        for (std::size_t i = 0; i < c.boxes.size(); ++i) {
            EXPECT_TRUE(boxes.boxes()[i].text.starts_with(c.boxes[i])) << boxes.boxes()[i].text;
        }
        EXPECT_TRUE(ValueExists(kLists, L"Current")) << "the choice stays for when the list is mended";
    }
    RemoveFile(L"jap_dic_n4.txt");
}

// Started from a folder without jap_dic_uni.txt (a shortcut whose start folder is
// elsewhere, a command prompt): the word list, the pictures and the level list are
// beside the program.
class StudyStartedElsewhere : public StudyShell {
protected:
    void SetUp() override {
        StudyShell::SetUp();
        program_ = ProgramFolder();
        ASSERT_FALSE(program_.empty());
        wchar_t folder[MAX_PATH] = {};
        GetCurrentDirectoryW(MAX_PATH, folder);
        started_ = folder;
        ASSERT_TRUE(SetCurrentDirectoryW(program_.c_str()));
        WriteRunFiles();
        WriteLevelList();
        GetTempPathW(MAX_PATH, folder);
        elsewhere_ = std::wstring(folder) + L"orvela-lists-elsewhere-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        ASSERT_TRUE(CreateDirectoryW(elsewhere_.c_str(), nullptr));
        ASSERT_TRUE(SetCurrentDirectoryW(elsewhere_.c_str()));
    }
    void TearDown() override {
        SetCurrentDirectoryW(started_.c_str());
        for (const wchar_t* name : kOwnLists) RemoveFile((elsewhere_ + name).c_str());
        RemoveDirectoryW(elsewhere_.c_str());
        StudyShell::TearDown();
    }

    // Lists of the working folder's own, one by a shipped list's name, which the
    // program's lists must never be taken for.
    static constexpr const wchar_t* kOwnLists[] = {L"jap_dic_n5.txt", L"jap_dic_n3.txt"};
    static void WriteOwnLists() {
        WriteBytes(kOwnLists[0], test_text::Utf16Le(u"犬;いぬ;개\r\n"));
        WriteBytes(kOwnLists[1], test_text::Utf16Le(u"猫;ねこ;고양이\r\n"));
    }

    std::wstring program_, elsewhere_, started_;
};

const std::vector<std::wstring> kProgramsLists = {L"전체 (N5) (5 단어)", L"N5 (2 단어)", L"", L"다른 단어장 열기...",
                                                  L"", L"알아요 표시 모두 지우기"};
std::vector<bool> RadioAt(std::size_t item) {
    std::vector<bool> radio(kProgramsLists.size(), false);
    radio[item] = true;
    return radio;
}

TEST_F(StudyStartedElsewhere, BothMenusListTheListsBesideTheProgramAndOpenThoseFiles) {
    WriteOwnLists();
    StartRun();
    const std::wstring programN5 = program_ + L"jap_dic_n5.txt";
    RunMainWindow([&] {
        struct Case { FloatingWindow& owner; void (*open)(); };
        const Case cases[] = {{TalkWindow::Instance(), OpenTalkMenu}, {MainWindow::Instance(), OpenTrayMenu}};
        for (const Case& c : cases) {
            const MenuSeen seen = SeenMenu(c.owner, c.open);
            EXPECT_EQ(seen.lists, kProgramsLists);
            EXPECT_EQ(seen.radio, RadioAt(0));
        }
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_LIST_FIRST + 1, 0);
        EXPECT_EQ(AppState.words.size(), 2u) << "the program's N5, not the working folder's";
        EXPECT_EQ(ShownHanja(), u"漢字1");
        EXPECT_EQ(Study.list.name, programN5) << "a bare name would open the N5 of whatever folder it starts from";
        EXPECT_EQ(SeenMenu(MainWindow::Instance(), OpenTrayMenu).radio, RadioAt(1));
        MarkAndMoveOn();
        ASSERT_EQ(Study.marks.knownEntries, 1u);

        // As at a start from the program's own folder, where the list goes by its bare
        // name: the same list, with its place and marks.
        ASSERT_TRUE(SetCurrentDirectoryW(program_.c_str()));
        MenuSeen seen = SeenMenu(TalkWindow::Instance(), OpenTalkMenu);
        EXPECT_EQ(seen.lists, kProgramsLists);
        EXPECT_EQ(seen.radio, RadioAt(1));
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_LIST_FIRST, 0);
        EXPECT_EQ(AppState.words.size(), 5u);
        SeenMenu(TalkWindow::Instance(), OpenTalkMenu);
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_LIST_FIRST + 1, 0);
        EXPECT_EQ(Study.list.name, programN5);
        EXPECT_EQ(Study.marks.knownEntries, 1u);
        ASSERT_TRUE(SetCurrentDirectoryW(elsewhere_.c_str()));
    });
    DWORD type = 0;
    const std::vector<BYTE> chosen = StoredBytes(kLists, L"Current", type);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(chosen.data())), programN5);

    // The next start from the folder of the same-named list opens the program's.
    Study = StudyRecord{};
    AppState.words.clear();
    EXPECT_TRUE(LoadChosenList());
    ASSERT_EQ(AppState.words.size(), 2u);
    EXPECT_EQ(std::u16string(AppState.words[0].hanja), u"漢字1");
}

// A list chosen at starts from the program's folder, by its bare name: from elsewhere
// it is the same list, under the same name, with what is stored for it.
TEST_F(StudyStartedElsewhere, AListChosenBesideTheProgramKeepsItsMarksFromElsewhere) {
    StoreRaw(kLists, L"Current", REG_SZ, L"jap_dic_n5.txt", sizeof(L"jap_dic_n5.txt"));
    StoreMarks(L"Software\\Lumivo\\Lists\\jap_dic_n5.txt\\MarkBuckets", {{u"漢字1", u"かな1", {1, Today()}}});
    StartRun();
    EXPECT_EQ(AppState.words.size(), 2u);
    RunMainWindow([] {
        EXPECT_EQ(Study.marks.knownEntries, 1u);
        EXPECT_EQ(SeenMenu(TalkWindow::Instance(), OpenTalkMenu).radio, RadioAt(1));
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_LIST_FIRST, 0);
        EXPECT_EQ(Study.marks.knownEntries, 0u);
        SeenMenu(TalkWindow::Instance(), OpenTalkMenu);
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_LIST_FIRST + 1, 0);
        EXPECT_EQ(Study.list.name, L"jap_dic_n5.txt");
        EXPECT_EQ(Study.marks.knownEntries, 1u);
    });
}

// Answers the open-file dialog with `path` as a person would, once its loop has
// run a while; `title` gets the dialog's caption.
void AnswerOpenDialog(const std::wstring& path, std::wstring& title) {
    // Kept beside the attempt, which the watch may copy between its tries.
    const auto firstSeen = std::make_shared<DWORD>(0);
    WhenReady([&title, path, firstSeen] {
        HWND dialog = FindWindowW(L"#32770", L"다른 단어장 열기");
        if (!dialog || !IsWindowVisible(dialog)) return false;
        if (!*firstSeen) *firstSeen = GetTickCount();
        if (GetTickCount() - *firstSeen < 300) return false;
        wchar_t text[64] = {};
        GetWindowTextW(dialog, text, 64);
        title = text;
        constexpr int kFileNameControls[] = {0x47c /* cmb13 */, 0x480 /* edt1 */};
        for (int id : kFileNameControls) {
            if (GetDlgItem(dialog, id)) SetDlgItemTextW(dialog, id, path.c_str());
        }
        PostMessageW(dialog, WM_COMMAND, IDOK, 0);
        return true;
    }, 10000);
}

std::wstring FullPath(const wchar_t* file) {
    wchar_t full[MAX_PATH] = {};
    GetFullPathNameW(file, MAX_PATH, full, nullptr);
    return full;
}

TEST_F(StudyShell, TheOpenFileDialogOpensAListFromElsewhere) {
    CreateDirectoryW(L"elsewhere", nullptr);
    WriteBytes(L"elsewhere\\words.txt", test_text::Utf16Le(u"犬;いぬ;개\r\n猫;ねこ;고양이\r\n鳥;とり;새\r\n"));
    const std::wstring path = FullPath(L"elsewhere\\words.txt");
    StartRun();
    RunMainWindow([path] {
        std::wstring title;
        AnswerOpenDialog(path, title);
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_LIST_OPEN, 0);
        EXPECT_EQ(title, L"다른 단어장 열기");
        EXPECT_EQ(AppState.words.size(), 3u);
        EXPECT_EQ(ShownHanja(), u"犬");
        const MenuSeen seen = SeenMenu(TalkWindow::Instance(), OpenTalkMenu);
        EXPECT_NE(std::find(seen.lists.begin(), seen.lists.end(), L"words.txt (3 단어)"), seen.lists.end());
    });
    DWORD type = 0;
    const std::vector<BYTE> recent = StoredBytes(kLists, L"Recent", type);
    EXPECT_EQ(type, static_cast<DWORD>(REG_MULTI_SZ));
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(recent.data())), path);
    RemoveFile(L"elsewhere\\words.txt");
    RemoveDirectoryW(L"elsewhere");
}

// A list of the menu's folder opened through the dialog, or stored among the
// recent lists by an earlier run, is the folder's list: one item, one radio mark.
TEST_F(StudyShell, AFolderListOpenedThroughTheDialogIsListedOnce) {
    WriteLevelList();
    const std::wstring path = FullPath(L"jap_dic_n5.txt");
    const std::wstring multi = path + L'\0' + L'\0';
    StoreRaw(kLists, L"Recent", REG_MULTI_SZ, multi.data(), static_cast<DWORD>(multi.size() * sizeof(wchar_t)));
    StartRun();
    RunMainWindow([path] {
        const MenuSeen before = SeenMenu(TalkWindow::Instance(), OpenTalkMenu);
        EXPECT_EQ(std::count(before.lists.begin(), before.lists.end(), L"N5 (2 단어)"), 1);
        std::wstring title;
        AnswerOpenDialog(path, title);
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_LIST_OPEN, 0);
        EXPECT_EQ(AppState.words.size(), 2u);
        EXPECT_EQ(Study.list.name, L"jap_dic_n5.txt");
        const MenuSeen seen = SeenMenu(TalkWindow::Instance(), OpenTalkMenu);
        EXPECT_EQ(std::count(seen.lists.begin(), seen.lists.end(), L"N5 (2 단어)"), 1);
        EXPECT_EQ(std::count(seen.radio.begin(), seen.radio.end(), true), 1);
    });
    DWORD type = 0;
    const std::vector<BYTE> recent = StoredBytes(kLists, L"Recent", type);
    EXPECT_EQ(std::wstring(reinterpret_cast<const wchar_t*>(recent.data())), path);
    RemoveFile(L"jap_dic_n5.txt");
}

// Every file this thread opens while it lives, by name; other threads' opens pass by.
class ThreadFileOpens {
public:
    ThreadFileOpens() : hook_("kernel32.dll", "CreateFileW", reinterpret_cast<void*>(Record)) {
        real_ = reinterpret_cast<decltype(&CreateFileW)>(hook_.original());
        thread_ = GetCurrentThreadId();
        opened_.clear();
    }
    const std::vector<std::wstring>& opened() const { return opened_; }

private:
    static HANDLE WINAPI Record(LPCWSTR name, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES security,
                                DWORD disposition, DWORD flags, HANDLE model) {
        if (GetCurrentThreadId() == thread_) opened_.push_back(name);
        return real_(name, access, share, security, disposition, flags, model);
    }
    static inline decltype(&CreateFileW) real_ = nullptr;
    static inline DWORD thread_ = 0;
    static inline std::vector<std::wstring> opened_;
    ImportHook hook_;
};

// Every name this thread resolves to a full path while it lives.
class ThreadFullPaths {
public:
    ThreadFullPaths() : hook_("kernel32.dll", "GetFullPathNameW", reinterpret_cast<void*>(Record)) {
        real_ = reinterpret_cast<decltype(&GetFullPathNameW)>(hook_.original());
        thread_ = GetCurrentThreadId();
        resolved_.clear();
    }
    const std::vector<std::wstring>& resolved() const { return resolved_; }

private:
    static DWORD WINAPI Record(LPCWSTR name, DWORD size, LPWSTR buffer, LPWSTR* part) {
        if (GetCurrentThreadId() == thread_) resolved_.push_back(name);
        return real_(name, size, buffer, part);
    }
    static inline decltype(&GetFullPathNameW) real_ = nullptr;
    static inline DWORD thread_ = 0;
    static inline std::vector<std::wstring> resolved_;
    ImportHook hook_;
};

// A list from elsewhere is resolved to its file once, when the start reads it from the
// store: neither the menu that shows it nor choosing it resolves its name again.
TEST_F(StudyShell, ARecentListIsResolvedWhenReadNotByTheMenuOrItsCommand) {
    CreateDirectoryW(L"elsewhere", nullptr);
    WriteBytes(L"elsewhere\\words.txt", test_text::Utf16Le(u"犬;いぬ;개\r\n猫;ねこ;고양이\r\n鳥;とり;새\r\n"));
    const std::wstring path = FullPath(L"elsewhere\\words.txt");
    const std::wstring multi = path + L'\0' + L'\0';
    StoreRaw(kLists, L"Recent", REG_MULTI_SZ, multi.data(), static_cast<DWORD>(multi.size() * sizeof(wchar_t)));
    StartRun();
    RunMainWindow([path] {
        std::vector<std::wstring> resolved;
        MenuSeen seen;
        {
            const ThreadFullPaths paths;
            seen = SeenMenu(TalkWindow::Instance(), OpenTalkMenu);
            SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_RECENT_FIRST, 0);
            resolved = paths.resolved();
        }
        const auto shown = [](const std::wstring& text) { return text.rfind(L"words.txt", 0) == 0; };
        EXPECT_NE(std::find_if(seen.lists.begin(), seen.lists.end(), shown), seen.lists.end());
        EXPECT_EQ(AppState.words.size(), 3u) << "the recent list is chosen";
        EXPECT_EQ(Study.list.name, path);
        const auto same = [&](const std::wstring& name) { return _wcsicmp(name.c_str(), path.c_str()) == 0; };
        EXPECT_EQ(std::count_if(resolved.begin(), resolved.end(), same), 0) << "its name was resolved again";
    });
    RemoveFile(L"elsewhere\\words.txt");
    RemoveDirectoryW(L"elsewhere");
}

// Held open by another program that lets nobody else read it (an editor saving it).
HANDLE HoldWithoutSharing(const wchar_t* file) {
    return CreateFileW(file, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// The menu shows what is known of each list and opens none of them: with every list
// held, the counts known before stay, a list changed since shows without one, and
// the menu comes as soon as it did before.
TEST_F(StudyShell, AMenuOpensNoListEvenWhileEveryListIsHeld) {
    WriteLevelList();
    StartRun();
    RunMainWindow([] {
        const auto timed = [](MenuSeen& seen) {
            const ULONGLONG start = GetTickCount64();
            seen = SeenMenu(TalkWindow::Instance(), OpenTalkMenu);
            return GetTickCount64() - start;
        };
        MenuSeen before;
        const ULONGLONG baselineMs = timed(before);
        ASSERT_EQ(before.lists[1], L"N5 (2 단어)");

        WriteBytes(L"jap_dic_n5.txt", test_text::Utf16Le(u"漢字1;かな1;뜻1\r\n漢字3;かな3;뜻3\r\n漢字4;かな4;뜻4\r\n"));
        const HANDLE held[] = {HoldWithoutSharing(L"jap_dic_uni.txt"), HoldWithoutSharing(L"jap_dic_n5.txt")};
        for (HANDLE file : held) ASSERT_NE(file, INVALID_HANDLE_VALUE);
        MenuSeen whileHeld;
        ULONGLONG heldMs = 0;
        std::vector<std::wstring> opened;
        {
            const ThreadFileOpens opens;
            heldMs = timed(whileHeld);
            opened = opens.opened();
        }
        for (HANDLE file : held) CloseHandle(file);
        EXPECT_EQ(opened, std::vector<std::wstring>{}) << "the menu's thread opened a file";
        EXPECT_EQ(whileHeld.lists[0], L"전체 (N5) (5 단어)") << "unchanged, and known; named as last read";
        EXPECT_EQ(whileHeld.lists[1], L"N5") << "changed since it was read, and held now";
        std::printf("menu with every list held: %llu ms (before: %llu ms)\n", heldMs, baselineMs);

        // Asked for by the menu, it is read once it is let go (by then, or at the next asking).
        SeenMenu(TalkWindow::Instance(), OpenTalkMenu);
        const MenuSeen released = SeenMenu(TalkWindow::Instance(), OpenTalkMenu);
        EXPECT_EQ(released.lists[1], L"N5 (3 단어)");
    });
    RemoveFile(L"jap_dic_n5.txt");
}

// Two other copies of the store write 100 marks each while this one marks too,
// all into the bucket of the first word this one marks: every mark of every
// copy is kept.
TEST_F(StudyShell, TwoCopiesMarkingAtOnceKeepEveryMark) {
    StartRun();
    HANDLE go = CreateEventW(nullptr, TRUE, FALSE, L"OrvelaStudyTestGo");
    std::vector<PROCESS_INFORMATION> copies;
    const std::wstring bucket = BucketName(u"漢字1", u"かな1");
    for (const wchar_t* prefix : {L"a", L"b"}) {
        std::wstring line =
            L"mark_words.exe jap_dic_uni.txt " + std::wstring(prefix) + L" 100 OrvelaStudyTestGo " + bucket;
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION process{};
        ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                   &process));
        copies.push_back(process);
    }
    RunMainWindow([&] {
        SetEvent(go);
        for (int i = 0; i < 4; ++i) MarkAndMoveOn();
        for (const PROCESS_INFORMATION& process : copies) {
            WaitForSingleObject(process.hProcess, 20000);
            DWORD code = 1;
            GetExitCodeProcess(process.hProcess, &code);
            EXPECT_EQ(code, 0u);
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
    });
    CloseHandle(go);
    const auto marks = StoredBucketMarks(kFullBuckets);
    EXPECT_EQ(marks.size(), 204u);
    for (const std::u16string word : {u"漢字1\tかな1", u"漢字2\tかな2", u"漢字3\tかな3", u"漢字4\tかな4"}) {
        EXPECT_EQ(marks.count(word), 1u) << test_text::Show(word);
    }
    EXPECT_LE(StoredValues(kFullBuckets).size(), 4u) << "the copies' marks share one bucket";
}

// A bucket that cannot be read leaves its words unmarked; marking one holds for
// the run only; the bucket stays exactly as it was, also through a clearing;
// the user is told once.
TEST_F(StudyShell, BucketsThatCannotBeReadAreNeverOverwritten) {
    const std::wstring broken = BucketName(u"漢字1", u"かな1");
    ASSERT_NE(broken, BucketName(u"漢字2", u"かな2"));
    const BYTE garbage[] = {1, 0, 1, 0, 3, 3, 0xff};
    StoreRaw(kFullBuckets, broken.c_str(), REG_BINARY, garbage, sizeof garbage);
    StoreBucket(u"漢字2", u"かな2", {1, Today()});
    {
        MessageBoxWatcher boxes;
        StartRun();
        RunMainWindow([] {
            EXPECT_EQ(ShownHanja(), u"漢字1");
            SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_MARK_KNOWN, 0);
            EXPECT_EQ(std::wstring(TalkWindow::Instance().notice), L"漢字1 — 알아요! 저장은 못 했어요")
                << "nothing was stored, and the screen says so";
            SendMessageW(AppState.talkHwnd, WM_TIMER, NOTICE_TIMER_ID, 0);
            EXPECT_EQ(ShownHanja(), u"漢字3") << "漢字2 is known from its bucket";
            EXPECT_EQ(StatusOf(Study.marks, 1, Today()), WordStatus::Waiting) << "marked for the run";
        });
        ASSERT_EQ(boxes.boxes().size(), 1u) << "told once";
        EXPECT_NE(boxes.boxes()[0].text.find(L"읽을 수 없는 값이 1개"), std::wstring::npos);
        EXPECT_NE(boxes.boxes()[0].text.find(L"\\MarkBuckets 아래:\n  " + broken + L" (REG_BINARY, 7바이트)"),
                  std::wstring::npos)
            << "the warning says what it is";
    }
    const StoredRaw before{REG_BINARY, std::vector<BYTE>(std::begin(garbage), std::end(garbage))};
    EXPECT_EQ(StoredValues(kFullBuckets).at(broken), before);
    // Yes to the clearing, No to the values that cannot be read.
    MessageBoxWatcher answers(300, std::vector<int>{IDYES, IDNO});
    HandleStudyCommand(nullptr, ID_CLEAR_MARKS);
    ASSERT_EQ(answers.boxes().size(), 2u);
    EXPECT_NE(answers.boxes()[1].text.find(L"읽을 수 없는 값 1개도 지울까요?"), std::wstring::npos);
    EXPECT_EQ(answers.boxes()[1].defaultButton, IDNO);
    const auto left = StoredValues(kFullBuckets);
    ASSERT_EQ(left.size(), 1u) << "the clearing took 漢字2's bucket";
    EXPECT_EQ(left.at(broken), before);
}

// Values the program cannot read would be told of at every start: the clearing
// offers, asking once, to remove them too; then they are gone, nothing is told at
// the next start, and a marking of their words is stored again.
TEST_F(StudyShell, AClearingOffersOnceToRemoveTheValuesThatCannotBeRead) {
    const std::wstring broken = BucketName(u"漢字1", u"かな1");
    const BYTE garbage[] = {1, 0, 1, 0, 3, 3, 0xff};
    StoreRaw(kFullBuckets, broken.c_str(), REG_BINARY, garbage, sizeof garbage);
    StoreRaw(kFullBuckets, L"쓰레기", REG_SZ, L"x", sizeof(L"x"));  // no bucket's name
    StoreBucket(u"漢字2", u"かな2", {1, Today()});
    {
        MessageBoxWatcher boxes;
        StartRun();
        ASSERT_EQ(boxes.boxes().size(), 1u);
        EXPECT_NE(boxes.boxes()[0].text.find(L"읽을 수 없는 값이 2개"), std::wstring::npos) << boxes.boxes()[0].text;
        EXPECT_NE(boxes.boxes()[0].text.find(L"\n  쓰레기 (REG_SZ, 4바이트)"), std::wstring::npos);
    }
    RunMainWindow([] {
        MessageBoxWatcher answers(300, std::vector<int>{IDYES, IDYES});
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_CLEAR_MARKS, 0);
        ASSERT_EQ(answers.boxes().size(), 2u) << "the clearing, then the values that cannot be read, once";
        EXPECT_NE(answers.boxes()[1].text.find(L"읽을 수 없는 값 2개도 지울까요?"), std::wstring::npos);
        ASSERT_EQ(ShownHanja(), u"漢字1");
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_MARK_KNOWN, 0);
        EXPECT_NE(std::wstring(TalkWindow::Instance().notice).find(L"1일 뒤 복습"), std::wstring::npos)
            << "its bucket is gone, so the marking is stored";
    });
    const auto values = StoredValues(kFullBuckets);
    ASSERT_EQ(values.size(), 1u) << "only the bucket of the marking made after the clearing";
    const auto left = StoredBucketMarks(kFullBuckets);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.count(u"漢字1\tかな1"), 1u);
    MessageBoxWatcher next;
    StartStudy(nullptr);
    EXPECT_TRUE(next.boxes().empty()) << "nothing left to tell of";
}

// A word's headword is kept as it is written: "ABC" and "abc" are two words,
// each with a mark of its own, also at the next start.
TEST_F(StudyShell, WordsThatDifferOnlyInCaseAreMarkedApart) {
    WriteBytes(L"jap_dic_uni.txt", test_text::Utf16Le(u"ABC;えい;하나\r\nabc;えい;둘\r\nxyz;えい;셋\r\n"));
    StartRun();
    RunMainWindow([] {
        EXPECT_EQ(ShownHanja(), u"abc");
        MarkAndMoveOn();
        EXPECT_EQ(ShownHanja(), u"xyz");
    });
    const auto marks = StoredBucketMarks(kFullBuckets);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks.count(u"abc\tえい"), 1u);
    StartStudy(nullptr);  // the next start's own step
    EXPECT_EQ(StatusOf(Study.marks, 0, Today()), WordStatus::New);
    EXPECT_EQ(StatusOf(Study.marks, 1, Today()), WordStatus::Waiting);
}

// A word the list now writes in kana (no reading) keeps the mark stored under its
// kanji spelling; once its own change is stored the old mark is gone, so that a
// forgetting holds at the next start and a marking is not stored twice.
TEST_F(StudyShell, AWordNowWrittenInKanaKeepsItsOldMarkUntilItsOwnIsStored) {
    WriteBytes(L"jap_dic_uni.txt", test_text::Utf16Le(u"川;かわ;강\r\nもらう\t \t받다\r\n山;やま;산\r\n"));
    StoreBucket(u"貰う", u"もらう", {1, Today()});
    StartRun();
    RunMainWindow([] {
        EXPECT_EQ(Study.marks.knownEntries, 1u) << "もらう is known from its old mark";
        Study.shown = ShownWord{ShownKind::Word, 1};
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_FORGET_WORD, 0);
        EXPECT_TRUE(StoredBucketMarks(kFullBuckets).empty()) << "the old mark goes with the forgetting";
    });
    StartStudy(nullptr);  // the next start's own step
    EXPECT_EQ(StatusOf(Study.marks, 1, Today()), WordStatus::New);

    StoreBucket(u"貰う", u"もらう", {1, Today() - 1});
    StartStudy(nullptr);
    EXPECT_EQ(StatusOf(Study.marks, 1, Today()), WordStatus::Due);
    Study.shown = ShownWord{ShownKind::Review, 1};
    MarkShownWord();
    const auto marks = StoredBucketMarks(kFullBuckets);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks.at(u"もらう\t ").step, 2) << "the review's next step, stored under the word's own name";
}

// While another copy holds the marks' lock past its bound, a marking and a
// forgetting hold for the run only, and the bubble says so.
TEST_F(StudyShell, AChangeThatCannotBeStoredSaysSo) {
    StoreBucket(u"漢字2", u"かな2", {1, Today()});
    HANDLE held = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread holder([&] {
        HANDLE mutex = CreateMutexW(nullptr, FALSE, kMarksLockName);
        WaitForSingleObject(mutex, INFINITE);
        SetEvent(held);
        WaitForSingleObject(release, INFINITE);
        ReleaseMutex(mutex);
        CloseHandle(mutex);
    });
    WaitForSingleObject(held, INFINITE);
    StartRun();
    RunMainWindow([] {
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_MARK_KNOWN, 0);
        EXPECT_EQ(std::wstring(TalkWindow::Instance().notice), L"漢字1 — 알아요! 저장은 못 했어요");
        SendMessageW(AppState.talkHwnd, WM_TIMER, NOTICE_TIMER_ID, 0);
        EXPECT_EQ(Study.marks.knownEntries, 2u);
        SendMessageW(AppState.talkHwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WHEEL_DELTA), 0);
        ASSERT_EQ(ShownHanja(), u"漢字1");
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_FORGET_WORD, 0);
        EXPECT_EQ(std::wstring(TalkWindow::Instance().notice), L"다시 외울래요! 저장은 못 했어요");
        EXPECT_EQ(Study.marks.knownEntries, 1u);
        // Yes to the question, then the notice that the clearing holds for this run only.
        MessageBoxWatcher yes(300, {}, IDYES);
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_CLEAR_MARKS, 0);
        EXPECT_EQ(Study.marks.knownEntries, 0u);
        ASSERT_EQ(yes.boxes().size(), 2u);
        EXPECT_NE(yes.boxes()[1].text.find(L"지우지 못했습니다"), std::wstring::npos);
    }, 20000);
    SetEvent(release);
    holder.join();
    CloseHandle(held);
    CloseHandle(release);
    const auto marks = StoredBucketMarks(kFullBuckets);
    EXPECT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks.count(u"漢字2\tかな2"), 1u);
}

TEST_F(StudyShell, ClearingAsksFirstAndNoKeepsTheMarks) {
    StoreBucket(u"漢字2", u"かな2", {1, 20000});
    StartRun();
    {
        MessageBoxWatcher no(300, {}, IDNO);
        RunMainWindow([] {
            SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_CLEAR_MARKS, 0);
            EXPECT_EQ(Study.marks.knownEntries, 1u);
        });
        ASSERT_EQ(no.boxes().size(), 1u);
        EXPECT_EQ(no.boxes()[0].defaultButton, IDNO);
    }
    EXPECT_EQ(StoredBucketMarks(kFullBuckets).count(u"漢字2\tかな2"), 1u);
    // This process's windows have had their run: the command goes to the handler itself.
    MessageBoxWatcher yes(300, {}, IDYES);
    HandleStudyCommand(nullptr, ID_CLEAR_MARKS);
    EXPECT_EQ(Study.marks.knownEntries, 0u);
    EXPECT_TRUE(StoredValues(kFullBuckets).empty());
}

TEST_F(StudyShell, ADoubleClickMarksTheWordButADragDoesNot) {
    StartRun();
    RunMainWindow([] {
        // Where the messages say the pointer is: the second press, then a move far
        // from it before the release, is a drag and marks nothing.
        const LPARAM inside = MAKELPARAM(150, 80);
        SendMessageW(AppState.talkHwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, inside);
        SendMessageW(AppState.talkHwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(250, 150));
        SendMessageW(AppState.talkHwnd, WM_LBUTTONUP, 0, MAKELPARAM(250, 150));
        EXPECT_EQ(Study.marks.knownEntries, 0u);
        // A move within the system's click distance is still a click.
        SendMessageW(AppState.talkHwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, inside);
        SendMessageW(AppState.talkHwnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(151, 81));
        SendMessageW(AppState.talkHwnd, WM_LBUTTONUP, 0, MAKELPARAM(151, 81));
        EXPECT_EQ(Study.marks.knownEntries, 1u);
        EXPECT_EQ(ShownHanja(), u"漢字1");
        EXPECT_EQ(std::wstring(TalkWindow::Instance().notice), L"漢字1 — 알아요! 1일 뒤 복습");
    });
    EXPECT_EQ(StoredBucketMarks(kFullBuckets).count(u"漢字1\tかな1"), 1u);
}

// While the mouse rests on the bubble a word tick changes nothing; once it has
// left, the word goes a second later, then the interval runs as before.
TEST_F(StudyShell, TheWordWaitsUnderTheMouse) {
    StoreDword(kOption, L"TimeSet", 600);
    StoreDword(kOption, L"difference", 0);
    StartRun();
    SetTimerRecorder timers;
    RunMainWindow([&] {
        TalkWindow& talk = TalkWindow::Instance();
        SendMessageW(AppState.talkHwnd, WM_MOUSEMOVE, 0, MAKELPARAM(150, 80));
        EXPECT_TRUE(talk.hovering);
        SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
        EXPECT_EQ(ShownHanja(), u"漢字1");
        SendMessageW(AppState.talkHwnd, WM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(timers.LastWindowTimer(WORD_TIMER_ID), 1000u);
        SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
        EXPECT_EQ(ShownHanja(), u"漢字2");
        EXPECT_EQ(timers.LastWindowTimer(WORD_TIMER_ID), 600000u);
        // No tick came while the mouse rested: leaving starts the full interval again.
        SendMessageW(AppState.talkHwnd, WM_MOUSEMOVE, 0, MAKELPARAM(150, 80));
        SendMessageW(AppState.talkHwnd, WM_MOUSELEAVE, 0, 0);
        EXPECT_EQ(timers.LastWindowTimer(WORD_TIMER_ID), 600000u);
        EXPECT_EQ(ShownHanja(), u"漢字2");
    });
}

TEST_F(StudyShell, TheWheelGoesBackAndForwardWithAFullIntervalEachStep) {
    StoreDword(kOption, L"TimeSet", 7);
    StartRun();
    SetTimerRecorder timers;
    RunMainWindow([&] {
        SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
        EXPECT_EQ(ShownHanja(), u"漢字2");
        struct Step { short delta; const char16_t* shown; };
        const Step steps[] = {{WHEEL_DELTA, u"漢字1"}, {WHEEL_DELTA, u"漢字1"}, {-WHEEL_DELTA, u"漢字2"},
                              {-WHEEL_DELTA, u"漢字3"}, {WHEEL_DELTA * 2, u"漢字1"}, {-WHEEL_DELTA / 2, u"漢字1"},
                              {-WHEEL_DELTA / 2, u"漢字2"}};
        for (const Step& step : steps) {
            const std::size_t before = timers.calls().size();
            SendMessageW(AppState.talkHwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, step.delta), 0);
            EXPECT_EQ(ShownHanja(), step.shown) << step.delta;
            if (std::abs(step.delta) >= WHEEL_DELTA || step.shown == std::u16string(u"漢字2")) {
                EXPECT_GT(timers.calls().size(), before);
                EXPECT_EQ(timers.LastWindowTimer(WORD_TIMER_ID), 7000u);
            }
        }
    });
}

TEST_F(StudyShell, ALeftClickOnTheTrayIconShowsBothWindows) {
    StoreDword(kOption, L"Show_Main", 0);
    StoreDword(kOption, L"Show_Talk", 0);
    StartRun();
    RunMainWindow([] {
        ASSERT_TRUE(PumpUntil([] { return !IsWindowVisible(AppState.talkHwnd) && !IsWindowVisible(AppState.mainHwnd); }));
        SendMessageW(AppState.mainHwnd, WM_TRAY_NOTIFY, 0, WM_LBUTTONDOWN);
        EXPECT_TRUE(IsWindowVisible(AppState.mainHwnd));
        EXPECT_TRUE(IsWindowVisible(AppState.talkHwnd));
    });
    EXPECT_EQ(StoredDword(kOption, L"Show_Main"), 1u);
    EXPECT_EQ(StoredDword(kOption, L"Show_Talk"), 1u);
}

// What the bubble draws for the learner, as DrawContent draws it at each level:
// the all-known notice, the review mark, and under the mouse the hidden rows.
TEST_F(StudyShell, TheBubbleDrawsTheNoticeTheReviewMarkAndTheBackOfTheCard) {
    StartRun();
    RunMainWindow([] {
        TalkWindow& talk = TalkWindow::Instance();
        const bubble_text::Canvas canvas;
        const HDC memory = canvas.dc();
        const ShownWord word = Study.shown;
        struct Case { ShownKind kind; bool hovering; std::int32_t level; bool reading, meaning, mark; };
        const Case cases[] = {
            {ShownKind::Word, false, Hard, false, false, false},
            {ShownKind::Word, true, Hard, true, true, false},
            {ShownKind::Word, true, Medium, true, true, false},
            {ShownKind::Review, false, Easy, true, true, true},
            {ShownKind::AllKnown, false, Hard, true, true, false},
        };
        for (const Case& c : cases) {
            Study.shown = {c.kind, word.index};
            talk.currentWord = c.kind == ShownKind::AllKnown ? WordEntry{} : AppState.words[word.index];
            talk.hovering = c.hovering;
            AppState.difficulty = c.level;
            talk.DrawContent(memory);
            const int at = static_cast<int>(&c - cases);
            EXPECT_EQ(DarkPixels(memory, 36, 50) > 0, c.reading) << "reading, case " << at;
            EXPECT_EQ(DarkPixels(memory, 110, 130) > 0, c.meaning) << "meaning, case " << at;
            EXPECT_EQ(DarkPixels(memory, 20, 34, 268, 300) > 0, c.mark) << "review mark, case " << at;
        }
        talk.hovering = false;
    });
}

TEST_F(StudyShell, AListOfKnownWordsSaysSoInsteadOfLooping) {
    WriteBytes(L"jap_dic_uni.txt", test_text::Utf16Le(u"一;いち;일\r\n二;に;이\r\n"));
    StoreMarks(kFullBuckets, {{u"一", u"いち", {1, Today()}}, {u"二", u"に", {1, Today()}}});
    StartRun();
    RunMainWindow([] {
        EXPECT_EQ(Study.shown.kind, ShownKind::AllKnown);
        SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
        EXPECT_EQ(Study.shown.kind, ShownKind::AllKnown);
        EXPECT_EQ(ShownHanja(), u"");
    });
}

constexpr wchar_t kFullList[] = L"Software\\Lumivo\\Lists\\jap_dic_uni.txt";

// 모르겠어요 from the menu: the notice on the word, then the word back after
// five more words whatever the order, and its queue stored for the next start.
TEST_F(StudyShell, UnknownBringsTheWordBackAfterFiveWords) {
    StartRun();
    RunMainWindow([] {
        ASSERT_EQ(ShownHanja(), u"漢字1");
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_MARK_UNKNOWN, 0);
        EXPECT_EQ(ShownHanja(), u"漢字1");
        EXPECT_EQ(std::wstring(TalkWindow::Instance().notice), L"漢字1 — 곧 다시 나와요");
        EXPECT_TRUE(ValueExists(kFullList, L"Relearn")) << "stored at once, for a kill";
        SendMessageW(AppState.talkHwnd, WM_TIMER, NOTICE_TIMER_ID, 0);
        std::vector<std::u16string> shown{ShownHanja()};
        for (int tick = 0; tick < 5; ++tick) {
            SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
            shown.push_back(ShownHanja());
        }
        EXPECT_EQ(shown, (std::vector<std::u16string>{u"漢字2", u"漢字3", u"漢字4", u"漢字0", u"漢字2", u"漢字1"}))
            << "not in its order in between";
        EXPECT_EQ(Study.marks.knownEntries, 0u) << "a new word not known stays new";
    });
    StartStudy(nullptr);  // the next start's own step
    const auto held = Study.marks.relearning.find(1);
    ASSERT_NE(held, Study.marks.relearning.end());
    EXPECT_EQ(held->second.pass, 1) << "waiting for its second return";
}

// While a menu or a message box of the program is open, the word timer does not
// move the word on, however often it comes; after, it does.
TEST_F(StudyShell, TheWordHoldsWhileAMenuOrABoxIsOpen) {
    StoreDword(kOption, L"TimeSet", 1);
    StartRun();
    RunMainWindow([] {
        std::vector<std::u16string> underMenu;
        WhenReady([&] {
            if (!OpenMenuWindow()) return false;
            for (int tick = 0; tick < 3; ++tick) {
                SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
                underMenu.push_back(ShownHanja());
            }
            EndMenu();
            return true;
        });
        OpenTrayMenu();
        EXPECT_EQ(underMenu, std::vector<std::u16string>(3, u"漢字1"));
        std::u16string underBox;
        {
            MessageBoxWatcher box(300, [&] {
                SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
                underBox = ShownHanja();
            });
            MessageBoxW(AppState.mainHwnd, L"?", L"Orvela", MB_OK);
        }
        EXPECT_EQ(underBox, u"漢字1");
        SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
        EXPECT_EQ(ShownHanja(), u"漢字2") << "the tick that waited, once nothing is open";
    });
}

// The lowest and highest rows of the band [top, bottom) that hold a dark pixel.
std::pair<int, int> DarkRows(const bubble_text::Canvas& canvas, int top, int bottom) {
    int first = -1, last = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = 10; x < 300; ++x) {
            if (!canvas.Dark(x, y)) continue;
            if (first < 0) first = y;
            last = y;
            break;
        }
    }
    return {first, last};
}

// The notice after a grading: on the graded word, with its reading and meaning
// at any level, in text at least as tall as the reading's.
TEST_F(StudyShell, TheGradeNoticeShowsOnTheWordWithEveryRow) {
    WriteBytes(L"jap_dic_uni.txt", test_text::Utf16Le(u"準備;じゅんび;준비\r\n比較;ひかく;비교\r\n"));
    StoreDword(kOption, L"difference", 0);
    StartRun();
    RunMainWindow([] {
        TalkWindow& talk = TalkWindow::Instance();
        bubble_text::Canvas canvas;
        ASSERT_EQ(ShownHanja(), u"比較");
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_MARK_KNOWN, 0);
        EXPECT_EQ(std::wstring(talk.notice), L"比較 — 알아요! 1일 뒤 복습");
        talk.DrawContent(canvas.dc());
        const auto reading = DarkRows(canvas, 30, 51);
        const auto headword = DarkRows(canvas, 55, 86);
        const auto notice = DarkRows(canvas, 86, 107);
        const auto meaning = DarkRows(canvas, 110, 130);
        ASSERT_GE(reading.first, 0) << "the reading, though the level hides it";
        ASSERT_GE(headword.first, 0);
        ASSERT_GE(notice.first, 0);
        EXPECT_GE(meaning.first, 0) << "the meaning, though the level hides it";
        EXPECT_GE(notice.second - notice.first, reading.second - reading.first) << "as tall as the reading";
        SendMessageW(AppState.talkHwnd, WM_TIMER, NOTICE_TIMER_ID, 0);
        EXPECT_EQ(ShownHanja(), u"準備");
        canvas.Clear();
        talk.DrawContent(canvas.dc());
        EXPECT_LT(DarkRows(canvas, 30, 51).first, 0) << "the next word at the level again";
    });
}

// 떠올리기: each word shows its headword alone; its reading and meaning come half
// an interval later, under the mouse, or when asked; choosing it again turns it off.
TEST_F(StudyShell, RecallShowsTheHeadwordAloneUntilTheWordIsRevealed) {
    StoreDword(kOption, L"Recall", 1);
    StartRun();
    SetTimerRecorder timers;
    RunMainWindow([&] {
        TalkWindow& talk = TalkWindow::Instance();
        bubble_text::Canvas canvas;
        const auto rows = [&] {
            canvas.Clear();
            talk.DrawContent(canvas.dc());
            return std::vector<bool>{DarkPixels(canvas.dc(), 58, 104) > 0, DarkPixels(canvas.dc(), 30, 50) > 0,
                                     DarkPixels(canvas.dc(), 110, 130) > 0};
        };
        const std::vector<bool> alone{true, false, false}, all{true, true, true};
        EXPECT_EQ(rows(), alone) << "at the easy level, which shows everything otherwise";
        SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
        EXPECT_EQ(timers.LastWindowTimer(REVEAL_TIMER_ID), 2500u) << "half the 5 s interval";
        EXPECT_EQ(rows(), alone);
        SendMessageW(AppState.talkHwnd, WM_TIMER, REVEAL_TIMER_ID, 0);
        EXPECT_EQ(rows(), all);
        SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
        EXPECT_EQ(rows(), alone) << "each word alone first";
        talk.RevealHiddenRows();  // the key for it
        EXPECT_EQ(rows(), all);
        SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
        SendMessageW(AppState.talkHwnd, WM_MOUSEMOVE, 0, MAKELPARAM(150, 80));
        EXPECT_EQ(rows(), all) << "under the mouse";
        SendMessageW(AppState.talkHwnd, WM_MOUSELEAVE, 0, 0);

        HMENU levels = nullptr;
        UINT state = 0;
        std::wstring text;
        WhenReady([&] {
            if (!TalkWindow::Instance().popupMenu || !OpenMenuWindow()) return false;
            levels = GetSubMenu(TalkWindow::Instance().popupMenu, 3);
            state = GetMenuState(levels, ID_RECALL, MF_BYCOMMAND);
            text = Text(levels, ID_RECALL, MF_BYCOMMAND);
            EndMenu();
            return true;
        });
        OpenTalkMenu();
        EXPECT_NE(state, static_cast<UINT>(-1)) << "under 난이도 조절";
        EXPECT_TRUE(state & MF_CHECKED);
        EXPECT_EQ(text, L"떠올리기 : 한자만 먼저 나옵니다");
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_RECALL, 0);
        EXPECT_EQ(AppState.recall, 0);
        SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
        EXPECT_EQ(rows(), all) << "the easy level as before";
    });
    EXPECT_EQ(StoredDword(kOption, L"Recall"), 0u);
    EXPECT_EQ(StoredDword(kOption, L"difference"), std::nullopt) << "the level is left as it was";
}

// A marking dated after today (the clock was ahead) counts as made today, and
// is stored so; a relearn queue the program did not write is left as it is.
TEST_F(StudyShell, AMarkDatedAheadIsStoredAsTodaysAndAForeignQueueIsLeftAlone) {
    StoreBucket(u"漢字2", u"かな2", {2, Today() + 400});
    const DWORD foreign = 7;
    StoreRaw(kFullList, L"Relearn", REG_DWORD, &foreign, sizeof foreign);
    StartRun();
    EXPECT_EQ(StoredBucketMarks(kFullBuckets).at(u"漢字2\tかな2").day, Today());
    EXPECT_EQ(StoredBucketMarks(kFullBuckets).at(u"漢字2\tかな2").step, 2);
    RunMainWindow([] {
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_MARK_UNKNOWN, 0);
        SendMessageW(AppState.talkHwnd, WM_TIMER, NOTICE_TIMER_ID, 0);
    });
    EXPECT_EQ(StoredDword(kFullList, L"Relearn"), 7u);
}

// A review shown and not answered waits for the next day, also through a switch
// to another list and back (what the full list kept is stored at the switch).
TEST_F(StudyShell, AnUnansweredReviewWaitsThroughAListSwitch) {
    WriteLevelList();
    StoreBucket(u"漢字4", u"かな4", {1, Today() - 1});
    StartRun();
    RunMainWindow([] {
        ASSERT_EQ(Study.shown.kind, ShownKind::Review) << "the due review first";
        ASSERT_EQ(ShownHanja(), u"漢字4");
        SeenMenu(TalkWindow::Instance(), OpenTalkMenu);
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_LIST_FIRST + 1, 0);
        ASSERT_EQ(AppState.words.size(), 2u);
        SeenMenu(TalkWindow::Instance(), OpenTalkMenu);
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_LIST_FIRST, 0);
        ASSERT_EQ(AppState.words.size(), 5u);
        std::vector<ShownKind> kinds{Study.shown.kind};
        for (int tick = 0; tick < 6; ++tick) {
            SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
            kinds.push_back(Study.shown.kind);
        }
        EXPECT_EQ(std::count(kinds.begin(), kinds.end(), ShownKind::Review), 0) << "not again today";
    });
}

}  // namespace

