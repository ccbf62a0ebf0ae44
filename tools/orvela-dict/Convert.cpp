#include "tools/orvela-dict/Convert.h"

#include <algorithm>
#include <string_view>

#include "tools/orvela-dict/Unicode.h"
#include "words/DictionaryEncoding.h"
#include "words/DictionaryParser.h"
#include "words/WordEntry.h"

namespace orvela_dict {
namespace {

constexpr std::size_t kReadingField = 1;

constexpr char16_t kByteOrderMark = 0xFEFF;

// A row of separators alone has several empty fields and is not blank by this test; ConvertTable
// gives it a NoText note instead of passing over it silently.
bool IsBlankLine(const Record& record) {
    return record.fields.size() == 1 && record.fields[0].empty();
}

// The program has no quoting: a separator, line break or control unit inside a
// field would change what it reads, so such a field can only be refused.
bool CheckUnits(std::u16string_view field, std::size_t line, std::size_t index,
                std::vector<ConvertNote>& notes) {
    // Stops at the first offending unit, so a field gets one such note at most, naming that unit.
    for (const char16_t unit : field) {
        ConvertNote::Kind kind;
        // TAB, CR and LF are below U+0020 too, so they must be tested before the general control
        // check or they would be reported as the wrong kind.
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

// The kinds of characters a word list's columns hold, as bits.
enum CharacterKind : unsigned {
    kKanji = 1u << 0,
    kKana = 1u << 1,
    kHangul = 1u << 2,
    kLatin = 1u << 3,
    kDigit = 1u << 4,
};

// Gathers the kinds found anywhere in the field into one bit set. Spaces, punctuation and other
// units outside the ranges add nothing, so a field such as "-" gives 0, which LooksLikeHeader
// takes as nothing to compare.
unsigned CharacterKinds(std::u16string_view field) {
    unsigned kinds = 0;
    for (const char16_t u : field) {
        // Works on single UTF-16 units: a kanji stored as a surrogate pair is recognised by its
        // first half, and the second half matches no range.
        if ((u >= 0x4E00 && u <= 0x9FFF) || (u >= 0x3400 && u <= 0x4DBF) || (u >= 0xF900 && u <= 0xFAFF) ||
            (u >= 0xD840 && u <= 0xD87F) || u == 0x3005) {  // high surrogates of the rarer kanji; 々
            kinds |= kKanji;
        } else if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0x31F0 && u <= 0x31FF) || (u >= 0xFF66 && u <= 0xFF9F)) {
            kinds |= kKana;
        } else if ((u >= 0xAC00 && u <= 0xD7A3) || (u >= 0x1100 && u <= 0x11FF) || (u >= 0x3130 && u <= 0x318F)) {
            kinds |= kHangul;
        } else if ((u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= 0xFF21 && u <= 0xFF3A) ||
                   (u >= 0xFF41 && u <= 0xFF5A)) {
            kinds |= kLatin;
        } else if ((u >= u'0' && u <= u'9') || (u >= 0xFF10 && u <= 0xFF19)) {
            kinds |= kDigit;
        }
    }
    return kinds;
}

// Column names that spreadsheets of words start with, compared without case
// and surrounding spaces.
bool IsColumnName(std::u16string_view field) {
    // ASCII names here must be in lower case, because the field is lowered before the comparison
    // and the table is not.
    static const std::u16string_view kNames[] = {
        u"한자", u"읽기", u"뜻", u"표제어", u"단어", u"읽는 법", u"읽는법", u"발음", u"의미", u"한국어", u"일본어",
        u"kanji", u"kana", u"reading", u"meaning", u"word", u"headword", u"yomigana", u"furigana",
        u"japanese", u"korean", u"漢字", u"読み", u"意味", u"単語",
    };
    while (!field.empty() && field.front() == u' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == u' ') field.remove_suffix(1);
    // Lowers A to Z only and then needs an exact match: " Kanji " is found as "kanji", while
    // "kanji 1" is not found.
    std::u16string lower(field);
    for (char16_t& unit : lower) {
        if (unit >= u'A' && unit <= u'Z') unit = static_cast<char16_t>(unit - u'A' + u'a');
    }
    return std::find(std::begin(kNames), std::end(kNames), lower) != std::end(kNames);
}

// Columns count from 1. Column 0 or one past the end of a short row gives an empty view; otherwise
// the view points into the record, which must outlive it.
std::u16string_view Picked(const Record& record, std::size_t column) {
    return column >= 1 && column <= record.fields.size() ? std::u16string_view(record.fields[column - 1])
                                                         : std::u16string_view();
}

// Remembers the line of each line that gives an entry.
class EntryLines final : public DictionaryObserver {
public:
    void OnLine(const LineReport& report) override {
        if (report.fields > 0 && !report.blank) lines.push_back(report.line);
    }
    void OnListEnd(const ListEndReport&) override {}
    std::vector<std::size_t> lines;
};

}  // namespace

// A known column name in any picked column settles it at once. Failing that, the first row's
// characters are compared, column by column, with those of all rows below.
bool LooksLikeHeader(const Table& table, const std::array<std::size_t, 3>& columns) {
    const auto first = std::find_if_not(table.records.begin(), table.records.end(), IsBlankLine);
    if (first == table.records.end()) return false;
    for (const std::size_t column : columns) {
        if (IsColumnName(Picked(*first, column))) return true;
    }
    // Stays false until some column has known characters both in the first row and below, so a
    // table with a single row is never called a header on this evidence.
    bool compared = false;
    for (const std::size_t column : columns) {
        const unsigned head = CharacterKinds(Picked(*first, column));
        unsigned below = 0;
        for (auto record = first + 1; record != table.records.end(); ++record) {
            below |= CharacterKinds(Picked(*record, column));
        }
        if (head == 0 || below == 0) continue;
        // One shared kind in one column is enough to say no. With "N1" above plain numbers, the
        // head is Latin and digit (8 + 16 = 24), below is digit (16), and 24 & 16 is not 0.
        if ((head & below) != 0) return false;
        compared = true;
    }
    return compared;
}

Table TableOfDictionary(std::u16string_view text) {
    EntryLines lines;
    const WordList words = ParseDictionary(text, lines);
    Table table;
    table.records.reserve(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        Record record;
        // Relies on the parser having reported a line with fields for every entry, in list order;
        // otherwise this index would name the wrong line.
        record.line = lines.lines[i];
        for (std::size_t field = 0; field < kWordFields; ++field) {
            record.fields.emplace_back(SlotText(words[i], field));
        }
        table.records.push_back(std::move(record));
    }
    return table;
}

bool IsMisreadAsAnotherEncoding(std::u16string_view units) {
    if (units.empty()) return false;  // an empty file is an empty list in every encoding
    std::string bytes;
    AppendUtf16Le(bytes, units);
    return DetectDictionaryEncoding(bytes) != DictionaryEncoding::Utf16Le || StartsWithBinarySignature(bytes);
}

// Anything not listed counts as a refusal, so a kind forgotten here blocks the output instead of
// letting it through.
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
        case ConvertNote::Kind::LooksLikeHeader:
            return false;
    }
    return true;
}

void ConvertTable(const Table& table, const ConvertOptions& options, ConvertResult& result) {
    const std::size_t firstNote = result.notes.size();
    if (!options.skipHeader && LooksLikeHeader(table, options.columns)) {
        const auto first = std::find_if_not(table.records.begin(), table.records.end(), IsBlankLine);
        result.notes.push_back({ConvertNote::Kind::LooksLikeHeader, first->line});
    }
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
        // one that would be written there cannot stay part of the headword; nor can
        // the next one, which would then start the file in its place.
        if (result.units.empty() && fields[0].starts_with(kByteOrderMark)) {
            while (fields[0].starts_with(kByteOrderMark)) fields[0].remove_prefix(1);
            result.notes.push_back({ConvertNote::Kind::MarkDropped, record.line});
        }
        // Fields up to and including the last one with text. A row of spaces alone
        // would be a card with nothing on it, which the program skips.
        std::size_t filled = 0;
        bool text = false;
        for (std::size_t i = 0; i < 3; ++i) {
            if (!fields[i].empty()) filled = i + 1;
            const std::size_t shown = options.cut ? FittingUnits(fields[i], kSlotUnits[i]) : fields[i].size();
            text = text || !std::all_of(fields[i].begin(), fields[i].begin() + shown, IsBlankUnit);
        }
        if (!text) {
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
                } else if (i == kReadingField) {
                    // A word written in kana has no reading of its own (kNoReading).
                    line += u'\t';
                    line += kNoReading;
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
