#pragma once
// Turns the rows of a word list into the program's dictionary format: UTF-16LE,
// CR LF line ends, no byte-order mark, headword, reading and meaning separated by TAB.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tools/orvela-dict/Table.h"

namespace orvela_dict {

struct ConvertOptions {
    std::array<std::size_t, 3> columns{1, 2, 3};  // headword, reading, meaning; counted from 1
    bool skipHeader = false;
    bool cut = false;  // cut a field that is too long instead of refusing the input
};

struct ConvertNote {
    enum class Kind {
        // Refusals: the input cannot be written as the program would read it back.
        TooLong,          // longer than its slot, and no --cut
        Separator,        // holds ';' or TAB, which the program splits fields at
        LineBreak,        // holds CR or LF
        ControlUnit,      // holds another unit below U+0020
        EmptyBeforeText,  // a headword empty while a later field is not: the program would shift them
        // Warnings: written, but maybe not as meant.
        Cut,              // cut to fit its slot (--cut)
        MarkDropped,      // a U+FEFF that would start the file: the program would skip it
        EmptyAtEnd,       // empty (or a missing column) after the last field with text
        NoText,           // all three columns empty on a line that is not empty: skipped
        LooksLikeHeader,  // the first row looks like column names, and no --skip-header
    };
    Kind kind;
    std::size_t line;
    std::size_t field = 0;   // 0 headword, 1 reading, 2 meaning
    std::size_t units = 0;   // the field's length
    std::size_t kept = 0;    // what a cut keeps
    char16_t unit = 0;       // the offending unit
};

bool IsRefusal(ConvertNote::Kind kind);

struct ConvertResult {
    std::u16string units;  // the dictionary text, ready for AppendUtf16Le
    std::size_t entries = 0;
    std::vector<ConvertNote> notes;
    bool refused = false;
};

// Appends the rows of `table` to `result`. Lines that are entirely empty are
// skipped without a note. An empty reading before a meaning (a word written in
// kana) is written as one space, which the program keeps and draws as nothing.
void ConvertTable(const Table& table, const ConvertOptions& options, ConvertResult& result);

// True when the first row of `table` (empty lines aside) looks like column names
// rather than a word: one of its picked fields is a usual column name (한자,
// 읽기, 뜻, kanji, reading, meaning and the like), or in every picked column
// that has text both there and below, it shares no kind of character (kanji,
// kana, Hangul, Latin letters, digits) with the rows below.
bool LooksLikeHeader(const Table& table, const std::array<std::size_t, 3>& columns);

// True when the program would not read `units`, written as convert writes them
// (UTF-16 LE without a mark), as UTF-16 LE: a first unit U+FFFE reads as the mark
// of UTF-16 BE, U+BBEF before a unit ending in BF as the mark of UTF-8, and a
// list whose units are full of the bytes of line ends as 8-bit text, and units
// that start as a picture or an archive does (U+4B50 U+0403: "PK") as no text. Only lists
// of odd characters do that; convert refuses them rather than write a list that
// loads as garbage.
bool IsMisreadAsAnotherEncoding(std::u16string_view units);

// The entries of a file already in the program's format, exactly as the program
// reads them from `text` (see words/DictionaryParser.h): one record of three
// fields per entry, on the entry's line.
Table TableOfDictionary(std::u16string_view text);

}  // namespace orvela_dict
