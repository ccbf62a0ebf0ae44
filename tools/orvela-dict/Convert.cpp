#include "tools/orvela-dict/Convert.h"

#include <string_view>

#include "words/DictionaryParser.h"
#include "words/WordEntry.h"

namespace orvela_dict {
namespace {

constexpr char16_t kByteOrderMark = 0xFEFF;
constexpr std::size_t kSlotUnits[3] = {WordEntry::kHanjaUnits, WordEntry::kYomiganaUnits,
                                       WordEntry::kMeaningUnits};

bool IsBlankLine(const Record& record) {
    return record.fields.size() == 1 && record.fields[0].empty();
}

// The program has no quoting: a separator, line break or control unit inside a
// field would change what it reads, so such a field can only be refused.
bool CheckUnits(std::u16string_view field, std::size_t line, std::size_t index,
                std::vector<ConvertNote>& notes) {
    for (const char16_t unit : field) {
        ConvertNote::Kind kind;
        if (unit == u';' || unit == u'\t') kind = ConvertNote::Kind::Separator;
        else if (unit == u'\r' || unit == u'\n') kind = ConvertNote::Kind::LineBreak;
        else if (unit < 0x20) kind = ConvertNote::Kind::ControlUnit;
        else continue;
        ConvertNote note{kind, line};
        note.field = index;
        note.unit = unit;
        notes.push_back(note);
        return false;
    }
    return true;
}

}  // namespace

bool IsRefusal(ConvertNote::Kind kind) {
    switch (kind) {
        case ConvertNote::Kind::TooLong:
        case ConvertNote::Kind::Separator:
        case ConvertNote::Kind::LineBreak:
        case ConvertNote::Kind::ControlUnit:
        case ConvertNote::Kind::EmptyBeforeText:
            return true;
        case ConvertNote::Kind::Cut:
        case ConvertNote::Kind::MarkDropped:
        case ConvertNote::Kind::EmptyAtEnd:
        case ConvertNote::Kind::NoText:
            return false;
    }
    return true;
}

void ConvertTable(const Table& table, const ConvertOptions& options, ConvertResult& result) {
    const std::size_t firstNote = result.notes.size();
    bool header = options.skipHeader;
    for (const Record& record : table.records) {
        if (header) {
            header = false;
            continue;
        }
        if (IsBlankLine(record)) continue;

        std::u16string_view fields[3];
        for (std::size_t i = 0; i < 3; ++i) {
            const std::size_t column = options.columns[i];
            if (column >= 1 && column <= record.fields.size()) fields[i] = record.fields[column - 1];
        }
        // The program skips a U+FEFF that starts the file as a byte-order mark, so
        // one that would be written there cannot stay part of the headword.
        if (result.units.empty() && fields[0].starts_with(kByteOrderMark)) {
            fields[0].remove_prefix(1);
            result.notes.push_back({ConvertNote::Kind::MarkDropped, record.line});
        }
        std::size_t filled = 0;  // fields up to and including the last one with text
        for (std::size_t i = 0; i < 3; ++i) {
            if (!fields[i].empty()) filled = i + 1;
        }
        if (filled == 0) {
            result.notes.push_back({ConvertNote::Kind::NoText, record.line});
            continue;
        }

        std::u16string line;
        for (std::size_t i = 0; i < 3; ++i) {
            ConvertNote note{ConvertNote::Kind::EmptyAtEnd, record.line};
            note.field = i;
            if (fields[i].empty()) {
                if (i >= filled) {
                    result.notes.push_back(note);
                } else {
                    note.kind = ConvertNote::Kind::EmptyBeforeText;
                    result.notes.push_back(note);
                }
                continue;
            }
            if (!CheckUnits(fields[i], record.line, i, result.notes)) continue;

            // The same cut the program makes, so a converted file loads as written.
            std::u16string_view text = fields[i];
            const std::size_t kept = FittingUnits(text, kSlotUnits[i]);
            if (kept < text.size()) {
                note.kind = options.cut ? ConvertNote::Kind::Cut : ConvertNote::Kind::TooLong;
                note.units = text.size();
                note.kept = kept;
                result.notes.push_back(note);
                text = text.substr(0, kept);
            }
            if (i > 0) line += u'\t';
            line += text;
        }
        line += u"\r\n";
        result.units += line;
        ++result.entries;
    }
    for (std::size_t i = firstNote; i < result.notes.size(); ++i) {
        if (IsRefusal(result.notes[i].kind)) result.refused = true;
    }
}

}  // namespace orvela_dict
