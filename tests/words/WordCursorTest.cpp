/*
 * Steps a WordCursor over small lists and checks both the entry handed back and the index written
 * to the caller's variable. Each table row gives a list size, a stored index and the entries
 * expected. The parameterised test sets the cursor up once, then calls NextWord once per expected
 * entry and finds out by content which entry came back. Two more tests cover an empty list and a
 * cursor that was never set up, where the index has to stay as it was.
 */
#include "words/WordCursor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Entry i has the headword "w<i>", so a returned copy tells which entry it is.
WordList MakeList(std::size_t size) {
    WordList words(size);
    for (std::size_t i = 0; i < size; ++i) {
        // The digit is u'0' plus i, so entry 3 is named "w3"; names stay digits up to ten entries,
        // and the cases here need four at most.
        const std::u16string name = u"w" + std::u16string(1, static_cast<char16_t>(u'0' + i));
        std::copy(name.begin(), name.end(), words[i].hanja);
        words[i].meaning[0] = u'm';
    }
    return words;
}

// Compares all three slots whole, beyond the end of the text too. The first match wins, so entries
// must differ; -1 can never equal an expected position and so fails the test.
int IndexOf(const WordList& words, const WordEntry& entry) {
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (std::equal(std::begin(entry.hanja), std::end(entry.hanja), words[i].hanja) &&
            std::equal(std::begin(entry.yomigana), std::end(entry.yomigana), words[i].yomigana) &&
            std::equal(std::begin(entry.meaning), std::end(entry.meaning), words[i].meaning)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool IsEmptyEntry(const WordEntry& entry) {
    const char16_t* units = entry.hanja;  // the record is 80 units in a row
    return std::all_of(units, units + sizeof(WordEntry) / sizeof(char16_t), [](char16_t u) { return u == 0; });
}

struct CursorCase {
    const char* name;
    std::size_t size;
    std::int32_t stored;
    std::int32_t indexAfterSetUp;
    std::vector<int> shown;  // the entries the first ticks show, in order
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const CursorCase& c, std::ostream* os) { *os << c.name; }

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Worked through: a stored 7 in a list of three is brought down to 2 at set-up, so the first tick
// wraps to 0. A stored -5 becomes 0, so the first tick shows entry 1.
const CursorCase kCursorCases[] = {
    {"ListOfOneAlwaysShowsItsEntry", 1, 0, 0, {0, 0, 0}},
    {"TwoEntriesOnAFirstRun", 2, 0, 0, {1, 0, 1, 0}},
    {"FirstRunStartsWithTheSecondEntry", 4, 0, 0, {1, 2, 3, 0, 1}},
    {"StoredIndexGoesOnWithTheEntryAfterIt", 4, 1, 1, {2, 3, 0}},
    {"DicCountNamingTheLastStartsAgainWithTheFirst", 3, 2, 2, {0, 1, 2, 0}},
    {"DicCountEqualToTheSizeActsAsTheLast", 3, 3, 2, {0, 1}},
    {"DicCountBeyondTheSizeActsAsTheLast", 3, 7, 2, {0, 1}},
    {"LargestDicCountActsAsTheLast", 3, kMax, 2, {0}},
    {"NegativeDicCountCountsAsZero", 3, -5, 0, {1, 2, 0}},
    {"SmallestDicCountCountsAsZero", 3, kMin, 0, {1}},
    {"ListOfOneWithAStaleDicCount", 1, 9, 0, {0, 0}},
};

class WordCursorTest : public testing::TestWithParam<CursorCase> {};

TEST_P(WordCursorTest, ShowsEntriesInTurnAndIndexNamesTheEntryShown) {
    const CursorCase& c = GetParam();
    const WordList words = MakeList(c.size);
    WordCursor cursor{};
    // Lies outside every case's list, so a set-up that left the index unwritten would show.
    std::int32_t wordIndex = 12345;
    SetUpWordCursor(cursor, words, c.stored, wordIndex);
    EXPECT_EQ(wordIndex, c.indexAfterSetUp);

    std::vector<int> shown;
    for (std::size_t tick = 0; tick < c.shown.size(); ++tick) {
        const WordEntry entry = NextWord(cursor, wordIndex);
        shown.push_back(IndexOf(words, entry));
        EXPECT_EQ(wordIndex, shown.back()) << "after tick " << tick;
    }
    EXPECT_EQ(shown, c.shown);
}

// The case name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Rules, WordCursorTest, testing::ValuesIn(kCursorCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A run whose dictionary could not be read stores back the value it read.
TEST(WordCursor, EmptyListGivesEmptyEntriesAndKeepsTheStoredIndex) {
    for (const std::int32_t stored : {0, 5, -3, kMax}) {
        const WordList words;
        WordCursor cursor{};
        std::int32_t wordIndex = 0;
        SetUpWordCursor(cursor, words, stored, wordIndex);
        EXPECT_EQ(wordIndex, stored);
        // Several ticks, because a step that still counted up would show here; with kMax it would
        // overflow.
        for (int tick = 0; tick < 3; ++tick) {
            EXPECT_TRUE(IsEmptyEntry(NextWord(cursor, wordIndex)));
            EXPECT_EQ(wordIndex, stored);
        }
    }
}

// The program's state record is zero-filled before start-up; its cursor must be
// safe to step before (or without) a set-up.
TEST(WordCursor, ZeroFilledCursorActsAsAnEmptyList) {
    WordCursor cursor{};
    // Not zero, so a step that reset the index would be noticed.
    std::int32_t wordIndex = 7;
    EXPECT_TRUE(IsEmptyEntry(NextWord(cursor, wordIndex)));
    EXPECT_EQ(wordIndex, 7);
}

}  // namespace
