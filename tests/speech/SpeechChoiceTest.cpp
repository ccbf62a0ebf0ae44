/*
 * Checks the two choices made before a word is spoken: which text stands for a word entry and
 * which installed voice says it. Each runs on plain strings, so no speech engine is needed. Most
 * tests walk a table of cases and print the input of a failing one.
 */
#include "speech/SpokenText.h"
#include "speech/VoiceChoice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TestText.h"
#include "tests/study/StudyTestLists.h"

namespace {

using study_test::Entry;

// The reading is cut at the first ・ that has text before it, and both plain and ideographic spaces
// are trimmed. The headword is the fallback when no reading is left.
TEST(SpokenText, TheReadingItsFirstOfTwoOrElseTheHeadword) {
    struct Case {
        std::u16string hanja, yomigana, spoken;
    };
    const Case cases[] = {
        {u"学校", u"がっこう", u"がっこう"},
        {u"今日", u"きょう・こんにち", u"きょう"},
        {u"一日", u"ついたち・いちにち・いちじつ", u"ついたち"},
        {u"ビル", u"", u"ビル"},
        {u"山", u" やま ", u"やま"},
        {u"上手", u"じょうず ・ うわて", u"じょうず"},
        {u"読む", u"・よむ", u"よむ"},       // a stray separator in front
        {u"空", u"・", u"空"},              // nothing but separators: the headword
        {u"　海　", u"　", u"海"},
        {u"", u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SpokenText(Entry(c.hanja, c.yomigana)), c.spoken) << test_text::Show(c.yomigana);
    }
}

TEST(SpokenText, AReadingThatFillsItsSlotWithoutAnEndIsReadToTheSlotsEnd) {
    WordEntry entry = Entry(u"長", u"");
    // Filling every unit leaves no terminator in the slot, so only its size can end the reading.
    for (char16_t& unit : entry.yomigana) unit = u'あ';
    entry.meaning[0] = u'X';  // what follows the slot is not read
    EXPECT_EQ(SpokenText(entry), std::u16string(WordEntry::kYomiganaUnits, u'あ'));
}

TEST(VoiceChoice, LanguageAttributeLists) {
    struct Case {
        std::u16string attribute;
        bool japanese;
    };
    // An entry must equal the language as a whole hexadecimal number: 4110 and 10411 merely
    // contain 411. The nine digits of 100000411 would become 0x411 if cut to 32 bits, and must not
    // match.
    const Case cases[] = {
        {u"411", true},       {u"0411", true},     {u"409;411", true},  {u"411;409", true},
        {u" 411 ;409", true}, {u"412", false},     {u"409", false},     {u"", false},
        {u"4110", false},     {u"41", false},      {u"411x", false},    {u";;", false},
        {u"10411", false},    {u"x411;412", false}, {u"412;;411", true}, {u"100000411", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguagesInclude(c.attribute, kJapaneseLanguage), c.japanese) << test_text::Show(c.attribute);
    }
    EXPECT_TRUE(LanguagesInclude(u"412", 0x412));
}

TEST(VoiceChoice, TheStoredVoiceOrElseTheFirst) {
    const std::vector<std::u16string_view> ids = {u"HKEY_LOCAL_MACHINE\\Voices\\Tokens\\A",
                                                  u"HKEY_LOCAL_MACHINE\\Voices\\Tokens\\B",
                                                  u"HKEY_LOCAL_MACHINE\\Voices\\Tokens\\C"};
    struct Case {
        std::u16string stored;
        std::size_t chosen;
    };
    // Ids are compared without case. An id that is gone, cut short or empty gives index 0.
    const Case cases[] = {
        {u"HKEY_LOCAL_MACHINE\\Voices\\Tokens\\B", 1},
        {u"HKEY_LOCAL_MACHINE\\Voices\\Tokens\\C", 2},
        {u"hkey_local_machine\\voices\\tokens\\c", 2},
        {u"HKEY_LOCAL_MACHINE\\Voices\\Tokens\\Gone", 0},
        {u"HKEY_LOCAL_MACHINE\\Voices\\Tokens\\", 0},
        {u"", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(ChosenVoice(ids, c.stored), c.chosen) << test_text::Show(c.stored);
}

}  // namespace
