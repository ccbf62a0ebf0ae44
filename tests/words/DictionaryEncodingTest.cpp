// Which encoding a word list is read in, what a damaged line costs, and that the
// entries come out the same whichever way it was saved.

#include "words/DictionaryEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TestCodePage.h"
#include "tests/TestText.h"
#include "words/DictionaryParser.h"
#include "words/Utf8.h"

namespace {

using test_text::Bytes;
using test_text::Show;
using test_text::Utf16Be;
using test_text::Utf16Le;

const char* Name(DictionaryEncoding encoding) {
    switch (encoding) {
        case DictionaryEncoding::Utf16Le: return "UTF-16LE";
        case DictionaryEncoding::Utf16LeWithBom: return "UTF-16LE+BOM";
        case DictionaryEncoding::Utf16Be: return "UTF-16BE";
        case DictionaryEncoding::Utf16BeWithBom: return "UTF-16BE+BOM";
        case DictionaryEncoding::Utf8: return "UTF-8";
        case DictionaryEncoding::Utf8WithBom: return "UTF-8+BOM";
        case DictionaryEncoding::Ansi: return "ANSI";
        case DictionaryEncoding::ShiftJis: return "Shift-JIS";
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
    std::u16string text;                    // what the parser is given
    std::vector<std::size_t> damaged = {};  // lines left empty
    bool unknown = false;
    bool notText = false;
};

void PrintTo(const EncodingCase& c, std::ostream* os) { *os << c.name; }

const std::u16string kWords = u"学校\tがっこう\t학교\r\n\U00020BB7;しかる;꾸짖다\r\n";
const std::string kWordsUtf8 = Bytes(u8"学校\tがっこう\t학교\r\n\U00020BB7;しかる;꾸짖다\r\n");
const std::string kSchoolUtf8 = Bytes(u8"学校\tがっこう\t학교\r\n");
const std::string kTeacherUtf8 = Bytes(u8"先生;せんせい;선생\r\n");
const std::u16string kSchoolAndTeacher = u"学校\tがっこう\t학교\r\n\r\n先生;せんせい;선생\r\n";
// 학교, 가 and 先生 in CP949, the ANSI code page of a Korean Windows.
const std::string kCp949 = "\xC7\xD0\xB1\xB3\t\xB0\xA1\r\n\xE0\xBB\xDF\xE6;x;y\r\n";

template <std::size_t N>
std::string Raw(const char (&bytes)[N]) { return std::string(bytes, N - 1); }

const EncodingCase kEncodingCases[] = {
    {"Utf16LeWithoutMark", Utf16Le(kWords), DictionaryEncoding::Utf16Le, kWords},
    {"Utf16LeWithMark", "\xFF\xFE" + Utf16Le(kWords), DictionaryEncoding::Utf16LeWithBom, kWords},
    {"Utf16BeWithoutMark", Utf16Be(kWords), DictionaryEncoding::Utf16Be, kWords},
    {"Utf16BeWithMark", "\xFE\xFF" + Utf16Be(kWords), DictionaryEncoding::Utf16BeWithBom, kWords},
    // 一 (U+4E00) has a zero low byte, on the other side from the separators'.
    {"Utf16LeWhoseKanjiHoldZeroBytes", Utf16Le(u"一\t二\r\n一;一;一\r\n"), DictionaryEncoding::Utf16Le,
     u"一\t二\r\n一;一;一\r\n"},
    {"Utf16BeWhoseKanjiHoldZeroBytes", Utf16Be(u"一\t二\r\n"), DictionaryEncoding::Utf16Be, u"一\t二\r\n"},
    // A list of one line has no line ends: its separators tell the units.
    {"Utf16LeOneLine", Utf16Le(u"学校\tがっこう\t학교"), DictionaryEncoding::Utf16Le, u"学校\tがっこう\t학교"},
    {"Utf16BeOneLine", Utf16Be(u"a;b;c"), DictionaryEncoding::Utf16Be, u"a;b;c"},
    {"Utf8WithoutMark", kWordsUtf8, DictionaryEncoding::Utf8, kWords},
    {"Utf8WithMark", "\xEF\xBB\xBF" + kWordsUtf8, DictionaryEncoding::Utf8WithBom, kWords},
    // Only the first mark is the file's; a second one is text, as an editor shows it.
    {"SecondMarkIsText", "\xEF\xBB\xBF\xEF\xBB\xBF" "a;b;c\r\n", DictionaryEncoding::Utf8WithBom,
     u"\uFEFFa;b;c\r\n"},
    {"Utf16LeOddByteIsIgnored", "\xFF\xFE" + Utf16Le(u"a;b;c\r\n") + "x", DictionaryEncoding::Utf16LeWithBom,
     u"a;b;c\r\n"},
    {"Utf16BeOddByteIsIgnored", Utf16Be(u"a;b;c\r\n") + "x", DictionaryEncoding::Utf16Be, u"a;b;c\r\n"},
    // One bad sequence costs its own line only; the later lines keep their numbers.
    {"Utf8BadSequenceCostsItsLine", kSchoolUtf8 + "\xFF;x;y\r\n" + kTeacherUtf8, DictionaryEncoding::Utf8,
     kSchoolAndTeacher, {2}},
    {"Utf8WithMarkBadSequenceCostsItsLine", "\xEF\xBB\xBF" + kSchoolUtf8 + "a\xE5\xAD;x\r\n" + kTeacherUtf8,
     DictionaryEncoding::Utf8WithBom, kSchoolAndTeacher, {2}},
    // Zero bytes in 8-bit text: a binary file, not a list.
    {"Utf8StrayZeroIsNoText", kSchoolUtf8 + Raw("a\0b;x;y\r\n") + kTeacherUtf8, DictionaryEncoding::Utf8, u"", {2},
     true, true},
    {"Utf8ZeroBytesOffTheSeparatorsAreNotUtf16", Raw("ab\0cd\r\n\0"), DictionaryEncoding::Utf8, u"", {1}, true, true},
    {"ZeroAfterTheUtf8Mark", "\xEF\xBB\xBF" "a;b\n\n" + Raw("\0"), DictionaryEncoding::Utf8WithBom, u"", {3}, true,
     true},
    // Pictures and archives by their signatures, whatever their bytes look like after it.
    {"PngIsNoText", Raw("\x89PNG\r\n\x1A\n\0\0\0\rIHDR"), DictionaryEncoding::Ansi, u"", {1}, true, true},
    {"JpegIsNoText", "\xFF\xD8\xFF\xE0" + Utf16Le(u"a;b;c\r\n"), DictionaryEncoding::Utf16Le, u"", {1}, true, true},
    {"ZipIsNoText", "PK\x03\x04" + Utf16Le(u"a;b;c\r\n"), DictionaryEncoding::Utf16Le, u"", {1}, true, true},
    {"GifIsNoText", "GIF89a;b;c\r\n", DictionaryEncoding::Utf8, u"", {1}, true, true},
    // A U+0000 in UTF-16 is a damaged unit: its line is left out, the later lines read.
    {"Utf16ZeroCostsItsLine", Utf16Le(u"学校\tがっこう\t학교\r\n" + std::u16string(1, u'\0') + u"a;b\r\n先生;せんせい;선생\r\n"),
     DictionaryEncoding::Utf16Le, kSchoolAndTeacher, {2}},
    {"Utf16BeZeroCostsItsLine", "\xFE\xFF" + Utf16Be(u"a;b\r\nc" + std::u16string(1, u'\0') + u"\nd;e\n"),
     DictionaryEncoding::Utf16BeWithBom, u"a;b\r\n\nd;e\n", {2}},
    {"Utf16ZerosAloneAreNoDamage", "\xFF\xFE" + Utf16Le(u"a;b;c\r\n" + std::u16string(4, u'\0')),
     DictionaryEncoding::Utf16LeWithBom, u"a;b;c\r\n"},
    {"Utf16ZeroAfterTheEndMarkIsLeftToTheParser", "\xFF\xFE" + Utf16Le(std::u16string(u"\0a\r\n\x17\r\nb\0\r\n", 11)),
     DictionaryEncoding::Utf16LeWithBom, std::u16string(u"\r\n\x17\r\nb\0\r\n", 9), {1}},
    // A list of one line: its separators tell UTF-16, though a character holds
    // the byte of a line end (上 is U+4E0A, U+0D0A a Malayalam letter).
    {"OneLineUtf16LeWithLineEndBytes", Utf16Le(u"上;うえ;위"), DictionaryEncoding::Utf16Le, u"上;うえ;위"},
    {"OneLineUtf16BeWithLineEndBytes", Utf16Be(u"上\t\u0D0A\t위"), DictionaryEncoding::Utf16Be, u"上\t\u0D0A\t위"},
    // Shift-JIS: kana on most lines where the system's code page reads none.
    {"ShiftJis", "\x88\xEA;\x82\xA2\x82\xBF;x\r\n\x90\xE6\x90\xB6;\x82\xB9\x82\xF1\x82\xB9\x82\xA2;y\r\n",
     DictionaryEncoding::ShiftJis, u"一;いち;x\r\n先生;せんせい;y\r\n"},
    {"ShiftJisThatCp949ReadsAsRareSyllables", "a;\x82\xA2\x82\xBF\r\nb;\x82\xB9\x82\xF1\r\n",
     DictionaryEncoding::ShiftJis, u"a;いち\r\nb;せん\r\n"},
    {"ShiftJisBadLineCostsItsLine", "\x88\xEA;\x82\xA2\x82\xBF\r\n\x82\xB9\x82\xF1\r\n\x82\xFF\r\n",
     DictionaryEncoding::ShiftJis, u"一;いち\r\nせん\r\n\r\n", {3}},
    // Kana on no more than half of the lines is no evidence: the system's reading stays.
    {"FewKanaKeepTheCodePage", "\x82\xA2;a\r\n\xC7\xD0;b\r\n\xB1\xB3;c\r\n", DictionaryEncoding::Ansi,
     u"궋;a\r\n학;b\r\n교;c\r\n"},
    {"Utf8LastLineCutShort", kSchoolUtf8 + "\xE5\xAD", DictionaryEncoding::Utf8, u"学校\tがっこう\t학교\r\n", {2}},
    // Four good multi-byte sequences to each bad one still make mostly UTF-8.
    {"MostlyUtf8", Bytes(u8"가가가가\n") + "\xFF\n", DictionaryEncoding::Utf8, u"가가가가\n\n", {2}},
    {"NotMostlyUtf8IsAnsi", Bytes(u8"가가가\n") + "\xFF\n", DictionaryEncoding::Ansi, u"", {1, 2}, true},
    // What Notepad saves as "ANSI": the system's code page (a stand-in for CP949 here).
    {"AnsiCp949", kCp949, DictionaryEncoding::Ansi, u"학교\t가\r\n先生;x;y\r\n"},
    {"AnsiBadPairCostsItsLine", "\xC7\xD0;a;b\r\n\xFF\xFF;c;d\r\n\xB0\xA1;e;f", DictionaryEncoding::Ansi,
     u"학;a;b\r\n\r\n가;e;f", {2}},
    {"AnsiZeroByteIsNoText", "\xC7\xD0;a;b\n" + Raw("\xB0\xA1\0;c\n") + "\xB0\xA1;e;f\n", DictionaryEncoding::Ansi,
     u"", {2}, true, true},
    {"AnsiLeadByteAtTheLineEnd", "\xC7\xD0;a;b\r\n\xC7\r\nx;y;z\r\n", DictionaryEncoding::Ansi,
     u"학;a;b\r\n\r\nx;y;z\r\n", {2}},
    // Half of the lines read: the list is kept, the damaged half left empty.
    {"AnsiHalfTheLinesDamaged", "\xC7\xD0;a;b\r\n\xFF\xFF;c;d\r\n", DictionaryEncoding::Ansi, u"학;a;b\r\n\r\n",
     {2}},
    // Not even half of the lines read: an unknown encoding, and nothing is kept.
    {"UnreadableInTheCodePageIsUnknown", "\xFF\xFF;a\r\n\xC7\xD0;b\r\n\xFE\xFE;c\r\n", DictionaryEncoding::Ansi,
     u"", {1, 3}, true},
    {"OverlongFormAloneIsUnknown", "\xC0\xAF" "ab", DictionaryEncoding::Ansi, u"", {1}, true},
    {"EncodedSurrogateIsUnknown", "\xED\xA0\x80" "a", DictionaryEncoding::Ansi, u"", {1}, true},
    {"NotUtf8AfterTheUtf8MarkIsUnknown", "\xEF\xBB\xBF" "a\xFF", DictionaryEncoding::Utf8WithBom, u"", {1}, true},
    {"EmptyFile", "", DictionaryEncoding::Utf8, u""},
    {"MarkAlone", "\xEF\xBB\xBF", DictionaryEncoding::Utf8WithBom, u""},
    {"Utf16MarkAlone", "\xFE\xFF", DictionaryEncoding::Utf16BeWithBom, u""},
};

class DictionaryEncodingTest : public testing::TestWithParam<EncodingCase> {};

TEST_P(DictionaryEncodingTest, ReadsTheFileAsTheProgramDoes) {
    const EncodingCase& c = GetParam();
    const DictionaryText text = DecodeDictionary(c.bytes, test_text::kTestCodePage);
    EXPECT_STREQ(Name(text.encoding), Name(c.encoding));
    // Detection without the code pages cannot tell Shift-JIS from the system's.
    EXPECT_STREQ(Name(DetectDictionaryEncoding(c.bytes)),
                 Name(c.encoding == DictionaryEncoding::ShiftJis ? DictionaryEncoding::Ansi : c.encoding));
    EXPECT_EQ(Show(text.units), Show(c.text));
    EXPECT_EQ(text.damagedLines, c.damaged);
    EXPECT_EQ(text.unknown, c.unknown);
    EXPECT_EQ(text.notText, c.notText);
}

INSTANTIATE_TEST_SUITE_P(Files, DictionaryEncodingTest, testing::ValuesIn(kEncodingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// After decoding every rule is the one of UTF-16 units: the same entries from all
// six Unicode encodings, fields cut at 9, 19 and 49 units without parting a pair.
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
    for (const std::string& bytes : {Utf16Le(text), "\xFF\xFE" + Utf16Le(text), Utf16Be(text), "\xFE\xFF" + Utf16Be(text),
                                     utf8, "\xEF\xBB\xBF" + utf8}) {
        EXPECT_EQ(Entries(ParseDictionary(DecodeDictionary(bytes, test_text::kTestCodePage).units)), expected)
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

}  // namespace
