/*
 * Checks what CheckDictionary reports for whole dictionary files held in memory, and the Korean
 * text that FormatCheckReport makes of such a report. The table-driven test feeds each row's bytes
 * through CheckDictionary, shortens the findings to strings with FindingName and compares them
 * with the row, together with the entry count, the lost-text flag and the encoding. The
 * FormatCheckReport tests look for phrases in the finished text, or compare all of it for a file
 * with no findings. Every call passes kTestCodePage, so 8-bit text is read the same way whatever
 * the code page of the machine.
 */
#include "tools/orvela-dict/Check.h"
#include "tools/orvela-dict/Messages.h"

#include <gtest/gtest.h>

#include "tests/TestText.h"
#include "tests/TestCodePage.h"

namespace orvela_dict {
namespace {

using test_text::Bytes;
using test_text::kTestCodePage;
using test_text::Utf16Le;

std::string FindingName(const CheckFinding& f) {
    using Kind = CheckFinding::Kind;
    // A std::string on the left makes each + below append; the single characters taken from "hym"
    // are then added as letters, not as numbers.
    const std::string at = std::to_string(f.line) + " ";
    switch (f.kind) {
        // The field index picks its letter: 0 is h, 1 is y, 2 is m. The lengths read as
        // found>kept.
        case Kind::FieldCut: return at + "cut " + "hym"[f.field] + " " + std::to_string(f.units) + ">" + std::to_string(f.kept);
        case Kind::ExtraFields: return at + "extra " + std::to_string(f.count);
        case Kind::ListEnd: return at + "list-end col " + std::to_string(f.column) + " after " + std::to_string(f.count);
        // The one kind named without a line number: the stray byte belongs to the file's length,
        // not to a line.
        case Kind::OddByte: return "odd-byte";
        case Kind::FewFields: return at + "few " + std::to_string(f.count);
        case Kind::NoEntry: return at + "no-entry";
        case Kind::BlankLine: return at + "blank";
        case Kind::NotText: return at + "not-text";
        case Kind::ControlUnits: return at + "control " + std::to_string(f.count) + " col " + std::to_string(f.column);
        case Kind::NoLineEnd: return at + "no-line-end";
        case Kind::EndMarkOnly: return at + "end-mark col " + std::to_string(f.column);
        case Kind::DamagedLine: return at + "damaged";
        case Kind::UnknownEncoding: return at + "unknown " + std::to_string(f.count);
        case Kind::MarkAtLineStart: return at + "mark";
        case Kind::ShownSmaller: return at + "smaller " + "hym"[f.field];
        case Kind::ShownCut: return at + "shown-cut " + "hym"[f.field];
    }
    // Reached only by a kind that has no case above; "?" matches no row, so such a finding fails
    // the test instead of passing unseen.
    return "?";
}

// One row of the table: a file's bytes and all that the report on them must say.
struct CheckCase {
    // Becomes the last part of the test's name, so it has to be unique in the table and made of
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    std::string bytes;
    // In FindingName's form and in the order reported, since the vectors are compared element by
    // element; empty means that nothing at all may be reported.
    std::vector<std::string> findings;
    std::size_t entries;
    // True when content of the file is not read, such as a cut field, a fourth field or a damaged
    // line. Short lines, blank lines, a missing last line end and text merely shown smaller leave
    // it false.
    bool losesText;
    // Rows that leave this out expect UTF-16 LE without a byte-order mark.
    DictionaryEncoding encoding = DictionaryEncoding::Utf16Le;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

// Built by count, because a u"\0" literal would be taken as an empty string. It has to stay above
// kCheckCases, whose rows use it while they are being initialised.
const std::u16string kNul(1, u'\0');

// Lines and columns count from 1: in "a;b\x01;c\x02" the first control unit is the fourth unit,
// hence "1 control 2 col 4" for two of them. Samples with zero bytes give std::string a length, as
// it would otherwise stop at the first zero. A byte-order mark stands in a literal of its own
// before "a;b;c", because the a would be read as another hex digit of \xBF. One unreadable line in
// three is "damaged", but two in three make the whole encoding "unknown". Nine kanji fit the
// 9-unit limit uncut and are still "smaller" in the bubble.
const CheckCase kCheckCases[] = {
    {"CleanFile", Utf16Le(u"学校\tがっこう\t학교\r\n先生;せんせい;선생님\r\n"), {}, 2, false},
    {"EmptyFile", "", {}, 0, false, DictionaryEncoding::Utf8},
    {"CutFieldsWithLengths", Utf16Le(u"0123456789AB;r;m\r\nh;" + std::u16string(20, u'y') + u";m\r\n"),
     {"1 cut h 12>9", "2 cut y 20>19"}, 2, true},
    {"FourthFieldIsDropped", Utf16Le(u"a;b;c;d\r\n"), {"1 extra 4"}, 1, true},
    {"ShortAndEmptyLinesLoseNothing", Utf16Le(u"a;b\r\n\r\n;;\r\nc\r\n"), {"1 few 2", "2 no-entry", "3 no-entry", "4 few 1"},
     2, false},
    {"ControlUnitsAreTextButReported", Utf16Le(u"a;b\x01;c\x02\r\n"), {"1 control 2 col 4"}, 1, false},
    {"LastLineWithoutLineEndIsStillLoaded", Utf16Le(u"a;b;c\r\nd;e;f"), {"2 no-line-end"}, 2, false},
    // A byte-order mark is skipped, as the program skips it: nothing to report.
    {"Utf16ByteOrderMark", "\xFF\xFE" + Utf16Le(u"a;b;c\r\n"), {}, 1, false, DictionaryEncoding::Utf16LeWithBom},
    {"Utf8ByteOrderMark", "\xEF\xBB\xBF" "a;b;c\r\n", {}, 1, false, DictionaryEncoding::Utf8WithBom},
    {"EndMarkDropsTheLinesAfterIt", Utf16Le(u"a;b;c\r\n\x17\r\nd;e;f\r\ng;h;i\r\n"), {"2 list-end col 1 after 2"}, 1,
     true},
    // A U+0000 is a damaged unit: its line is left out, the lines after it are read.
    {"NulCostsItsLineOnly", Utf16Le(u"a;b;c\r\nd;e" + kNul + u";f\r\ng;h;i\r\n"), {"2 damaged"}, 2, true},
    {"ZerosAtTheEndHoldNoText", Utf16Le(u"a;b;c\r\n" + kNul + kNul + u";" + kNul), {}, 1, false},
    // A list of one line: 上 (U+4E0A) holds the byte of LF, and is no line end.
    {"OneLineWhoseKanjiHoldsALineEndByte", Utf16Le(u"上;うえ;위"), {"1 no-line-end"}, 1, false},
    {"OneLineOfKanjiWithLineEndBytes", Utf16Le(u"上下;じょうげ;위아래\t丁"), {"1 extra 4", "1 no-line-end"}, 1, true},
    // Fields of spaces alone are no card.
    {"LinesOfBlanksAreNoEntries", Utf16Le(u"a;b;c\r\n \r\n ; \t\u3000\u00A0\r\n d; e ;f\r\n"), {"2 blank", "3 blank"},
     2, false},
    // Shift-JIS, told from the system's code page by kana on most lines: the
    // stand-in CP949 cannot read its kanji, and reads its kana as rare syllables.
    {"ShiftJisIsReadAsShiftJis", "\x88\xEA;\x82\xA2\x82\xBF;x\r\n\x90\xE6\x90\xB6;\x82\xB9\x82\xF1\x82\xB9\x82\xA2;y\r\n", {},
     2, false, DictionaryEncoding::ShiftJis},
    {"ShiftJisKanaAreNotRareSyllables", "a;\x82\xA2\x82\xBF;x\r\nb;\x82\xB9\x82\xF1;y\r\n", {}, 2, false,
     DictionaryEncoding::ShiftJis},
    // Not text at all: a picture, an archive, zero bytes in 8-bit text.
    {"PictureIsNoList", "\x89PNG\r\n\x1A\n" + std::string("\0\0\0\rIHDR", 8), {"1 not-text"}, 0, true,
     DictionaryEncoding::Ansi},
    {"ArchiveIsNoList", std::string("PK\x03\x04\x14\0\0\0a;b;c\r\n", 15), {"1 not-text"}, 0, true,
     DictionaryEncoding::Utf8},
    {"EndMarkWithNothingAfterItLosesNothing", Utf16Le(u"a;b;c\r\n\x17"), {"2 end-mark col 1"}, 1, false},
    {"OddByteIsDropped", Utf16Le(u"a;b;c\r\n") + "x", {"odd-byte"}, 1, true},
    {"Utf8FileIsReadAsUtf8", Bytes(u8"学校\tがっこう\t학교\nab\n"), {"2 few 1"}, 2, false, DictionaryEncoding::Utf8},
    {"Utf8CutsCountUtf16Units", Bytes(u8"一二三四五六七八九十;r;m\r\n"), {"1 cut h 10>9", "1 smaller h"}, 1, true,
     DictionaryEncoding::Utf8},
    // An odd length means nothing to UTF-8.
    {"Utf8OddLength", "abc;d;e\r\n", {}, 1, false, DictionaryEncoding::Utf8},
    // CP949 (ANSI) text is read in the code page; a line it cannot read is named and left out.
    {"AnsiFileIsReadInTheCodePage", "a;b;c\r\n\xC7\xD0;\xB1\xB3;x\r\n", {}, 2, false, DictionaryEncoding::Ansi},
    {"AnsiBadLineIsNamed", "a;b;c\r\n\xFF\xFF;x;y\r\nd;e;f\r\n", {"2 damaged"}, 2, true, DictionaryEncoding::Ansi},
    {"Utf8WithAZeroByteIsNoList", std::string("a;b\r\ncd\0\r\n", 10), {"2 not-text"}, 0, true,
     DictionaryEncoding::Utf8},
    {"AnsiWithAZeroByteIsNoList", std::string("a;b;c\r\n\xC7\xD0\xB1\xB3\0;x\r\n", 14), {"2 not-text"}, 0, true,
     DictionaryEncoding::Ansi},
    {"Utf8BadLineIsNamedOnce", Bytes(u8"学校;がっこう;학교\n") + "\xFF\n" + Bytes(u8"先生;せんせい;선생\n"), {"2 damaged"}, 2,
     true, DictionaryEncoding::Utf8},
    {"Utf8WithBomButNotUtf8IsUnknown", "\xEF\xBB\xBF" "ab\xFF", {"1 unknown 1"}, 0, true,
     DictionaryEncoding::Utf8WithBom},
    {"UnreadableInAnyEncodingIsUnknown", "\xFF\xFF;a\r\n\xC7\xD0;b\r\n\xFE\xFE;c\r\n", {"1 unknown 2"}, 0, true,
     DictionaryEncoding::Ansi},
    {"Utf16BigEndian", "\xFE\xFF" + test_text::Utf16Be(u"a;b;c\r\n"), {}, 1, false, DictionaryEncoding::Utf16BeWithBom},
    {"Utf16BigEndianOddByte", test_text::Utf16Be(u"a;b;c\r\n") + "x", {"odd-byte"}, 1, true,
     DictionaryEncoding::Utf16Be},
    // A mark at the start of any line but the file's own first one is text: an
    // invisible first unit of the headword.
    {"MarkAtALineStart", Bytes(u8"a;b;c\n\uFEFFd;e;f\n"), {"2 mark"}, 2, false, DictionaryEncoding::Utf8},
    {"SecondMarkAtTheFileStart", "\xEF\xBB\xBF\xEF\xBB\xBF" "a;b;c\r\n", {"1 mark"}, 1, false,
     DictionaryEncoding::Utf8WithBom},
    {"Utf16MarkAtALineStart", "\xFF\xFE" + Utf16Le(u"a;b;c\r\n\uFEFFd;e;f\r\n"), {"2 mark"}, 2, false,
     DictionaryEncoding::Utf16LeWithBom},
    // What the bubble shows smaller or cut is a notice: nothing is lost from the file.
    {"FieldsTooWideForTheBubble",
     Utf16Le(u"学校;がっこう;학교\r\n\r\n漢字漢字漢字漢字漢;かな;" + std::u16string(23, u'뜻') + u"\r\n" +
             u"a;b;" + std::u16string(49, u'뜻') + u"\r\n"),
     {"2 no-entry", "3 smaller h", "3 smaller m", "4 shown-cut m"}, 3, false},
};

class CheckDictionaryTest : public testing::TestWithParam<CheckCase> {};

// Runs once per row. The checks are EXPECTs, so one run shows every part of a report that differs.
TEST_P(CheckDictionaryTest, ReportsWhatTheProgramWouldReadDifferently) {
    const CheckCase& c = GetParam();
    const CheckReport report = CheckDictionary(c.bytes, kTestCodePage);
    std::vector<std::string> findings;
    for (const CheckFinding& finding : report.findings) findings.push_back(FindingName(finding));
    EXPECT_EQ(findings, c.findings);
    EXPECT_EQ(report.entries, c.entries);
    EXPECT_EQ(report.losesText, c.losesText);
    // Compared by name, so that a mismatch shows which encodings were meant rather than two raw
    // values.
    EXPECT_EQ(EncodingName(report.encoding), EncodingName(c.encoding));
}

// The generator turns the row's name into the test's, as in
// Files/CheckDictionaryTest.ReportsWhatTheProgramWouldReadDifferently/CleanFile, so a single file
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Files, CheckDictionaryTest, testing::ValuesIn(kCheckCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Four lines: one clean, one with a 12-unit headword cut to 9, the end mark, and one line after it
// that is never read. The first two make the count of 2, since a cut entry is still an entry.
TEST(FormatCheckReport, NamesLinesInKoreanAndEndsWithTheCount) {
    const std::string text = FormatCheckReport(CheckDictionary(Utf16Le(u"ok;ok;ok\r\n0123456789AB;r;m\r\n\x17\r\nx\r\n"), kTestCodePage));
    EXPECT_NE(text.find(Bytes(u8"2행: 표제어(12단위)가 9단위로 잘립니다")), std::string::npos) << text;
    EXPECT_NE(text.find(Bytes(u8"3행: 행 첫머리의 U+0017에서 사전이 끝납니다. 이 행과 그 뒤의 1개 행은 읽히지 않습니다.")),
              std::string::npos)
        << text;
    const std::string last = Bytes(u8"프로그램이 읽는 항목: 2개\n");
    // Has to stop the test here: with a shorter text the subtraction below would wrap round and
    // substr would throw.
    ASSERT_GE(text.size(), last.size());
    EXPECT_EQ(text.substr(text.size() - last.size()), last);
}

// Two bad lines among five are named one by one, while a file with no readable line gets a single
// message about its encoding.
TEST(FormatCheckReport, NamesEveryLineLeftOutAndAnUnknownEncoding) {
    const std::string damaged = FormatCheckReport(
        CheckDictionary("a;b;c\r\n\xFF\xFF;x;y\r\nd;e;f\r\n\xC7;g;h\r\ni;j;k\r\n", kTestCodePage));
    EXPECT_NE(damaged.find(Bytes(u8"2행: 이 인코딩으로 읽을 수 없는 바이트가 있어서 프로그램은 이 행을 빼고 읽습니다.")),
              std::string::npos)
        << damaged;
    EXPECT_NE(damaged.find(Bytes(u8"4행: 이 인코딩으로")), std::string::npos) << damaged;
    EXPECT_NE(damaged.find(Bytes(u8"잘리거나 읽히지 않는 내용이 있습니다.")), std::string::npos) << damaged;
    // A damaged line must not be reported a second time as one that makes no entry.
    EXPECT_EQ(damaged.find(Bytes(u8"항목이 생기지 않습니다")), std::string::npos) << damaged;

    const std::string unknown = FormatCheckReport(CheckDictionary("\xFF\xFF;a\r\n\xFE\xFE;c\r\n", kTestCodePage));
    EXPECT_NE(unknown.find(Bytes(u8"1행: 파일의 인코딩을 알 수 없습니다. 이 행을 비롯해 2개 행을")), std::string::npos)
        << unknown;
    EXPECT_NE(unknown.find(Bytes(u8"프로그램이 읽는 단어가 하나도 없습니다.")), std::string::npos) << unknown;

    // A mark at a line start loses no text, yet it is a finding, so the "no problems" sentence
    // must be absent.
    const std::string mark = FormatCheckReport(CheckDictionary(Bytes(u8"a;b;c\n\uFEFFd;e;f\n"), kTestCodePage));
    EXPECT_NE(mark.find(Bytes(u8"2행: 행 첫머리에 U+FEFF(BOM)가 있습니다.")), std::string::npos) << mark;
    EXPECT_EQ(mark.find(Bytes(u8"문제가 없습니다.")), std::string::npos) << mark;
}

// Compares the whole text, which fixes the order of its parts: encoding, verdict, entry count,
// each on a line of its own.
TEST(FormatCheckReport, SaysSoWhenNothingIsWrong) {
    EXPECT_EQ(FormatCheckReport(CheckDictionary(Utf16Le(u"a;b;c\r\n"), kTestCodePage)),
              Bytes(u8"인코딩: UTF-16 LE (BOM 없음)\n문제가 없습니다.\n프로그램이 읽는 항목: 1개\n"));
}

// The same small list in each form, with and without a byte-order mark. Plain ASCII counts as
// UTF-8, so the ANSI sample needs bytes that are not valid UTF-8.
TEST(FormatCheckReport, NamesTheEncodingFirst) {
    struct Case {
        std::string bytes;
        std::string firstLine;
    };
    const Case cases[] = {
        {Utf16Le(u"a;b;c\r\n"), Bytes(u8"인코딩: UTF-16 LE (BOM 없음)\n")},
        {"\xFF\xFE" + Utf16Le(u"a;b;c\r\n"), Bytes(u8"인코딩: UTF-16 LE (BOM 있음)\n")},
        {"a;b;c\r\n", Bytes(u8"인코딩: UTF-8 (BOM 없음)\n")},
        {"\xEF\xBB\xBF" "a;b;c\r\n", Bytes(u8"인코딩: UTF-8 (BOM 있음)\n")},
        {test_text::Utf16Be(u"a;b;c\r\n"), Bytes(u8"인코딩: UTF-16 BE (BOM 없음)\n")},
        {"\xFE\xFF" + test_text::Utf16Be(u"a;b;c\r\n"), Bytes(u8"인코딩: UTF-16 BE (BOM 있음)\n")},
        {"\xC7\xD0;\xB1\xB3;x\r\n", Bytes(u8"인코딩: ANSI (시스템 코드 페이지, 한국어 Windows에서는 CP949)\n")},
    };
    for (const Case& c : cases) {
        const std::string text = FormatCheckReport(CheckDictionary(c.bytes, kTestCodePage));
        // Takes the first line with its line end. Without any '\n', npos + 1 wraps to 0 and the
        // empty result fails the comparison.
        EXPECT_EQ(text.substr(0, text.find('\n') + 1), c.firstLine);
        // Naming an encoding, even one without a mark, is information and not a problem.
        EXPECT_NE(text.find(Bytes(u8"문제가 없습니다.")), std::string::npos) << text;
    }
}

}  // namespace
}  // namespace orvela_dict
