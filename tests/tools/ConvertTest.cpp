/*
 * Runs the table converter and its header guess over lists of cases, then feeds converted text
 * back through the dictionary parser to see that both sides agree. A conversion case goes from
 * text through ReadTable into ConvertTable, and the notes that come back are flattened to short
 * strings so that a whole list is compared at once. The later tests join the converter to the
 * parser directly, through UTF-16LE bytes, and over two calls that share one ConvertResult. The
 * limits and separators expected of the converter are those the parser shows when it reads a
 * dictionary.
 */
#include "tools/orvela-dict/Convert.h"

#include <gtest/gtest.h>

#include "tests/TestCodePage.h"
#include "tests/TestText.h"
#include "tools/orvela-dict/Unicode.h"
#include "words/DictionaryEncoding.h"
#include "words/DictionaryParser.h"

namespace orvela_dict {
namespace {

using test_text::Show;

std::string NoteName(const ConvertNote& note) {
    static const char* const kFields[] = {"h", "y", "m"};
    std::string name = std::to_string(note.line) + " ";
    // The last three kinds concern a row rather than one column, so they return before a column
    // letter is added. A new kind that names no column has to return here as well, or it would
    // print whatever letter its field value points at.
    switch (note.kind) {
        case ConvertNote::Kind::TooLong: name += "too-long"; break;
        case ConvertNote::Kind::Separator: name += "separator"; break;
        case ConvertNote::Kind::LineBreak: name += "line-break"; break;
        case ConvertNote::Kind::ControlUnit: name += "control"; break;
        case ConvertNote::Kind::EmptyBeforeText: name += "empty-before-text"; break;
        case ConvertNote::Kind::Cut: name += "cut"; break;
        case ConvertNote::Kind::EmptyAtEnd: name += "empty-at-end"; break;
        case ConvertNote::Kind::NoText: return name + "no-text";
        case ConvertNote::Kind::MarkDropped: return name + "mark-dropped";
        case ConvertNote::Kind::LooksLikeHeader: return name + "header?";
    }
    // The field value indexes the three letters, so it has to be 0, 1 or 2 for each kind that
    // reaches this line.
    name += std::string(" ") + kFields[note.field];
    // Zero units means the note carries no lengths, as with separators and control units, and the
    // string ends at the column letter.
    if (note.units > 0) name += " " + std::to_string(note.units) + ">" + std::to_string(note.kept);
    return name;
}

std::u16string Repeat(char16_t unit, std::size_t count) { return std::u16string(count, unit); }
// One character outside the basic plane, so it takes two UTF-16 units. Eight units followed by it
// make ten, and a cut after nine would fall between its halves.
const std::u16string kPair = u"\U00020BB7";

// One table to convert and everything expected of the result. The cases are independent: each is
// converted into a fresh ConvertResult.
struct ConvertCase {
    const char* name;
    ConvertOptions options;
    TableFormat format;
    std::u16string input;
    // Compared only when the case is not refused; refused cases leave it empty.
    std::u16string output;
    // Order counts, since the lists are compared whole: rows from the top, and within a row a
    // dropped mark comes before the notes on its columns.
    std::vector<std::string> notes;
    bool refused;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const ConvertCase& c, std::ostream* os) { *os << c.name; }

// Columns are given in the order headword, reading, meaning and count from 1. With {3, 1, 2} the
// row "r,m,h" therefore comes out as h, r, m.
ConvertOptions Options(std::array<std::size_t, 3> columns = {1, 2, 3}, bool skipHeader = false, bool cut = false) {
    ConvertOptions options;
    options.columns = columns;
    options.skipHeader = skipHeader;
    options.cut = cut;
    return options;
}

// The widths tested are 9 units for the headword, 19 for the reading and 49 for the meaning. One
// unit more refuses the whole table, good rows included, unless cutting is on; then eight letters
// and a pair, ten units, keep 8 and not 9. Cutting does not excuse a separator inside a field.
// Empty columns at the end of a row are left off with a note, an empty reading before a meaning
// becomes one space without a note, and an empty headword before other text refuses.
const ConvertCase kConvertCases[] = {
    {"ThreeColumns", Options(), TableFormat::Tsv, u"学校\tがっこう\t학교\n先生\tせんせい\t선생님, 교사\n",
     u"学校\tがっこう\t학교\r\n先生\tせんせい\t선생님, 교사\r\n", {}, false},
    {"PickedColumnsAfterAHeader", Options({2, 3, 4}, true), TableFormat::Tsv,
     u"level\theadword\treading\tmeaning\nN5\t一\tいち\t일, 하나\n", u"一\tいち\t일, 하나\r\n", {}, false},
    {"ColumnsInAnyOrder", Options({3, 1, 2}), TableFormat::Csv, u"r,m,h\n", u"h\tr\tm\r\n", {}, false},
    {"BlankLinesAreSkippedSilently", Options(), TableFormat::Csv, u"\na,b,c\n\n", u"a\tb\tc\r\n", {}, false},
    {"CsvQuotedCommaStaysInTheMeaning", Options(), TableFormat::Csv, u"一,いち,\"일, 하나\"\r\n", u"一\tいち\t일, 하나\r\n",
     {}, false},
    {"EmptyMeaningIsLeftOut", Options(), TableFormat::Csv, u"a,b,\n", u"a\tb\r\n", {"1 empty-at-end m"}, false},
    {"MissingColumnsAreEmpty", Options({1, 2, 5}), TableFormat::Csv, u"a,b,c\n", u"a\tb\r\n", {"1 empty-at-end m"}, false},
    {"AllPickedColumnsEmptyIsSkipped", Options({2, 3, 4}), TableFormat::Csv, u"N5,,,\na,b,c,d\n", u"b\tc\td\r\n",
     {"1 no-text"}, false},
    // Spaces alone, of any kind, are a card with nothing on it; spaces beside text stay.
    {"RowsOfBlanksAreSkipped", Options(), TableFormat::Tsv, u" \t \t \n\u3000\t\u00A0\n \t \tm\n",
     u" \t \tm\r\n", {"1 no-text", "2 no-text"}, false},
    {"EmptyReadingBeforeAMeaningIsOneSpace", Options(), TableFormat::Csv, u"あ,,c\n", u"あ\t \tc\r\n", {}, false},
    {"EmptyReadingWithoutAMeaningIsLeftOut", Options(), TableFormat::Csv, u"あ,,\n", u"あ\r\n",
     {"1 empty-at-end y", "1 empty-at-end m"}, false},
    {"EmptyHeadwordIsRefused", Options(), TableFormat::Csv, u",b\n", u"", {"1 empty-before-text h", "1 empty-at-end m"}, true},
    {"TooLongFieldsAreRefusedWithTheirLines", Options(), TableFormat::Tsv,
     u"ok\tok\tok\n" + Repeat(u'h', 10) + u"\tr\tm\nh\t" + Repeat(u'y', 20) + u"\t" + Repeat(u'm', 50) + u"\n",
     u"", {"2 too-long h 10>9", "3 too-long y 20>19", "3 too-long m 50>49"}, true},
    {"FieldsOfExactlyTheirWidthAreFine", Options(), TableFormat::Tsv,
     Repeat(u'h', 9) + u"\t" + Repeat(u'y', 19) + u"\t" + Repeat(u'm', 49) + u"\n",
     Repeat(u'h', 9) + u"\t" + Repeat(u'y', 19) + u"\t" + Repeat(u'm', 49) + u"\r\n", {}, false},
    {"CutKeepsWhatFitsAndNeverHalfAPair", Options({1, 2, 3}, false, true), TableFormat::Tsv,
     Repeat(u'h', 8) + kPair + u"\t" + Repeat(u'y', 30) + u"\tm\n",
     Repeat(u'h', 8) + u"\t" + Repeat(u'y', 19) + u"\tm\r\n", {"1 cut h 10>8", "1 cut y 30>19"}, false},
    {"SemicolonIsRefusedEvenWithCut", Options({1, 2, 3}, false, true), TableFormat::Tsv, u"a\tb\t먹다; 마시다\n", u"",
     {"1 separator m"}, true},
    {"TabInsideAQuotedCsvFieldIsRefused", Options(), TableFormat::Csv, u"\"a\tb\",c,d\n", u"", {"1 separator h"}, true},
    {"LineBreakInsideAQuotedFieldIsRefused", Options(), TableFormat::Csv, u"a,\"b\nc\",d\ne,f,g\n", u"",
     {"1 line-break y"}, true},
    {"ControlUnitIsRefused", Options(), TableFormat::Csv, u"\x17" u"a,b,c\n", u"", {"1 control h"}, true},
    // The program would skip a U+FEFF at the start of the file and read the rest shifted.
    {"MarkThatWouldStartTheFileIsLeftOut", Options(), TableFormat::Tsv, u"\uFEFF学校\tがっこう\n\uFEFF一\tいち\n",
     u"学校\tがっこう\r\n\uFEFF一\tいち\r\n", {"1 mark-dropped", "1 empty-at-end m", "2 empty-at-end m"}, false},
    {"EveryMarkThatWouldStartTheFileIsLeftOut", Options(), TableFormat::Tsv, u"\uFEFF\uFEFF学校\tがっこう\n",
     u"学校\tがっこう\r\n", {"1 mark-dropped", "1 empty-at-end m"}, false},
    // Once a line of only a mark is skipped, the next line's mark would start the file.
    {"MarkAloneOnALineLeavesTheNextLineToStartTheFile", Options(), TableFormat::Tsv,
     u"\uFEFF\n\uFEFF学校\tがっこう\n", u"学校\tがっこう\r\n",
     {"1 mark-dropped", "1 no-text", "2 mark-dropped", "2 empty-at-end m"}, false},
    {"MarkAloneBeforeAReadingLeavesAnEmptyHeadword", Options(), TableFormat::Tsv, u"\uFEFF\tb\tc\n", u"",
     {"1 mark-dropped", "1 empty-before-text h"}, true},
    {"HeaderWithoutSkipHeaderIsConvertedWithAWarning", Options(), TableFormat::Tsv,
     u"한자\t읽기\t뜻\n学校\tがっこう\t학교\n", u"한자\t읽기\t뜻\r\n学校\tがっこう\t학교\r\n", {"1 header?"}, false},
    {"UnpickedColumnsMayHoldAnything", Options({2, 3, 4}), TableFormat::Tsv, u"x;y\x01\ta\tb\tc\n", u"a\tb\tc\r\n", {},
     false},
};

class ConvertTableTest : public testing::TestWithParam<ConvertCase> {};

// Notes and the refusal flag are checked for each case, so a refusal also has to give the right
// lines and reasons.
TEST_P(ConvertTableTest, WritesTheProgramsFormatOrRefuses) {
    const ConvertCase& c = GetParam();
    ConvertResult result;
    ConvertTable(ReadTable(c.input, c.format), c.options, result);
    std::vector<std::string> notes;
    for (const ConvertNote& note : result.notes) notes.push_back(NoteName(note));
    EXPECT_EQ(notes, c.notes);
    EXPECT_EQ(result.refused, c.refused);
    // What a refused conversion leaves in the units is not pinned down here.
    if (!c.refused) {
        EXPECT_EQ(Show(result.units), Show(c.output));
    }
}

// The case name becomes part of the test name, so GoogleTest needs it to be unique and made of
// plain letters and digits.
INSTANTIATE_TEST_SUITE_P(Rows, ConvertTableTest, testing::ValuesIn(kConvertCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A table whose first row either names the columns or is already a word, with the picked columns
// the guess may look at.
struct HeaderCase {
    const char* name;
    std::u16string text;
    std::array<std::size_t, 3> columns;
    bool header;
};

void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.name; }

// Two ways to a header are covered: known names such as "reading" or 읽기, and characters that
// differ from the row below. The Korean names need the first way, because 뜻 and 학교 are both
// Hangul. "CD,しーでぃー,시디" differs from the row below only in its headword, so it stays a word. A
// table without rows has no header.
const HeaderCase kHeaderCases[] = {
    {"EnglishColumnNames", u"level\theadword\treading\tmeaning\nN5\t学校\tがっこう\t학교\n", {2, 3, 4}, true},
    {"KoreanColumnNames", u"한자,읽기,뜻\n学校,がっこう,학교\n", {1, 2, 3}, true},
    {"NamesInAnyCaseWithSpaces", u" Kanji , READING,Meaning\n学校,がっこう,학교\n", {1, 2, 3}, true},
    {"NameAloneIsEnough", u"kanji\n", {1, 2, 3}, true},
    {"EmptyLinesBeforeTheHeader", u"\n\n漢字\t読み\t意味\n学校\tがっこう\t학교\n", {1, 2, 3}, true},
    // No kind of character in common with the column below, in every column.
    {"OtherNamesByTheirCharacters", u"word,yomi,imi\n学校,がっこう,학교\n一,いち,일, 하나\n", {1, 2, 3}, true},
    {"NumbersOverWords", u"1,2,3\n学校,がっこう,학교\n", {1, 2, 3}, true},
    {"AWordFirst", u"学校,がっこう,학교\n一,いち,일\n", {1, 2, 3}, false},
    {"ALatinHeadwordWithKanaBelowItsFellows", u"CD,しーでぃー,시디\n学校,がっこう,학교\n", {1, 2, 3}, false},
    {"KanjiWithKanaIsStillKanji", u"食べる,たべる,먹다\n学校,がっこう,학교\n", {1, 2, 3}, false},
    {"OneRowThatIsAWord", u"学校,がっこう,학교\n", {1, 2, 3}, false},
    {"UnpickedColumnsDoNotCount", u"N5,学校,がっこう,학교\nlevel,一,いち,일\n", {2, 3, 4}, false},
    {"EmptyTable", u"", {1, 2, 3}, false},
};

class LooksLikeHeaderTest : public testing::TestWithParam<HeaderCase> {};

// The format is detected from the text here, so a case also fails if commas or tabs are taken for
// the other.
TEST_P(LooksLikeHeaderTest, TellsColumnNamesFromAWord) {
    const HeaderCase& c = GetParam();
    // GetParam returns a reference to the stored case, so the view stays valid through both calls.
    const std::u16string_view text = c.text;
    EXPECT_EQ(LooksLikeHeader(ReadTable(text, DetectTableFormat(text)), c.columns), c.header);
}

INSTANTIATE_TEST_SUITE_P(FirstRows, LooksLikeHeaderTest, testing::ValuesIn(kHeaderCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TableOfDictionary, HoldsTheEntriesAsTheProgramReadsThemOnTheirLines) {
    const Table table = TableOfDictionary(u"学校;がっこう;학교;x\r\n\r\n;一\tいち\r\n" + Repeat(u'h', 12) + u"\r\n");
    // The checks below index the records, so the test has to stop here if there are fewer.
    ASSERT_EQ(table.records.size(), 3u);
    EXPECT_EQ(table.records[0].line, 1u);
    EXPECT_EQ(table.records[1].line, 3u);
    EXPECT_EQ(table.records[2].line, 4u);
    EXPECT_EQ(table.records[0].fields, (std::vector<std::u16string>{u"学校", u"がっこう", u"학교"}));
    EXPECT_EQ(table.records[1].fields, (std::vector<std::u16string>{u"一", u"いち", u""}));
    // Twelve units are cut to the headword's nine, and the three left over do not spill into the
    // reading.
    EXPECT_EQ(table.records[2].fields, (std::vector<std::u16string>{Repeat(u'h', 9), u"", u""}));
    EXPECT_TRUE(table.problems.empty());
}

// What convert writes, the program reads back field for field.
TEST(ConvertTable, ProgramReadsBackWhatWasWritten) {
    // Four rows that test the edges: spaces inside quotes, a quoted comma, a headword of 7 + 2 = 9
    // units that ends in a pair, and a U+FEFF that does not start the output.
    const std::u16string input =
        u"学校,がっこう,학교\n\" 空 \",くう,\"하늘, 공중\"\n" + Repeat(u'h', 7) + kPair + u",r\n" + u"\uFEFFx,y,z\n";
    ConvertResult result;
    ConvertTable(ReadTable(input, TableFormat::Csv), ConvertOptions{}, result);
    ASSERT_FALSE(result.refused);
    const WordList words = ParseDictionary(result.units);
    ASSERT_EQ(words.size(), 4u);
    ASSERT_EQ(result.entries, 4u);
    EXPECT_EQ(Show(words[1].hanja), Show(u" 空 "));
    EXPECT_EQ(Show(words[1].meaning), Show(u"하늘, 공중"));
    EXPECT_EQ(Show(words[2].hanja), Show(Repeat(u'h', 7) + kPair));
    // The third row has only two columns, so its meaning has to read back as an empty string.
    EXPECT_EQ(words[2].meaning[0], u'\0');
    // Only a mark at the very start of the output is dropped; this one comes back as part of its
    // headword.
    EXPECT_EQ(Show(words[3].hanja), Show(u"\uFEFFx"));
}

// The same, through the file's bytes as the program decodes them.
TEST(ConvertTable, ProgramLoadsTheWrittenFileAsWritten) {
    ConvertResult result;
    ConvertTable(ReadTable(u"\uFEFF学校\tがっこう\t학교\n\uFEFF一\tいち\t일\n", TableFormat::Tsv), ConvertOptions{},
                 result);
    ASSERT_FALSE(result.refused);
    std::string file;
    AppendUtf16Le(file, result.units);
    const DictionaryText text = DecodeDictionary(file, test_text::kTestCodePage);
    // The encoding is worked out from the bytes. Were it taken for another, the words compared
    // below would be garbled for a reason unrelated to the converter.
    EXPECT_EQ(text.encoding, DictionaryEncoding::Utf16Le);
    const WordList words = ParseDictionary(text.units);
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(Show(words[0].hanja), Show(u"学校"));
    EXPECT_EQ(Show(words[0].meaning), Show(u"학교"));
    EXPECT_EQ(Show(words[1].hanja), Show(u"\uFEFF一"));
}

// One result gathers several tables. The header is skipped in each of them, not just the first,
// and both the text and the entry count carry on from the call before.
TEST(ConvertTable, AppendsToEarlierInputs) {
    ConvertOptions options;
    options.skipHeader = true;
    ConvertResult result;
    ConvertTable(ReadTable(u"head\na,b,c\n", TableFormat::Csv), options, result);
    ConvertTable(ReadTable(u"head\nd,e,f\n", TableFormat::Csv), options, result);
    EXPECT_EQ(Show(result.units), Show(u"a\tb\tc\r\nd\te\tf\r\n"));
    EXPECT_EQ(result.entries, 2u);
}

}  // namespace
}  // namespace orvela_dict
