/*
 * Checks the text conversions in both directions: escaping UTF-16 units as a JSON string, decoding
 * raw bytes into UTF-16 with a list of problems, and turning units into little-endian bytes and
 * back. The decoding cases sit in one table whose rows run as separate named tests. Each row's
 * problems are flattened to short strings, so one comparison covers their number, order, kind and
 * line.
 */
#include "tools/orvela-dict/Unicode.h"

#include <gtest/gtest.h>

#include "tests/TestText.h"
#include "words/Utf16.h"

namespace orvela_dict {
namespace {

using test_text::Bytes;
using test_text::Show;
using test_text::Utf16Be;
using test_text::Utf16Le;

TEST(AppendJsonString, EscapesWhatJsonRequiresAndNothingElse) {
    struct Case {
        std::u16string units;
        std::string json;
    };
    // NUL is built by count because a literal converted to a string stops at its first NUL. In the
    // last row the units are D842 D842 DFB7: the first has no partner and is escaped, while the
    // next two form a pair and come out as one UTF-8 character.
    const Case cases[] = {
        {u"", "\"\""},
        {u"学校 がっこう 학교", Bytes(u8"\"学校 がっこう 학교\"")},
        {u"say \"hi\"", "\"say \\\"hi\\\"\""},
        {u"a\\b/c", "\"a\\\\b/c\""},
        {u"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        {std::u16string(1, u'\0') + u"\x01\x17\x1F", "\"\\u0000\\u0001\\u0017\\u001f\""},
        {u"\x7F", "\"\x7F\""},
        {u"\U00020BB7", Bytes(u8"\"\U00020BB7\"")},
        {std::u16string(1, char16_t{0xD842}), "\"\\ud842\""},
        {std::u16string(1, char16_t{0xDFB7}) + u"x", "\"\\udfb7x\""},
        {std::u16string(1, char16_t{0xD842}) + u"\U00020BB7", Bytes(u8"\"\\ud842\U00020BB7\"")},
    };
    for (const Case& c : cases) {
        // Starting from text already there shows that the function appends and does not overwrite.
        std::string out = "prefix:";
        AppendJsonString(out, c.units);
        EXPECT_EQ(out, "prefix:" + c.json) << Show(c.units);
    }
}

struct DecodeCase {
    const char* name;
    std::string bytes;
    Encoding encoding;
    std::u16string text;
    std::vector<std::string> problems;  // "kind@line"
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.name; }

std::string KindName(DecodeProblem::Kind kind) {
    switch (kind) {
        case DecodeProblem::Kind::InvalidUtf8: return "invalid";
        case DecodeProblem::Kind::NulInUtf8: return "nul";
        case DecodeProblem::Kind::LoneSurrogate: return "lone";
        case DecodeProblem::Kind::OddLength: return "odd";
    }
    // Reached by a value outside the enumerators; "?" matches no expected problem, so the test
    // fails.
    return "?";
}

const std::u16string kHigh(1, char16_t{0xD842});

const DecodeCase kDecodeCases[] = {
    {"Utf8WithoutBom", Bytes(u8"学校\t학교\n"), Encoding::Utf8, u"学校\t학교\n", {}},
    {"Utf8WithBom", "\xEF\xBB\xBF" + Bytes(u8"学校"), Encoding::Utf8WithBom, u"学校", {}},
    {"Utf8FourByteSequence", "\xF0\xA0\xAE\xB7", Encoding::Utf8, u"\U00020BB7", {}},
    {"Utf16LeWithBom", "\xFF\xFE" + Utf16Le(u"学校\r\n\U00020BB7"), Encoding::Utf16LeWithBom, u"学校\r\n\U00020BB7", {}},
    {"Utf16BeWithBom", "\xFE\xFF" + Utf16Be(u"学校\r\n\U00020BB7"), Encoding::Utf16BeWithBom, u"学校\r\n\U00020BB7", {}},
    {"InvalidByteNamesItsLine", "ok\nstill ok\nbad \xFF here\n", Encoding::Utf8, u"ok\nstill ok\nbad  here\n",
     {"invalid@3"}},
    {"CrLfCountsAsOneLineEnd", "a\r\nb\r\n\xFF", Encoding::Utf8, u"a\r\nb\r\n", {"invalid@3"}},
    {"CrAloneEndsALine", "a\rb\r\xFF", Encoding::Utf8, u"a\rb\r", {"invalid@3"}},
    {"OneProblemPerLine", "\xFD\xFE\xFF\n\xC0", Encoding::Utf8, u"\n", {"invalid@1", "invalid@2"}},
    {"OverlongFormIsInvalid", "\xC0\xAF", Encoding::Utf8, u"", {"invalid@1"}},
    {"OverlongThreeByteFormIsInvalid", "\xE0\x80\xAF", Encoding::Utf8, u"", {"invalid@1"}},
    {"EncodedSurrogateIsInvalid", "\xED\xA0\x80", Encoding::Utf8, u"", {"invalid@1"}},
    {"BeyondU10FFFFIsInvalid", "\xF4\x90\x80\x80", Encoding::Utf8, u"", {"invalid@1"}},
    {"TruncatedSequenceIsInvalid", "ab\xE5\xAD", Encoding::Utf8, u"ab", {"invalid@1"}},
    {"NulByteIsReported", std::string("a\nb\0c", 5), Encoding::Utf8, std::u16string(u"a\nb\0c", 5), {"nul@2"}},
    {"Utf16LoneSurrogateNamesItsLine", "\xFF\xFE" + Utf16Le(u"a\nb" + kHigh + u"c"), Encoding::Utf16LeWithBom,
     u"a\nbc", {"lone@2"}},
    {"Utf16OddLength", "\xFF\xFE" + Utf16Le(u"ab") + "x", Encoding::Utf16LeWithBom, u"ab", {"odd@1"}},
};

class DecodeInputTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeInputTest, DecodesOrNamesTheBadLines) {
    const DecodeCase& c = GetParam();
    const DecodedText decoded = DecodeInput(c.bytes);
    EXPECT_EQ(decoded.encoding, c.encoding);
    EXPECT_EQ(Show(decoded.text), Show(c.text));
    std::vector<std::string> problems;
    for (const DecodeProblem& problem : decoded.problems) {
        problems.push_back(KindName(problem.kind) + "@" + std::to_string(problem.line));
    }
    EXPECT_EQ(problems, c.problems);
}

// GoogleTest needs these names to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Inputs, DecodeInputTest, testing::ValuesIn(kDecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DecodeInput, ProblemOffsetIsTheBadByte) {
    const DecodedText decoded = DecodeInput("abc\n\x80");
    ASSERT_EQ(decoded.problems.size(), 1u);
    // "abc" and the line feed fill offsets 0 to 3, so the bad byte is at 4.
    EXPECT_EQ(decoded.problems[0].offset, 4u);
}

TEST(Utf16Le, UnitsAndBytesRoundTripAndAnOddByteIsIgnored) {
    // Ends in a lone high surrogate, which has to survive the round trip unchanged.
    const std::u16string units = u"学;\U00020BB7\r\n" + kHigh;
    std::string bytes;
    AppendUtf16Le(bytes, units);
    EXPECT_EQ(bytes, Utf16Le(units));
    EXPECT_EQ(Show(Utf16Units(bytes + "\x41", ByteOrder::LittleEndian)), Show(units));
}

}  // namespace
}  // namespace orvela_dict
