/*
 * Checks how CSV and TSV text is split into records and fields, and how the format is guessed from
 * the text. Each case's text goes through ReadTable, and Shown flattens the resulting records and
 * problems into strings to compare with the expected rows.
 */
#include "tools/orvela-dict/Table.h"

#include <gtest/gtest.h>

#include "tests/TestText.h"

namespace orvela_dict {
namespace {

using test_text::Show;

// A record as "line: field|field|field", so a case reads like the table it parses.
std::vector<std::string> Shown(const Table& table) {
    // Problems are listed after all records, so expected rows end with them even when they concern
    // an earlier line.
    std::vector<std::string> rows;
    for (const Record& record : table.records) {
        std::string row = std::to_string(record.line) + ":";
        // A space goes before the first field and a bar before each later one, so a record with
        // one empty field shows as "2: ".
        for (std::size_t i = 0; i < record.fields.size(); ++i) row += (i ? "|" : " ") + Show(record.fields[i]);
        rows.push_back(row);
    }
    for (const TableProblem& problem : table.problems) {
        rows.push_back((problem.kind == TableProblem::Kind::UnclosedQuote ? "unclosed@" : "after-quote@") +
                       std::to_string(problem.line));
    }
    return rows;
}

struct TableCase {
    const char* name;
    TableFormat format;
    std::u16string text;
    std::vector<std::string> rows;
};

// Failures name the case rather than dumping its bytes.
void PrintTo(const TableCase& c, std::ostream* os) { *os << c.name; }

const TableCase kTableCases[] = {
    {"CsvPlain", TableFormat::Csv, u"a,b,c\nd,e,f\n", {"1: a|b|c", "2: d|e|f"}},
    {"CsvWithoutLastLineEnd", TableFormat::Csv, u"a,b\r\nc,d", {"1: a|b", "2: c|d"}},
    {"CsvLineEnds", TableFormat::Csv, u"a\r\nb\rc\nd", {"1: a", "2: b", "3: c", "4: d"}},
    {"CsvEmptyFieldsAndTrailingSeparator", TableFormat::Csv, u",b,,\n", {"1: |b||"}},
    {"CsvEmptyLineIsOneEmptyField", TableFormat::Csv, u"a\n\nb\n", {"1: a", "2: ", "3: b"}},
    {"CsvQuotedSeparatorAndQuote", TableFormat::Csv, u"\"a,\"\"x\"\"\",b\n", {"1: a,\"x\"|b"}},
    {"CsvQuotedEmptyField", TableFormat::Csv, u"\"\",b\n", {"1: |b"}},
    {"CsvQuotedLineBreakKeepsLineNumbers", TableFormat::Csv, u"\"a\r\nb\",c\nd,e\n",
     {"1: a\\u000D\\u000Ab|c", "3: d|e"}},
    {"CsvQuoteInsideUnquotedFieldIsText", TableFormat::Csv, u"a\"b,c\n", {"1: a\"b|c"}},
    {"CsvSpacesAreKept", TableFormat::Csv, u" a , b\n", {"1:  a | b"}},
    {"CsvUnclosedQuoteNamesWhereItOpened", TableFormat::Csv, u"a,b\nc,\"d\ne\nf", {"1: a|b", "2: c|d\\u000Ae\\u000Af", "unclosed@2"}},
    {"CsvTextAfterClosingQuote", TableFormat::Csv, u"x\n\"a\"b,c\n", {"1: x", "2: ab|c", "after-quote@2"}},
    {"TsvKeepsCommas", TableFormat::Tsv, u"学校\tがっこう\t학교, 교실\n", {"1: \\u5B66\\u6821|\\u304C\\u3063\\u3053\\u3046|\\uD559\\uAD50, \\uAD50\\uC2E4"}},
    {"TsvQuotedFieldAsSpreadsheetsWriteIt", TableFormat::Tsv, u"\"a\tb\"\t\"say \"\"hi\"\"\"\tc\n",
     {"1: a\\u0009b|say \"hi\"|c"}},
    {"TsvEmptyText", TableFormat::Tsv, u"", {}},
};

class ReadTableTest : public testing::TestWithParam<TableCase> {};

TEST_P(ReadTableTest, SplitsRecordsAndFields) {
    EXPECT_EQ(Shown(ReadTable(GetParam().text, GetParam().format)), GetParam().rows);
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Formats, ReadTableTest, testing::ValuesIn(kTableCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DetectTableFormat, TabsMeanTsvAndAnythingElseCsv) {
    EXPECT_EQ(DetectTableFormat(u"a\tb\nc"), TableFormat::Tsv);
    // A single tab decides for TSV, even on a later line, inside quotes and among commas.
    EXPECT_EQ(DetectTableFormat(u"a,b\nc,\"d\te\""), TableFormat::Tsv);
    EXPECT_EQ(DetectTableFormat(u"a,b\nc,d"), TableFormat::Csv);
    EXPECT_EQ(DetectTableFormat(u""), TableFormat::Csv);
}

}  // namespace
}  // namespace orvela_dict
