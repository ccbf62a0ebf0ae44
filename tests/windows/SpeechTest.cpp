/*
 * Checks the reading aloud of words: on request from the menu or the hot key, by itself for each
 * new word, and with the voice the user chose. TestVoices supplies voices that write to a log when
 * they begin a word and again when they end or are cut off, so the tests compare log lines instead
 * of sound. Voices and options are set before StartRun, and commands are then sent to the bubble
 * inside RunMainWindow. Speech goes on after a command returns, so a test waits for log lines, or
 * pumps messages for a while to show that none come.
 */
#include "res/resource.h"
#include "state/AppState.h"
#include "state/StudyState.h"
#include "settings/SettingsStore.h"
#include "tests/TestText.h"
#include "tests/speech/TestVoices.h"
#include "tests/support/WinTestSupport.h"
#include "windows/HotKeys.h"
#include "windows/MainWindow.h"
#include "windows/SpeechCommands.h"
#include "windows/WordVoice.h"
#include "windows/TalkWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace testing_support;
using testing_speech::TestVoices;

namespace {

// Entries of each kind, and what the voice is to say for each, by headword.
const std::map<std::wstring, std::wstring> kSpoken = {
    {L"学校", L"がっこう"}, {L"今日", L"きょう"}, {L"ビル", L"ビル"}};

// The three entries differ in their reading: 学校 has one, 今日 has two parted by ・ of which only the
// first is to be spoken, and ビル has none, so its headword is spoken. kSpoken must be kept in step
// with this list, as the tests look up each shown word there.
void WriteSpokenList() {
    WriteBytes(L"jap_dic_uni.txt", test_text::Utf16Le(u"学校;がっこう;학교\r\n今日;きょう・こんにち;오늘\r\nビル\r\n"));
}

// The word is held as char16_t text; wchar_t is also 16 bits on Windows, so the cast reads the
// same units. The returned string is a copy and stays valid when the next word is shown.
std::wstring Headword() {
    return reinterpret_cast<const wchar_t*>(TalkWindow::Instance().currentWord.hanja);
}

void Command(UINT id) { SendMessageW(AppState.talkHwnd, WM_COMMAND, id, 0); }

// The menu state of `id` in the bubble's menu while it is on screen; `during` runs then too.
UINT MenuState(UINT id, const std::function<void()>& during = {}) {
    // This value comes back unchanged if the menu was never read. An identifier the menu lacks
    // gives -1 from GetMenuState instead.
    UINT state = 0xdeadbeef;
    TalkWindow& talk = TalkWindow::Instance();
    // Arranged before the menu is asked for, because the WM_CONTEXTMENU call below does not return
    // while the menu is open. Answering false means the menu is not up yet.
    WhenReady([&] {
        if (!talk.popupMenu || !OpenMenuWindow()) return false;
        state = GetMenuState(talk.popupMenu, id, MF_BYCOMMAND);
        if (during) during();
        // Closing the menu is what lets the SendMessageW below return, so it comes after
        // everything that needs the menu on screen, `during` included.
        EndMenu();
        return true;
    });
    SendMessageW(AppState.talkHwnd, WM_CONTEXTMENU, 0, MAKELPARAM(200, 150));
    return state;
}

class Speech : public ProgramTest {
protected:
    // The list is written after the base set-up and before any test calls StartRun, so each run
    // starts with these three words.
    void SetUp() override {
        ProgramTest::SetUp();
        WriteSpokenList();
    }
    // Google Test builds a new fixture for each test, so a test has only the voices it adds
    // itself.
    TestVoices voices;
};

TEST_F(Speech, HearThisWordSaysTheReadingTheFirstOfTwoOrTheHeadword) {
    // 411 is the hexadecimal language identifier of Japanese, 412 that of Korean.
    voices.Add(L"OrvelaTestJa", L"411");
    StartRun();
    RunMainWindow([&] {
        std::vector<std::wstring> expected;
        for (int i = 0; i < 3; ++i) {
            if (i > 0) TalkWindow::Instance().ShowNextWord();
            ASSERT_EQ(kSpoken.count(Headword()), 1u);
            expected.push_back(kSpoken.at(Headword()));
            Command(ID_SPEAK_WORD);
            // Two lines for each word, its beginning and its end: 2, 4, then 6. Waiting for the
            // end as well keeps the next ShowNextWord from cutting the word off.
            ASSERT_TRUE(voices.WaitForLines(2 * expected.size(), 5000));
        }
        EXPECT_EQ(voices.BeganTexts(), expected);
        // Three different texts in three showings prove that each kind of entry had its turn,
        // whatever order the words came in.
        EXPECT_EQ(std::set<std::wstring>(expected.begin(), expected.end()).size(), 3u) << "each kind once";
    });
    EXPECT_FALSE(ValueExists(kOption, L"Speak_Each_Word")) << "nothing stored for a user who only listens";
}

TEST_F(Speech, TheSpeakKeySaysTheWordOnDisplay) {
    voices.Add(L"OrvelaTestJa", L"411");
    StartRun();
    RunMainWindow([&] {
        // Waits until the key is registered, which shows that Windows accepted it. The key press
        // itself is then replaced by a WM_HOTKEY message.
        ASSERT_TRUE(PumpUntil([] { return HotKeyStateOf(HotKeyAction::Speak) == HotKeyState::Registered; }))
            << "Ctrl+Alt+S is on by default";
        TalkWindow::Instance().ShowNextWord();
        const std::wstring expected = kSpoken.at(Headword());
        // The identifier the key is registered under, as the system sends it.
        SendMessageW(AppState.mainHwnd, WM_HOTKEY, static_cast<WPARAM>(HotKeyAction::Speak) + 1, 0);
        ASSERT_TRUE(voices.WaitForLines(2, 5000));
        EXPECT_EQ(voices.BeganTexts(), std::vector<std::wstring>{expected});
    });
}

TEST_F(Speech, EachNewWordIsSaidOnceInOrderAndNothingAfterTheEnd) {
    // At 400 ms a word, the voice can still be speaking when the next word comes.
    voices.Add(L"OrvelaTestJa", L"411", 400);
    StoreDword(kOption, L"Speak_Each_Word", 1);
    StartRun();
    std::vector<std::wstring> shown;
    RunMainWindow([&] {
        shown.push_back(kSpoken.at(Headword()));  // the first word, spoken as the run starts
        ASSERT_TRUE(voices.WaitForLines(1, 5000));
        TalkWindow& talk = TalkWindow::Instance();
        for (int i = 0; i < 3; ++i) {
            talk.ShowNextWord();
            shown.push_back(kSpoken.at(Headword()));
            // A showing is said once: repaints and an opened menu say nothing again.
            RedrawWindow(AppState.talkHwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            MenuState(ID_SPEAK_EACH);
            // Counts beginnings, not log lines, because a word may be cut off by the next and the
            // number of other lines depends on timing.
            ASSERT_TRUE(PumpUntil([&] { return voices.BeganTexts().size() == shown.size(); }));
        }
        // The condition is never true, so this just handles messages for 100 ms, time for an
        // unwanted repeat to reach the log.
        PumpUntil([] { return false; }, 100);
    });
    const std::size_t linesAtExit = voices.Log().size();
    EXPECT_EQ(voices.BeganTexts(), shown);
    Sleep(800);  // twice what the voice takes to say a word
    const std::vector<testing_speech::Said> log = voices.Log();
    EXPECT_EQ(log.size(), linesAtExit) << "nothing more once the program has ended";
    ASSERT_FALSE(log.empty());
    // A last line of "begin" would mean a word was left open, neither finished nor stopped, when
    // the run ended.
    EXPECT_NE(log.back().event, L"begin") << "the last word was said to its end or stopped at exit";
}

TEST_F(Speech, WithTheBubbleHiddenNewWordsAreNotReadButTheWordIsOnRequest) {
    voices.Add(L"OrvelaTestJa", L"411");
    StoreDword(kOption, L"Speak_Each_Word", 1);
    StoreDword(kOption, L"Show_Talk", 0);
    StartRun();
    RunMainWindow([&] {
        TalkWindow::Instance().ShowNextWord();
        // Nothing can be waited for when nothing should happen, so messages are handled for 300 ms
        // before the log is checked.
        PumpUntil([] { return false; }, 300);
        EXPECT_TRUE(voices.Log().empty());
        Command(ID_SPEAK_WORD);
        ASSERT_TRUE(voices.WaitForLines(1, 5000));
        EXPECT_EQ(voices.BeganTexts(), std::vector<std::wstring>{kSpoken.at(Headword())});
    });
}

TEST_F(Speech, TheOptionIsOffUntilChosenAndThenStored) {
    voices.Add(L"OrvelaTestJa", L"411");
    StartRun();
    RunMainWindow([&] {
        // Both bits are tested together: the item is neither ticked nor greyed, so it can be
        // chosen but is off.
        EXPECT_EQ(MenuState(ID_SPEAK_EACH) & (MF_CHECKED | MF_GRAYED), 0u);
        TalkWindow::Instance().ShowNextWord();
        PumpUntil([] { return false; }, 200);
        EXPECT_TRUE(voices.Log().empty()) << "off by default";
        Command(ID_SPEAK_EACH);
        EXPECT_EQ(StoredDword(kOption, L"Speak_Each_Word"), 1u);
        EXPECT_EQ(MenuState(ID_SPEAK_EACH) & MF_CHECKED, static_cast<UINT>(MF_CHECKED));
        TalkWindow::Instance().ShowNextWord();
        EXPECT_TRUE(voices.WaitForLines(1, 5000));
        // The same command turns the option off again, and a 0 is stored in place of the 1.
        Command(ID_SPEAK_EACH);
        EXPECT_EQ(StoredDword(kOption, L"Speak_Each_Word"), 0u);
    });
}

TEST_F(Speech, AVoiceThatTakesLongDoesNotHoldUpTheWindows) {
    // A word takes 20 seconds, far longer than the 5-second waits, so a second log line in that
    // time cannot be the word's natural end.
    voices.Add(L"OrvelaTestSlow", L"411", 20000);
    StartRun();
    RunMainWindow([&] {
        Command(ID_SPEAK_WORD);
        ASSERT_TRUE(voices.WaitForLines(1, 5000));
        // While the voice is still speaking, the bubble paints and the menu opens.
        InvalidateRect(AppState.talkHwnd, nullptr, TRUE);
        // GetUpdateRect returns zero once nothing is left to paint, so this waits until the
        // invalidated bubble has really been painted.
        EXPECT_TRUE(PumpUntil([] { return !GetUpdateRect(AppState.talkHwnd, nullptr, FALSE); }))
            << "the paint was delivered";
        bool menuOpened = false;
        MenuState(ID_SPEAK_WORD, [&] { menuOpened = true; });
        EXPECT_TRUE(menuOpened);
        const std::vector<testing_speech::Said> log = voices.Log();
        // A single "begin" line shows that the voice had neither finished nor been stopped while
        // the bubble painted and the menu opened.
        ASSERT_EQ(log.size(), 1u) << "all this happened while the word was being said";
        EXPECT_EQ(log[0].event, L"begin");
    });
    // The end of the run stops it.
    ASSERT_TRUE(voices.WaitForLines(2, 5000));
    // Read after RunMainWindow has returned: the end of the run must cut the word off and not wait
    // out the 20 seconds.
    EXPECT_EQ(voices.Log()[1].event, L"cut");
}

TEST_F(Speech, TheNextWordStopsTheOneBeingSaid) {
    voices.Add(L"OrvelaTestSlow", L"411", 20000);
    StartRun();
    RunMainWindow([&] {
        Command(ID_SPEAK_WORD);
        ASSERT_TRUE(voices.WaitForLines(1, 5000));
        // Reading each new word is off here, so the new word adds no "begin" of its own and the
        // second line can only belong to the first word.
        TalkWindow::Instance().ShowNextWord();
        ASSERT_TRUE(voices.WaitForLines(2, 5000));
        EXPECT_EQ(voices.Log()[1].event, L"cut");
    });
}

TEST_F(Speech, WithoutAJapaneseVoiceTheItemsAreGreyedAndTheHintShowsOnce) {
    voices.Add(L"OrvelaTestKo", L"412");
    StartRun();
    RunMainWindow([&] {
        TalkWindow& talk = TalkWindow::Instance();
        // A null first line means that no hint is showing; the text is held as two lines, joined
        // with a space for the comparison below.
        EXPECT_EQ(talk.hint[0], nullptr) << "no hint before the menu opens";
        for (UINT id : {ID_SPEAK_WORD, ID_SPEAK_EACH}) {
            EXPECT_EQ(MenuState(id) & MF_GRAYED, static_cast<UINT>(MF_GRAYED)) << id;
        }
        ASSERT_NE(talk.hint[0], nullptr);
        EXPECT_EQ(std::wstring(talk.hint[0]) + L" " + talk.hint[1],
                  L"설정 → 시간 및 언어 → 음성에서 일본어 음성을 추가하면 단어를 들을 수 있어요");
        // The hint's timer message is sent by hand, so the test need not wait for it to run out.
        SendMessageW(AppState.talkHwnd, WM_TIMER, HINT_TIMER_ID, 0);
        EXPECT_EQ(talk.hint[0], nullptr) << "the hint ends";
        MenuState(ID_SPEAK_WORD);
        EXPECT_EQ(talk.hint[0], nullptr) << "shown once";
        // Even when asked directly, a Korean voice never reads the kana.
        Command(ID_SPEAK_WORD);
        PumpUntil([] { return false; }, 300);
    });
    EXPECT_TRUE(voices.Log().empty());
}

TEST_F(Speech, WithAJapaneseVoiceTheItemsAnswerAndNoHintShows) {
    voices.Add(L"OrvelaTestJa", L"411");
    StartRun();
    RunMainWindow([&] {
        for (UINT id : {ID_SPEAK_WORD, ID_SPEAK_EACH}) EXPECT_EQ(MenuState(id) & MF_GRAYED, 0u) << id;
        EXPECT_EQ(TalkWindow::Instance().hint[0], nullptr);
        // One voice: nothing to choose, so no list.
        EXPECT_EQ(MenuState(ID_VOICE_FIRST), static_cast<UINT>(-1));
        std::vector<std::wstring> texts;
        int sound = -1, about = -1, separators = 0;
        // The items are read from inside `during`, while the popup is certain to exist; its handle
        // is not used after the menu closes.
        MenuState(ID_SPEAK_WORD, [&] {
            HMENU popup = TalkWindow::Instance().popupMenu;
            for (int i = 0, n = GetMenuItemCount(popup); i < n; ++i) {
                wchar_t text[64] = {};
                GetMenuStringW(popup, i, text, 64, MF_BYPOSITION);
                if (std::wstring(text) == L"소리") sound = i;
                if (GetMenuItemID(popup, i) == ID_ABOUT) about = i;
                // Counts only separators after the sound item and before the About item. Exactly
                // one means that the sound item is in the group directly above About's.
                if (sound >= 0 && about < 0 && (GetMenuState(popup, i, MF_BYPOSITION) & MF_SEPARATOR)) ++separators;
            }
            // Without the sound item there is no submenu to read; texts then stays empty and the
            // comparison below fails.
            if (sound < 0) return;
            HMENU items = GetSubMenu(popup, sound);
            for (int j = 0, m = GetMenuItemCount(items); j < m; ++j) {
                wchar_t text[64] = {};
                GetMenuStringW(items, j, text, 64, MF_BYPOSITION);
                texts.push_back(text);
            }
        });
        EXPECT_EQ(texts, (std::vector<std::wstring>{L"이 단어 듣기", L"새 단어마다 읽어 주기"}));
        // In the group above the separator over "이 프로그램은?".
        EXPECT_GE(sound, 0);
        EXPECT_LT(sound, about);
        EXPECT_EQ(separators, 1);
    });
}

TEST_F(Speech, TheStoredVoiceSpeaksAndOneThatHasGoneFallsBackToTheFirst) {
    voices.Add(L"OrvelaTestA", L"411");
    voices.Add(L"OrvelaTestB", L"411");
    struct Case {
        std::wstring stored, voice;
    };
    // The voice that is present comes again at the end, after the fallbacks, to show that falling
    // back does not stick once a stored voice can be found.
    const Case cases[] = {
        {TestVoices::Id(L"OrvelaTestB"), L"OrvelaTestB"},
        {TestVoices::Id(L"OrvelaTestGone"), L"OrvelaTestA"},
        {L"", L"OrvelaTestA"},
        {TestVoices::Id(L"OrvelaTestB"), L"OrvelaTestB"},
    };
    StartRun();
    RunMainWindow([&] {
        std::size_t lines = 0;
        for (const Case& c : cases) {
            const std::string what(c.stored.begin(), c.stored.end());
            // As a start reads it.
            ASSERT_EQ(WriteOptionText(kVoiceValue, c.stored), 1);
            ReadSpeechOptions();
            // The list marks the voice that speaks.
            const UINT first = MenuState(ID_VOICE_FIRST), second = MenuState(ID_VOICE_FIRST + 1);
            EXPECT_EQ(first & MF_CHECKED, c.voice == L"OrvelaTestA" ? static_cast<UINT>(MF_CHECKED) : 0u) << what;
            EXPECT_EQ(second & MF_CHECKED, c.voice == L"OrvelaTestB" ? static_cast<UINT>(MF_CHECKED) : 0u) << what;
            Command(ID_SPEAK_WORD);
            lines += 2;
            ASSERT_TRUE(voices.WaitForLines(lines, 5000));
            // Each case adds a beginning and an end, so lines - 2 is the index of this case's
            // "begin": 0, 2, 4, then 6.
            EXPECT_EQ(voices.Log()[lines - 2].voice, c.voice) << what;
        }
    });
}

TEST_F(Speech, AVoiceChosenInTheListIsStoredAndSpeaks) {
    voices.Add(L"OrvelaTestA", L"411");
    voices.Add(L"OrvelaTestB", L"411");
    StartRun();
    RunMainWindow([&] {
        // Without this opening, the identifier sent next would not yet stand for a voice.
        MenuState(ID_VOICE_FIRST);  // the list is read when the menu opens
        Command(ID_VOICE_FIRST + 1);
        // What is stored is the voice's identifier, the same form the stored cases of the test
        // above use, not the name shown in the list.
        EXPECT_EQ(ReadOptionText(kVoiceValue), TestVoices::Id(L"OrvelaTestB"));
        Command(ID_SPEAK_WORD);
        ASSERT_TRUE(voices.WaitForLines(2, 5000));
        EXPECT_EQ(voices.Log()[0].voice, L"OrvelaTestB");
    });
}

}  // namespace
