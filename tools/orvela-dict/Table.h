#pragma once
// Rows and columns of a word list as spreadsheets export it: TSV, or CSV with
// RFC 4180 quoting.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvela_dict {

enum class TableFormat { Tsv, Csv };

// A text that has a TAB anywhere is TSV; anything else is read as CSV.
TableFormat DetectTableFormat(std::u16string_view text);

struct Record {
    std::size_t line = 0;               // the line the record starts on, counted from 1
    std::vector<std::u16string> fields;
};

struct TableProblem {
    enum class Kind {
        UnclosedQuote,   // a quoted field that the text ends inside
        TextAfterQuote,  // something other than a separator or line end after a closing quote
    };
    Kind kind;
    std::size_t line;
};

struct Table {
    std::vector<Record> records;  // an empty line is a record of one empty field
    std::vector<TableProblem> problems;
};

// Fields are split at the format's separator (TAB or ','). In both formats a
// field that starts with '"' is quoted: it runs to the next lone '"', "" stands
// for one '"', and separators and line breaks inside it are text, as Excel,
// LibreOffice and Google Sheets write them. A '"' later in an unquoted field is
// an ordinary character. Line ends are CR LF, LF or CR.
Table ReadTable(std::u16string_view text, TableFormat format);

}  // namespace orvela_dict
