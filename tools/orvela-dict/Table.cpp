/*
 * Splits UTF-16 text into records and fields in one forward pass. ReadTable builds a TableReader
 * for a single Read, which takes records until the text is used up; the record and field steps
 * share one position and one line count. Broken quoting does not stop the pass: it is listed in
 * the table's problems, and the field keeps the text it has.
 */
#include "tools/orvela-dict/Table.h"

namespace orvela_dict {
namespace {

constexpr char16_t kQuote = u'"';

bool IsLineEnd(char16_t unit) { return unit == u'\r' || unit == u'\n'; }

class TableReader {
public:
    TableReader(std::u16string_view text, TableFormat format)
        : text_(text), separator_(format == TableFormat::Tsv ? u'\t' : u',') {}

    // A line end that closes the text opens no further record, and an empty text gives none. The
    // table is moved out, so a reader serves for one call.
    Table Read() {
        while (pos_ < text_.size()) ReadRecord();
        return std::move(table_);
    }

private:
    void ReadRecord() {
        Record record;
        record.line = line_;
        for (;;) {
            record.fields.push_back(ReadField());
            // A separator is always followed by one more field, even at the end of the text: "a,"
            // gives "a" and an empty field.
            if (pos_ < text_.size() && text_[pos_] == separator_) {
                ++pos_;
                continue;
            }
            SkipLineEnd();
            break;
        }
        table_.records.push_back(std::move(record));
    }

    std::u16string ReadField() {
        std::u16string field;
        if (pos_ < text_.size() && text_[pos_] == kQuote) {
            const std::size_t startLine = line_;
            ++pos_;
            for (;;) {
                if (pos_ >= text_.size()) {
                    table_.problems.push_back({TableProblem::Kind::UnclosedQuote, startLine});
                    return field;
                }
                const char16_t unit = text_[pos_];
                if (unit == kQuote) {
                    // In "a""b" the doubled quote adds one quote and both units are stepped over;
                    // the last quote has no partner and closes the field, leaving a"b.
                    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == kQuote) {
                        field += kQuote;
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                CountLineEnd();
                field += unit;
                ++pos_;
            }
            // "a"b is listed as a problem, yet the loop below still appends the b, so the field
            // reads ab.
            if (pos_ < text_.size() && text_[pos_] != separator_ && !IsLineEnd(text_[pos_])) {
                table_.problems.push_back({TableProblem::Kind::TextAfterQuote, line_});
            }
        }
        // An unquoted field, or what stands after a broken quoted one, runs to
        // the next separator or line end.
        while (pos_ < text_.size() && text_[pos_] != separator_ && !IsLineEnd(text_[pos_])) {
            field += text_[pos_++];
        }
        return field;
    }

    // A line break inside a quoted field still moves the line count on, so that
    // later messages name the line an editor shows.
    void CountLineEnd() {
        const char16_t unit = text_[pos_];
        if (unit == u'\n' || (unit == u'\r' && (pos_ + 1 >= text_.size() || text_[pos_ + 1] != u'\n'))) {
            ++line_;
        }
    }

    void SkipLineEnd() {
        // The order of these two tests takes CR LF as one line end; LF CR would end two lines.
        if (pos_ < text_.size() && text_[pos_] == u'\r') ++pos_;
        if (pos_ < text_.size() && text_[pos_] == u'\n') ++pos_;
        ++line_;
    }

    std::u16string_view text_;
    char16_t separator_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    Table table_;
};

}  // namespace

TableFormat DetectTableFormat(std::u16string_view text) {
    return text.find(u'\t') != std::u16string_view::npos ? TableFormat::Tsv : TableFormat::Csv;
}

Table ReadTable(std::u16string_view text, TableFormat format) {
    return TableReader(text, format).Read();
}

}  // namespace orvela_dict
