/*
 * These tests feed short texts to ParseDictionary and compare the list it returns with expected
 * rows, both sides turned into readable strings so that a failure prints text rather than raw
 * units. One table of cases drives the plain and the observed parse, so the two overloads are held
 * to the same rules. A second table checks what an observer is told: EventLog writes one string
 * per callback, and the whole log must match in content and order. Separate tests cover the
 * zeroing of unused slot units and the cut rule in FittingUnits.
 */
#include "words/DictionaryParser.h"

#include "tests/TestText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using Fields = std::array<std::u16string, 3>;

using test_text::Show;

// The using-declaration above puts the single-string Show into the same overload set, and the
// three calls here resolve to it.
std::string Show(const Fields& fields) {
    return "[" + Show(fields[0]) + " | " + Show(fields[1]) + " | " + Show(fields[2]) + "]";
}

// The text of one slot, after checking that it ends within the slot and that
// every unit after its NUL is zero.
template <std::size_t N>
std::u16string SlotText(const char16_t (&slot)[N]) {
    // With no NUL in the slot, end is slot + N: the first check fails, the second passes over an
    // empty range, and the string takes all N units. The array is not read past its end even then.
    const char16_t* end = std::find(slot, slot + N, u'\0');
    EXPECT_NE(end, slot + N) << "field without a NUL in its slot";
    // The range starts at the NUL itself, so text left behind by an earlier, longer field would be
    // caught here.
    EXPECT_TRUE(std::all_of(end, slot + N, [](char16_t unit) { return unit == 0; }))
        << "units after the NUL are not zero";
    return std::u16string(slot, end);
}

// Both Shown overloads give strings of the same shape, so the vectors compare directly: a missing,
// extra or reordered entry fails just as a wrong field does. Each slot passes through SlotText, so
// every case also checks the NUL and the zeroed tail.
std::vector<std::string> Shown(const WordList& words) {
    std::vector<std::string> shown;
    for (const WordEntry& entry : words) {
        shown.push_back(Show(Fields{SlotText(entry.hanja), SlotText(entry.yomigana), SlotText(entry.meaning)}));
    }
    return shown;
}

std::vector<std::string> Shown(const std::vector<Fields>& rows) {
    std::vector<std::string> shown;
    for (const Fields& row : rows) shown.push_back(Show(row));
    return shown;
}

std::u16string Repeat(char16_t unit, std::size_t count) { return std::u16string(count, unit); }

// Units that C++ literals cannot hold or that read badly inline.
const std::u16string kNul(1, u'\0');
// Kept apart from the text after it because a hex escape takes in all the hex digits that follow:
// in u"\x17d" the d would become part of the number.
const std::u16string kEnd(1, char16_t{0x0017});
const std::u16string kBom(1, char16_t{0xFEFF});
const std::u16string kHigh(1, char16_t{0xD842});
const std::u16string kLow(1, char16_t{0xDFB7});
// Must stay below kHigh and kLow, and the case tables below all of these: such strings are built
// at start-up in the order they are defined in the file.
const std::u16string kPair = kHigh + kLow;  // U+20BB7, one character in two units

struct ParseCase {
    const char* name;
    std::u16string text;
    std::vector<Fields> expected;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

// The three fields keep at most 9, 19 and 49 units. A cut that would split a surrogate pair gives
// up one unit more: eight h and a pair make ten units, the ninth is the pair's first half, so
// eight stay. Seven h and a pair make exactly nine and stay whole. A high surrogate followed by x
// is no pair, so it may be the ninth unit. A byte order mark counts like any other unit, which
// leaves room for 01234567 of ten digits.
const ParseCase kParseCases[] = {
    {"EmptyTextGivesEmptyList", u"", {}},
    {"LineWithCrLf", u"学校;がっこう;학교\r\n", {{u"学校", u"がっこう", u"학교"}}},
    {"LastLineWithoutLineEndIsLoaded", u"a;b;c\r\nd;e;f", {{u"a", u"b", u"c"}, {u"d", u"e", u"f"}}},
    {"CrLfAndCrLfEachEndOneLine", u"a;b;c\rd;e;f\ng;h;i\r\nj;k;l\r\n",
     {{u"a", u"b", u"c"}, {u"d", u"e", u"f"}, {u"g", u"h", u"i"}, {u"j", u"k", u"l"}}},
    {"LfCrIsTwoLineEndsAroundAnEmptyLine", u"a;b;c\n\rd;e;f\r", {{u"a", u"b", u"c"}, {u"d", u"e", u"f"}}},
    {"FourthFieldIsDropped", u"a;b;c;d;e\r\n", {{u"a", u"b", u"c"}}},
    {"SeparatorsAfterTheThirdFieldAreAllowed", u"a;b;c;\t;\r\n", {{u"a", u"b", u"c"}}},
    {"LeadingAndRepeatedSeparatorsCountAsOne", u";\t;a;;\t;b\t\tc\r\n", {{u"a", u"b", u"c"}}},
    {"TabAndSemicolonBothSeparate", u"a\tb;c\r\n", {{u"a", u"b", u"c"}}},
    {"SpacesStayInTheirField", u" a ; b\t c \r\n", {{u" a ", u" b", u" c "}}},
    {"ByteOrderMarkIsTheFirstUnitOfTheFirstHeadword", kBom + u"学校;がっこう;학교\r\n",
     {{kBom + u"学校", u"がっこう", u"학교"}}},
    {"ByteOrderMarkCountsAgainstTheNineUnits", kBom + u"0123456789;r;m\r\n", {{kBom + u"01234567", u"r", u"m"}}},
    {"EndMarkAtALineStartEndsTheList", u"a;b;c\r\n" + kEnd + u"d;e;f\r\ng;h;i\r\n", {{u"a", u"b", u"c"}}},
    {"EndMarkAtTheTextStartGivesEmptyList", kEnd + u"a;b;c\r\n", {}},
    {"EndMarkInsideALineIsText", u"a" + kEnd + u"b;c;d\r\n", {{u"a" + kEnd + u"b", u"c", u"d"}}},
    {"NulEndsTheListAndItsLineIsNotLoaded", u"a;b;c\r\nd;e" + kNul + u";f\r\ng;h;i\r\n", {{u"a", u"b", u"c"}}},
    {"NulAtTheTextStartGivesEmptyList", kNul + u"a;b;c\r\n", {}},
    {"ControlUnitsAreOrdinaryUnits",
     std::u16string(u"a\x01;b\x1F;\x0B\x0C\x0E") + u"\r\n", {{u"a\x01", u"b\x1F", u"\x0B\x0C\x0E"}}},
    {"EmptyLineAddsNoEntryAndCopiesNothing", u"a;b;c\r\n\r\nd\r\n", {{u"a", u"b", u"c"}, {u"d", u"", u""}}},
    {"SeparatorsOnlyLineAddsNoEntry", u"a;b;c\r\n;;\t;\r\nd;e;f\r\n", {{u"a", u"b", u"c"}, {u"d", u"e", u"f"}}},
    // Spaces alone are an empty card: ASCII, no-break and ideographic spaces, in
    // one field or in fields between separators, first line and last.
    {"LinesOfBlanksAddNoEntry", u"  \r\na;b;c\r\n ; \t \r\n\u3000;\u00A0\r\nd; ;f\r\n \u3000 ;\u3000; ;x\r\n \u3000 ",
     {{u"a", u"b", u"c"}, {u"d", u" ", u"f"}}},
    {"OneOrTwoFieldsLeaveTheOthersEmpty", u"x;y;z\r\nw\r\nu;v\r\n",
     {{u"x", u"y", u"z"}, {u"w", u"", u""}, {u"u", u"v", u""}}},
    {"FieldsOfExactlyTheirWidthFit", Repeat(u'h', 9) + u";" + Repeat(u'y', 19) + u";" + Repeat(u'm', 49) + u"\r\n",
     {{Repeat(u'h', 9), Repeat(u'y', 19), Repeat(u'm', 49)}}},
    {"LongerFieldsAreCutToTheirWidth",
     Repeat(u'h', 10) + u";" + Repeat(u'y', 25) + u";" + Repeat(u'm', 300) + u"\r\n",
     {{Repeat(u'h', 9), Repeat(u'y', 19), Repeat(u'm', 49)}}},
    {"CutNeverKeepsHalfAPair",
     Repeat(u'h', 8) + kPair + u";" + Repeat(u'y', 18) + kPair + u";" + Repeat(u'm', 48) + kPair + u"\r\n",
     {{Repeat(u'h', 8), Repeat(u'y', 18), Repeat(u'm', 48)}}},
    {"PairThatFitsIsKeptWhole", Repeat(u'h', 7) + kPair + u"x;r;m\r\n", {{Repeat(u'h', 7) + kPair, u"r", u"m"}}},
    {"LoneHighSurrogateAtTheCutIsNotAHalfPair", Repeat(u'h', 8) + kHigh + u"x;r;m\r\n",
     {{Repeat(u'h', 8) + kHigh, u"r", u"m"}}},
};

class ParseDictionaryTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseDictionaryTest, GivesTheExpectedEntries) {
    // The expected rows come from the table and not from the other overload, so a mistake shared
    // by both parses still fails.
    EXPECT_EQ(Shown(ParseDictionary(GetParam().text)), Shown(GetParam().expected));
}

// The observed parse is what check reports on; it must load exactly the same list.
class RecordingNothing final : public DictionaryObserver {
public:
    // Both callbacks do nothing, so a difference in the list can only come from the observed
    // overload itself.
    void OnLine(const LineReport&) override {}
    void OnListEnd(const ListEndReport&) override {}
};

TEST_P(ParseDictionaryTest, ObservedParseGivesTheSameEntries) {
    RecordingNothing observer;
    EXPECT_EQ(Shown(ParseDictionary(GetParam().text, observer)), Shown(GetParam().expected));
}

// The case name becomes part of the test's name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Rules, ParseDictionaryTest, testing::ValuesIn(kParseCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The fields of 30, 30 and 60 units are longer than the 9, 19 and 49 that fit, so the first entry
// fills its slots; the second line has the single field a.
TEST(ParseDictionary, EveryUnitOfEverySlotIsWrittenEvenAfterALongerLine) {
    // A long line followed by a short one: no unit of the first may show through.
    const WordList words = ParseDictionary(Repeat(u'x', 30) + u";" + Repeat(u'y', 30) + u";" +
                                           Repeat(u'z', 60) + u"\r\na\r\n");
    // An assertion and not an expectation, because words[1] below must exist.
    ASSERT_EQ(words.size(), 2u);
    const WordEntry& second = words[1];
    EXPECT_EQ(second.hanja[0], u'a');
    EXPECT_TRUE(std::all_of(std::begin(second.hanja) + 1, std::end(second.hanja), [](char16_t u) { return u == 0; }));
    EXPECT_TRUE(std::all_of(std::begin(second.yomigana), std::end(second.yomigana), [](char16_t u) { return u == 0; }));
    EXPECT_TRUE(std::all_of(std::begin(second.meaning), std::end(second.meaning), [](char16_t u) { return u == 0; }));
}

// The slot size counts the NUL, so at most slot - 1 units are kept. Two pairs in a slot of 4 have
// room for three units; the third would be the first half of the second pair, so two are kept. One
// pair in a slot of 2 has room for one unit and keeps none, and a slot of 1 holds the NUL alone.
TEST(FittingUnits, KeepsWholeFieldsAndCutsBeforeASplitPair) {
    struct Case {
        std::u16string field;
        std::size_t slot;
        std::size_t kept;
    };
    const Case cases[] = {
        {u"", 10, 0},
        {Repeat(u'a', 9), 10, 9},
        {Repeat(u'a', 10), 10, 9},
        {Repeat(u'a', 8) + kPair, 10, 8},
        {Repeat(u'a', 7) + kPair + u"b", 10, 9},
        {kPair + kPair, 4, 2},
        {kPair, 2, 0},
        {u"abc", 1, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FittingUnits(c.field, c.slot), c.kept) << Show(c.field) << " into " << c.slot;
    }
}

// What check learns: one line of text per event, so a case reads as a short log.
class EventLog final : public DictionaryObserver {
public:
    // The line number and field count are written for every line, the other parts only when they
    // apply, so a clean line reads "1 fields=3". The order of the parts is fixed, since the
    // expected strings are compared whole.
    void OnLine(const LineReport& r) override {
        std::string line = std::to_string(r.line) + " fields=" + std::to_string(r.fields);
        // Indexed by slot, so it needs one letter for each of LineReport::kSlots, in field order.
        static const char* const kSlot[] = {"h", "y", "m"};
        for (std::size_t i = 0; i < LineReport::kSlots; ++i) {
            // A cut shows only as a difference between the two lengths: twelve h in the first
            // field give "cut=h:12>9".
            if (r.keptUnits[i] != r.fieldUnits[i]) {
                line += std::string(" cut=") + kSlot[i] + ":" + std::to_string(r.fieldUnits[i]) + ">" +
                        std::to_string(r.keptUnits[i]);
            }
        }
        // Columns count from 1 over the whole line. In ab\x07;c\x01;d the first control unit is
        // the third unit and there are two in all, which gives "control=2@3:" and then the shown
        // unit.
        if (r.controlUnits > 0) {
            line += " control=" + std::to_string(r.controlUnits) + "@" + std::to_string(r.firstControlColumn) +
                    ":" + Show(std::u16string(1, r.firstControlUnit));
        }
        if (!r.hasLineEnd) line += " noend";
        if (r.blank) line += " blank";
        events.push_back(line);
    }
    // "drops" also covers the text before a NUL in its own line: d;e and a NUL as the last line
    // gives col=4 after=0 drops, because that line is not loaded. Further NULs or a bare line end
    // after the mark give "keeps".
    void OnListEnd(const ListEndReport& r) override {
        events.push_back("end " + std::to_string(r.line) + " " + Show(std::u16string(1, r.unit)) + " col=" +
                         std::to_string(r.column) + " after=" + std::to_string(r.linesAfter) +
                         (r.dropsText ? " drops" : " keeps"));
    }
    std::vector<std::string> events;
};

struct ObserverCase {
    const char* name;
    std::u16string text;
    std::vector<std::string> events;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const ObserverCase& c, std::ostream* os) { *os << c.name; }

// The line on which the list ends has no OnLine event of its own: after "1 fields=3" the log goes
// straight to "end 2". An empty text causes no call at all, while an empty line between others is
// reported with fields=0.
const ObserverCase kObserverCases[] = {
    {"CleanLines", u"a;b;c\r\nd;e;f\r\n", {"1 fields=3", "2 fields=3"}},
    {"BlankLines", u" ;\u3000\r\na; ;c\r\n", {"1 fields=2 blank", "2 fields=3"}},
    {"EmptyText", u"", {}},
    {"CutsWithTheirLengths", Repeat(u'h', 12) + u";y;" + Repeat(u'm', 50) + u"\r\n", {"1 fields=3 cut=h:12>9 cut=m:50>49"}},
    {"CutBeforeASplitPair", Repeat(u'h', 8) + kPair + u";y;m\n", {"1 fields=3 cut=h:10>8"}},
    {"FieldsPastTheThirdAreCounted", u"a;b;c;d;e\r\n", {"1 fields=5"}},
    {"EmptyAndShortLines", u"a\r\n\r\n;;\r\nb;c\r\n", {"1 fields=1", "2 fields=0", "3 fields=0", "4 fields=2"}},
    {"ControlUnitsCountedWithTheFirstPlace", std::u16string(u"ab\x07;c\x01;d\r\n"), {"1 fields=3 control=2@3:\\u0007"}},
    {"TabIsNotAControlUnit", u"a\tb\tc\r\n", {"1 fields=3"}},
    {"LastLineWithoutLineEnd", u"a;b;c\r\nd;e;f", {"1 fields=3", "2 fields=3 noend"}},
    {"LfCrCountsTheEmptyLine", u"a;b;c\n\rd;e;f\r\n", {"1 fields=3", "2 fields=0", "3 fields=3"}},
    {"EndMarkWithLinesAfterIt", u"a;b;c\r\n" + kEnd + u"x\r\nd;e;f\r\ng\r\n",
     {"1 fields=3", "end 2 \\u0017 col=1 after=2 drops"}},
    {"EndMarkAsTheLastLine", u"a;b;c\r\n" + kEnd + u"\r\n", {"1 fields=3", "end 2 \\u0017 col=1 after=0 keeps"}},
    {"NulInsideALine", u"a;b;c\r\nd" + kNul + u"e\r\nf\r\n", {"1 fields=3", "end 2 \\u0000 col=2 after=1 drops"}},
    {"NulPaddingAtTheEnd", u"a;b;c\r\n" + kNul + kNul, {"1 fields=3", "end 2 \\u0000 col=1 after=0 keeps"}},
    {"NulInALastLineWithoutLineEnd", u"a;b;c\r\nd;e" + kNul, {"1 fields=3", "end 2 \\u0000 col=4 after=0 drops"}},
};

class ParserObserverTest : public testing::TestWithParam<ObserverCase> {};

TEST_P(ParserObserverTest, ReportsEachLine) {
    EventLog log;
    // The returned list is ignored here; the entries are checked by the suite above.
    ParseDictionary(GetParam().text, log);
    EXPECT_EQ(log.events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(Events, ParserObserverTest, testing::ValuesIn(kObserverCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
