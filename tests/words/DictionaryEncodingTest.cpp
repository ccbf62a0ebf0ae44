// Which encoding a word list is read in, and that the entries come out the same
// whichever of the four ways it was saved.

#include "words/DictionaryEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TestText.h"
#include "words/DictionaryParser.h"
#include "words/Utf8.h"

namespace {

using test_text::Bytes;
using test_text::Show;
using test_text::Utf16Le;

const char* Name(DictionaryEncoding encoding) {
    switch (encoding) {
        case DictionaryEncoding::Utf16Le: return "UTF-16LE";
        case DictionaryEncoding::Utf16LeWithBom: return "UTF-16LE+BOM";
        case DictionaryEncoding::Utf8: return "UTF-8";
        case DictionaryEncoding::Utf8WithBom: return "UTF-8+BOM";
    }
    return "?";
}

std::vector<std::string> Entries(const WordList& words) {
    std::vector<std::string> shown;
    for (const WordEntry& entry : words) {
        shown.push_back(Show(entry.hanja) + " | " + Show(entry.yomigana) + " | " + Show(entry.meaning));
    }
    return shown;
}

struct EncodingCase {
    const char* name;
    std::string bytes;
    DictionaryEncoding encoding;
    std::u16string text;  // what the parser is given
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

const std::u16string kWords = u"学校\tがっこう\t학교\r\n\U00020BB7;しかる;꾸짖다\r\n";
const std::string kWordsUtf8 = Bytes(u8"学校\tがっこう\t학교\r\n\U00020BB7;しかる;꾸짖다\r\n");

const EncodingCase kEncodingCases[] = {
    {"Utf16WithoutMark", Utf16Le(kWords), DictionaryEncoding::Utf16Le, kWords},
    {"Utf16WithMark", "\xFF\xFE" + Utf16Le(kWords), DictionaryEncoding::Utf16LeWithBom, kWords},
    {"Utf8WithoutMark", kWordsUtf8, DictionaryEncoding::Utf8, kWords},
    {"Utf8WithMark", "\xEF\xBB\xBF" + kWordsUtf8, DictionaryEncoding::Utf8WithBom, kWords},
    // Only the first mark is the file's; a second one is text, as an editor shows it.
    {"SecondMarkIsText", "\xEF\xBB\xBF\xEF\xBB\xBF" "a;b;c\r\n", DictionaryEncoding::Utf8WithBom,
     u"\uFEFFa;b;c\r\n"},
    {"Utf16OddByteIsIgnored", "\xFF\xFE" + Utf16Le(u"a;b;c\r\n") + "x", DictionaryEncoding::Utf16LeWithBom,
     u"a;b;c\r\n"},
    // A CP949 (ANSI) file: no zero byte, but not UTF-8, so read as UTF-16LE as always.
    {"InvalidUtf8IsUtf16", "\xC7\xD0\xB1\xB3\t\xB0\xA1\r\n", DictionaryEncoding::Utf16Le, u"\uD0C7\uB3B1\uB009\u0DA1"},
    {"InvalidUtf8AfterTheMarkIsUtf16", "\xEF\xBB\xBF" "a\xFF", DictionaryEncoding::Utf16Le, u"\uBBEF\u61BF"},
    // Valid UTF-8 but for its zero bytes, which put it with the UTF-16 files.
    {"Utf8WithAZeroByteIsUtf16", std::string("ab\0cd\r\n\0", 8), DictionaryEncoding::Utf16Le,
     u"\u6261\u6300\u0D64\u000A"},
    {"Utf8OverlongFormIsUtf16", "\xC0\xAF" "ab", DictionaryEncoding::Utf16Le, u"\uAFC0\u6261"},
    {"Utf8SurrogateIsUtf16", "\xED\xA0\x80" "a", DictionaryEncoding::Utf16Le, u"\uA0ED\u6180"},
    {"Utf8CutShortIsUtf16", "ab\xE5\xAD", DictionaryEncoding::Utf16Le, u"\u6261\uADE5"},
    {"Utf16BigEndianStaysUtf16Le", "\xFE\xFF" + test_text::Utf16Be(u"a\r\n"), DictionaryEncoding::Utf16Le,
     u"\uFFFE\u6100\u0D00\u0A00"},
    {"EmptyFile", "", DictionaryEncoding::Utf8, u""},
    {"MarkAlone", "\xEF\xBB\xBF", DictionaryEncoding::Utf8WithBom, u""},
};

class DictionaryEncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(DictionaryEncodingTest, ReadsTheFileAsTheProgramDoes) {
    const EncodingCase& c = GetParam();
    const DictionaryText text = DecodeDictionary(c.bytes);
    EXPECT_STREQ(Name(text.encoding), Name(c.encoding));
    EXPECT_STREQ(Name(DetectDictionaryEncoding(c.bytes)), Name(c.encoding));
    EXPECT_EQ(Show(text.units), Show(c.text));
}

INSTANTIATE_TEST_SUITE_P(Files, DictionaryEncodingTest, testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// After decoding every rule is the one of UTF-16 units: the same entries from all
// four encodings, fields cut at 9, 19 and 49 units without parting a pair.
TEST(DecodeDictionary, EveryEncodingGivesTheSameEntries) {
    const std::u16string text = u"学校\tがっこう\t학교\r\n" +
                                std::u16string(8, u'一') + u"\U00020BB7;" +     // a pair across the cut
                                std::u16string(20, u'あ') + u";" + std::u16string(60, u'가') + u"\r\n" +
                                u"a;b;c";
    const std::string utf8 = Bytes(u8"学校\tがっこう\t학교\r\n一一一一一一一一\U00020BB7;") +
                             Bytes(u8"ああああああああああああああああああああ;") +
                             [] {
                                 std::string run;
                                 for (int i = 0; i < 60; ++i) run += Bytes(u8"가");
                                 return run;
                             }() +
                             "\r\na;b;c";
    const std::vector<std::string> expected = Entries(ParseDictionary(text));
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(expected[1], Show(std::u16string(8, u'一')) + " | " + Show(std::u16string(19, u'あ')) + " | " +
                               Show(std::u16string(49, u'가')));
    for (const std::string& bytes : {Utf16Le(text), "\xFF\xFE" + Utf16Le(text), utf8, "\xEF\xBB\xBF" + utf8}) {
        EXPECT_EQ(Entries(ParseDictionary(DecodeDictionary(bytes).units)), expected)
            << Name(DetectDictionaryEncoding(bytes));
    }
}

TEST(Utf8Sequence, TakesWellFormedSequencesOnly) {
    struct Case {
        std::string bytes;
        std::size_t length;
        char32_t code;
    };
    const Case cases[] = {
        {"A", 1, U'A'},
        {"\xC2\x80", 2, 0x80},
        {"\xDF\xBF", 2, 0x7FF},
        {"\xE0\xA0\x80", 3, 0x800},
        {"\xED\x9F\xBF", 3, 0xD7FF},
        {"\xEE\x80\x80", 3, 0xE000},
        {"\xEF\xBF\xBF", 3, 0xFFFF},
        {"\xF0\x90\x80\x80", 4, 0x10000},
        {"\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
        {"\x80", 0, 0},                  // a continuation byte alone
        {"\xC1\xBF", 0, 0},              // overlong
        {"\xE0\x9F\xBF", 0, 0},          // overlong
        {"\xF0\x8F\xBF\xBF", 0, 0},      // overlong
        {"\xED\xA0\x80", 0, 0},          // a surrogate
        {"\xF4\x90\x80\x80", 0, 0},      // past U+10FFFF
        {"\xF5\x80\x80\x80", 0, 0},
        {"\xE5\xAD", 0, 0},              // cut short by the end
        {"\xE5\x41\x41", 0, 0},          // cut short by another character
    };
    for (const Case& c : cases) {
        char32_t code = 0;
        const std::size_t length = Utf8Sequence(c.bytes, 0, code);
        EXPECT_EQ(length, c.length) << Show(std::u16string(c.bytes.begin(), c.bytes.end()));
        if (length != 0) {
            EXPECT_EQ(code, c.code);
        }
    }
}

TEST(MeasureUtf8, CountsTheUnitsOfTheDecodedText) {
    std::size_t units = 99;
    EXPECT_TRUE(MeasureUtf8(Bytes(u8"a学\U00020BB7"), units));
    EXPECT_EQ(units, 4u);
    EXPECT_TRUE(MeasureUtf8("", units));
    EXPECT_EQ(units, 0u);
    EXPECT_FALSE(MeasureUtf8("ab\xFF", units));
}

}  // namespace
