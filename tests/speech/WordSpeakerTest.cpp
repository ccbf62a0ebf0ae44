/*
 * Checks which voices WordSpeaker lists, which one it speaks with, and how a new text or Close
 * interrupts speech. The tests register voices, call the speaker and compare its answers and the
 * voices' log with what is expected. Where speech is expected, they wait for a number of log lines
 * first, because Say returns before the text is finished.
 */
#include "ui/WordSpeaker.h"

#include <gtest/gtest.h>

#include "tests/speech/TestVoices.h"

namespace {

using testing_speech::kOneCoreVoices;
using testing_speech::TestVoices;

std::vector<std::wstring> Ids(const std::vector<VoiceInfo>& voices) {
    std::vector<std::wstring> ids;
    for (const VoiceInfo& voice : voices) ids.push_back(voice.id);
    return ids;
}

// Member order matters: the voices' registrations are in place before the speaker is built, and
// the speaker is destroyed before they are taken away.
class WordSpeakerTest : public ::testing::Test {
protected:
    TestVoices voices;
    WordSpeaker speaker;
};

// B is added before A yet expected after it, so the order is not that of adding. A also shows that
// 411 counts when it isn't the first language listed.
TEST_F(WordSpeakerTest, OnlyVoicesThatListJapaneseInTheSystemsOrderSapisFirst) {
    voices.Add(L"OrvelaTestB", L"411");
    voices.Add(L"OrvelaTestA", L"409;411");
    voices.Add(L"OrvelaTestKo", L"412");
    voices.Add(L"OrvelaTestNone", L"");
    voices.Add(L"OrvelaTestCore", L"411", 0, kOneCoreVoices);
    const std::vector<VoiceInfo> found = speaker.JapaneseVoices();
    EXPECT_EQ(Ids(found), (std::vector<std::wstring>{TestVoices::Id(L"OrvelaTestA"), TestVoices::Id(L"OrvelaTestB"),
                                                     TestVoices::Id(L"OrvelaTestCore", kOneCoreVoices)}));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0].name, L"Orvela test voice OrvelaTestA");
}

// Through Wine's own voice category, which hands out every voice whatever language is
// asked for: the speaker's own look at each voice's languages keeps the others out.
TEST(WordSpeakerOwnCheck, AVoiceOfAnotherLanguageIsNeverListedWhateverTheCategoryHandsOut) {
    // Built by hand instead of through the fixture, whose TestVoices would put the test server in
    // place of the category.
    TestVoices voices(false);
    voices.Add(L"OrvelaTestKo", L"412");
    voices.Add(L"OrvelaTestEnJa", L"409;411");
    WordSpeaker speaker;
    const std::vector<VoiceInfo> found = speaker.JapaneseVoices();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NE(found[0].id.find(L"OrvelaTestEnJa"), std::wstring::npos);
}

// The last case asks for B again after two fallbacks to A, so a fallback must not stick.
TEST_F(WordSpeakerTest, SaysWithTheVoiceAskedForOrTheFirstWhenThatOneHasGone) {
    voices.Add(L"OrvelaTestA", L"411");
    voices.Add(L"OrvelaTestB", L"411");
    struct Case {
        std::wstring asked, text, voice;
    };
    const Case cases[] = {
        {TestVoices::Id(L"OrvelaTestB"), L"がっこう", L"OrvelaTestB"},
        {TestVoices::Id(L"OrvelaTestGone"), L"やま", L"OrvelaTestA"},
        {L"", L"かわ", L"OrvelaTestA"},
        {TestVoices::Id(L"OrvelaTestB"), L"うみ", L"OrvelaTestB"},
    };
    // Runs on across the cases because the log is never emptied: the third case waits for 6 lines
    // and reads its "begin" at index 4.
    std::size_t lines = 0;
    for (const Case& c : cases) {
        ASSERT_TRUE(speaker.Say(c.text, c.asked));
        lines += 2;  // begin and end
        ASSERT_TRUE(voices.WaitForLines(lines, 5000));
        const testing_speech::Said said = voices.Log()[lines - 2];
        EXPECT_EQ(said.text, c.text);
        EXPECT_EQ(said.voice, c.voice) << std::string(c.asked.begin(), c.asked.end());
        EXPECT_EQ(speaker.VoiceInUse(), TestVoices::Id(c.voice));
    }
}

TEST_F(WordSpeakerTest, NothingIsSaidWithoutAJapaneseVoiceNorForAnEmptyText) {
    voices.Add(L"OrvelaTestKo", L"412");
    EXPECT_TRUE(speaker.JapaneseVoices().empty());
    EXPECT_FALSE(speaker.Say(L"がっこう", L""));
    EXPECT_FALSE(speaker.Say(L"がっこう", TestVoices::Id(L"OrvelaTestKo")));
    // With a usable voice present, the empty text is the only reason left for Say to refuse.
    voices.Add(L"OrvelaTestJa", L"411");
    EXPECT_FALSE(speaker.Say(L"", L""));
    // Silence gives no line to wait for, so unwanted speech gets this long to show up in the log.
    Sleep(200);
    EXPECT_TRUE(voices.Log().empty());
}

TEST_F(WordSpeakerTest, SayReturnsAtOnceAndTheNextTextCutsTheOneBeingSaid) {
    voices.Add(L"OrvelaTestSlow", L"411", 3000);
    const ULONGLONG start = GetTickCount64();
    ASSERT_TRUE(speaker.Say(L"いち", L""));
    // The first text must have begun before the second is asked for, or there might be nothing to
    // cut.
    ASSERT_TRUE(voices.WaitForLines(1, 5000));
    ASSERT_TRUE(speaker.Say(L"に", L""));
    ASSERT_TRUE(voices.WaitForLines(3, 5000));
    const std::vector<testing_speech::Said> log = voices.Log();
    EXPECT_EQ(log[0].event + L" " + log[0].text, L"begin いち");
    EXPECT_EQ(log[1].event + L" " + log[1].text, L"cut いち");
    EXPECT_EQ(log[2].event + L" " + log[2].text, L"begin に");
    // The first text was stopped, not said to its end: well before its three seconds.
    EXPECT_LT(log[1].ms - start, 3000u);
}

TEST_F(WordSpeakerTest, CloseStopsWhatIsBeingSaidAndNothingFollows) {
    voices.Add(L"OrvelaTestSlow", L"411", 3000);
    ASSERT_TRUE(speaker.Say(L"さん", L""));
    ASSERT_TRUE(voices.WaitForLines(1, 5000));
    speaker.Close();
    ASSERT_TRUE(voices.WaitForLines(2, 5000));
    // Time for an unwanted third line to arrive before the count is checked.
    Sleep(300);
    const std::vector<testing_speech::Said> log = voices.Log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1].event, L"cut");
    // A closed speaker starts again when asked.
    EXPECT_TRUE(speaker.Say(L"よん", L""));
    // The third line is the new text's "begin"; the test ends without waiting for its three
    // seconds.
    EXPECT_TRUE(voices.WaitForLines(3, 5000));
}

}  // namespace
