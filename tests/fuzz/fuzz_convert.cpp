// Any bytes as a word list for convert, with options taken from the first byte:
// decoding either names the bad lines or gives text that encodes back to the
// same bytes; and whatever convert agrees to write, the program loads back as
// exactly the rows that were picked, with nothing cut or dropped by the loader.

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/TestText.h"
#include "tests/TestCodePage.h"
#include "tools/orvela-dict/Check.h"
#include "tools/orvela-dict/Convert.h"
#include "tools/orvela-dict/Table.h"
#include "tools/orvela-dict/Unicode.h"
#include "words/DictionaryParser.h"

namespace {

using namespace orvela_dict;

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

// The rows convert should write, as a reader of its help text would pick them.
std::vector<std::array<std::u16string, 3>> PickedRows(const Table& table, const ConvertOptions& options) {
    std::vector<std::array<std::u16string, 3>> rows;
    for (std::size_t r = options.skipHeader ? 1 : 0; r < table.records.size(); ++r) {
        const Record& record = table.records[r];
        std::array<std::u16string, 3> row;
        bool textAfterReading = false;
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t column = options.columns[i];
            if (column <= record.fields.size()) row[i] = record.fields[column - 1];
            if (i == 2) textAfterReading = !row[i].empty();
            // The program skips a mark at the start of the file, so convert leaves out
            // every one there: the next would start the file in its place.
            if (i == 0 && rows.empty()) row[0].erase(0, row[0].find_first_not_of(u'\uFEFF'));
            row[i].resize(FittingUnits(row[i], kSlotUnits[i]));
        }
        // Spaces alone (ASCII, no-break, ideographic) are no text either: a row of
        // them is left out.
        const auto blank = [](const std::u16string& field) {
            return field.find_first_not_of(u" \u00A0\u3000") == std::u16string::npos;
        };
        if (blank(row[0]) && blank(row[1]) && blank(row[2])) continue;
        // A word written in kana: its empty reading before a meaning is read back as
        // the one space that stands for no reading.
        if (row[1].empty() && textAfterReading) row[1] = kNoReading;
        rows.push_back(row);
    }
    return rows;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t flags = data[0];
    ConvertOptions options;
    options.cut = flags & 1;
    options.skipHeader = flags & 2;
    options.columns = {1u + ((flags >> 2) & 1), 2u + ((flags >> 3) & 1), 3u + ((flags >> 4) & 3)};
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    const DecodedText decoded = DecodeInput(bytes);
    if (!decoded.problems.empty()) return 0;
    std::string encoded;
    switch (decoded.encoding) {
        case Encoding::Utf8: encoded = test_text::Utf8(decoded.text); break;
        case Encoding::Utf8WithBom: encoded = "\xEF\xBB\xBF" + test_text::Utf8(decoded.text); break;
        case Encoding::Utf16LeWithBom: AppendUtf16Le(encoded, u"\uFEFF" + decoded.text); break;
        case Encoding::Utf16BeWithBom:
            for (const char16_t unit : u"\uFEFF" + decoded.text) {
                encoded += static_cast<char>(unit >> 8);
                encoded += static_cast<char>(unit & 0xFF);
            }
            break;
    }
    Require(encoded == bytes, "text without problems encodes back to its bytes");

    const TableFormat format = (flags & 0x40) ? DetectTableFormat(decoded.text)
                                              : ((flags & 0x80) ? TableFormat::Csv : TableFormat::Tsv);
    const Table table = ReadTable(decoded.text, format);
    for (std::size_t i = 1; i < table.records.size(); ++i) {
        Require(table.records[i - 1].line < table.records[i].line, "records start on later lines");
    }

    ConvertResult result;
    ConvertTable(table, options, result);
    if (result.refused || !table.problems.empty() || IsMisreadAsAnotherEncoding(result.units)) return 0;

    const WordList words = ParseDictionary(result.units);
    const auto rows = PickedRows(table, options);
    Require(words.size() == result.entries && words.size() == rows.size(), "one entry per picked row");
    for (std::size_t i = 0; i < words.size(); ++i) {
        Require(SlotText(words[i], 0) == rows[i][0] && SlotText(words[i], 1) == rows[i][1] &&
                    SlotText(words[i], 2) == rows[i][2],
                "the program reads back the picked fields");
    }
    std::string file;
    AppendUtf16Le(file, result.units);
    Require(!CheckDictionary(file, test_text::kTestCodePage).losesText, "a converted file loses nothing when loaded");
    return 0;
}
