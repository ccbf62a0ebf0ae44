#include "words/DictionaryParser.h"

#include <algorithm>

#include "words/Utf16.h"

namespace {

constexpr char16_t kNul = 0x0000;
constexpr char16_t kTab = 0x0009;
constexpr char16_t kLf = 0x000A;
constexpr char16_t kCr = 0x000D;
constexpr char16_t kEndOfList = 0x0017;
constexpr char16_t kSemicolon = 0x003B;
constexpr char16_t kByteOrderMark = 0xFEFF;

bool IsSeparator(char16_t unit) { return unit == kSemicolon || unit == kTab; }
bool IsLineEnd(char16_t unit) { return unit == kCr || unit == kLf; }

// Moves past one line end (CR, LF or CR LF) at `pos`, if there is one there.
std::size_t SkipLineEnd(std::u16string_view text, std::size_t pos) {
    if (pos < text.size() && text[pos] == kCr) ++pos;
    if (pos < text.size() && text[pos] == kLf) ++pos;
    return pos;
}

std::size_t FindLineEnd(std::u16string_view text, std::size_t pos) {
    while (pos < text.size() && !IsLineEnd(text[pos])) ++pos;
    return pos;
}

// Only for the observed parse: what an early end of the list at `unitPos`
// throws away. The ignored line runs on past the unit to its line end, since a
// U+0000 ends the list but not the line an editor shows.
ListEndReport DescribeListEnd(std::u16string_view text, std::size_t line, std::size_t lineStart,
                              std::size_t unitPos) {
    ListEndReport report;
    report.line = line;
    report.unit = text[unitPos];
    report.column = unitPos - lineStart + 1;
    for (std::size_t pos = SkipLineEnd(text, FindLineEnd(text, unitPos)); pos < text.size();
         pos = SkipLineEnd(text, FindLineEnd(text, pos))) {
        ++report.linesAfter;
    }
    report.dropsText = std::any_of(text.begin() + lineStart, text.end(), [](char16_t unit) {
        return !(IsSeparator(unit) || IsLineEnd(unit) || unit == kNul || unit == kEndOfList);
    });
    return report;
}

// One function for both parses so that they cannot drift apart; the plain one
// compiles without any of the bookkeeping.
template <bool Observed>
WordList Parse(std::u16string_view text, DictionaryObserver* observer) {
    WordList words;

    std::size_t line = 0;
    std::size_t pos = 0;
    while (pos < text.size()) {
        ++line;
        const std::size_t lineStart = pos;
        if (text[pos] == kEndOfList) {
            if constexpr (Observed) observer->OnListEnd(DescribeListEnd(text, line, lineStart, pos));
            break;
        }

        LineReport report;
        std::size_t stop = lineStart;
        for (; stop < text.size(); ++stop) {
            const char16_t unit = text[stop];
            if (unit >= 0x0020) continue;
            if (unit == kCr || unit == kLf || unit == kNul) break;
            if constexpr (Observed) {
                if (unit != kTab && report.controlUnits++ == 0) {
                    report.firstControlUnit = unit;
                    report.firstControlColumn = stop - lineStart + 1;
                }
            }
        }
        if (stop < text.size() && text[stop] == kNul) {
            if constexpr (Observed) observer->OnListEnd(DescribeListEnd(text, line, lineStart, stop));
            break;
        }
        pos = SkipLineEnd(text, stop);

        // Each line starts from an all-zero record, so a field the line lacks is
        // empty and every field ends within its slot.
        WordEntry entry{};

        std::size_t fields = 0;
        bool blank = true;  // the entry's fields hold spaces alone: a card with nothing on it
        for (std::size_t i = lineStart;;) {
            while (i < stop && IsSeparator(text[i])) ++i;
            if (i == stop) break;
            const std::size_t fieldStart = i;
            while (i < stop && !IsSeparator(text[i])) ++i;
            if (fields < LineReport::kSlots) {
                const std::u16string_view field = text.substr(fieldStart, i - fieldStart);
                const std::size_t kept = FittingUnits(field, kSlotUnits[fields]);
                // What the card shows is what its slot keeps.
                blank = blank && std::all_of(field.begin(), field.begin() + kept, IsBlankUnit);
                std::copy_n(field.data(), kept, Slot(entry, fields));
                if constexpr (Observed) {
                    report.fieldUnits[fields] = field.size();
                    report.keptUnits[fields] = kept;
                }
            } else if constexpr (!Observed) {
                break;  // only a report needs to count the fields past the third
            }
            ++fields;
        }
        if (fields > 0 && !blank) words.push_back(entry);

        if constexpr (Observed) {
            report.line = line;
            report.fields = fields;
            report.blank = fields > 0 && blank;
            report.hasLineEnd = stop < text.size();
            report.startsWithMark = stop > lineStart && text[lineStart] == kByteOrderMark;
            observer->OnLine(report);
        }
    }
    return words;
}

}  // namespace

std::size_t FittingUnits(std::u16string_view field, std::size_t slotUnits) {
    const std::size_t room = slotUnits > 0 ? slotUnits - 1 : 0;
    if (field.size() <= room) return field.size();
    std::size_t kept = room;
    if (kept > 0 && IsPairAt(field, kept - 1)) --kept;
    return kept;
}

WordList ParseDictionary(std::u16string_view text) {
    return Parse<false>(text, nullptr);
}

WordList ParseDictionary(std::u16string_view text, DictionaryObserver& observer) {
    return Parse<true>(text, &observer);
}
