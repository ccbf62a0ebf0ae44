// Any bytes as a dictionary file: decoding must give back exactly the file's
// text (UTF-16 unit for unit; 8-bit text line by line, a line that does not read
// left empty and named; a leading mark dropped); the parser must load the same list as
// a plainly written model of the file's rules, keep every field NUL-terminated
// within its slot, and never cut between the halves of a surrogate pair. The
// observed parse (what check reports on) must load the same list, and a
// dictionary given to convert must come out loading the same entries again.

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "tests/TestText.h"
#include "tests/TestCodePage.h"
#include "tools/orvela-dict/Check.h"
#include "tools/orvela-dict/Convert.h"
#include "tools/orvela-dict/Unicode.h"
#include "words/DictionaryEncoding.h"
#include "words/DictionaryParser.h"
#include "words/Utf16.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

using Fields = std::array<std::u16string, 3>;

// The rules as a reader would state them: normalise line ends to LF, split
// into lines, stop at a line that starts with U+0017 or holds a U+0000, and
// take the first three non-empty runs between ';' and TAB, uncut, unless all
// three are spaces alone.
std::vector<Fields> Model(std::u16string text) {
    std::u16string normal;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r') {
            normal += u'\n';
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        } else {
            normal += text[i];
        }
    }
    std::vector<std::u16string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = normal.find(u'\n', start)) != std::u16string::npos; start = end + 1) {
        lines.push_back(normal.substr(start, end - start));
    }
    if (start < normal.size()) lines.push_back(normal.substr(start));

    std::vector<Fields> entries;
    for (const std::u16string& line : lines) {
        if (!line.empty() && line[0] == 0x0017) break;
        if (line.find(u'\0') != std::u16string::npos) break;
        Fields fields;
        std::size_t count = 0;
        std::u16string run;
        for (const char16_t unit : line + u';') {
            if (unit != u';' && unit != u'\t') {
                run += unit;
            } else if (!run.empty()) {
                if (count < 3) fields[count] = run;
                ++count;
                run.clear();
            }
        }
        // Blank by what each slot keeps of its field (CheckSlot holds the cut to account).
        const auto spaces = [&fields](std::size_t i) {
            return fields[i].substr(0, FittingUnits(fields[i], kSlotUnits[i])).find_first_not_of(u" \u00A0\u3000") ==
                   std::u16string::npos;
        };
        if (count > 0 && !(spaces(0) && spaces(1) && spaces(2))) entries.push_back(fields);
    }
    return entries;
}

template <std::size_t N>
void CheckSlot(const char16_t (&slot)[N], const std::u16string& field) {
    const char16_t* end = std::find(slot, slot + N, u'\0');
    Require(end != slot + N, "field ends within its slot");
    Require(std::all_of(end, slot + N, [](char16_t unit) { return unit == 0; }), "units after the NUL are zero");
    const std::u16string kept(slot, end);
    Require(field.compare(0, kept.size(), kept) == 0, "a slot holds the start of its field");
    if (kept.size() == field.size()) return;
    Require(kept.size() == N - 1 || kept.size() == N - 2, "a cut keeps as much as fits");
    const bool splitsPair = IsPairAt(field, N - 2);
    Require(kept.size() == (splitsPair ? N - 2 : N - 1), "a cut leaves no half of a surrogate pair");
}

class CountingObserver final : public DictionaryObserver {
public:
    void OnLine(const LineReport& report) override {
        Require(report.line == ++lines, "lines are reported in order");
        if (report.fields > 0 && !report.blank) ++entries;
    }
    void OnListEnd(const ListEndReport& report) override {
        Require(report.line == lines + 1, "the list ends on the line after the last one reported");
        ++ends;
    }
    std::size_t lines = 0;
    std::size_t entries = 0;
    std::size_t ends = 0;
};

// UTF-8 as its definition states it, one line at a time: false for any byte that
// does not belong to a well-formed sequence, and for a zero byte.
bool ModelUtf8(std::string_view line, std::u16string& units) {
    for (std::size_t i = 0; i < line.size();) {
        const auto lead = static_cast<unsigned char>(line[i]);
        const std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (lead == 0 || length == 0 || i + length > line.size()) return false;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(line[i + k]);
            if ((next & 0xC0) != 0x80) return false;
            code = (code << 6) | (next & 0x3F);
        }
        static const char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kLeast[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        if (code >= 0x10000) {
            units += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(code);
        }
        i += length;
    }
    return true;
}

// The decoded text must be the file's own, read the way its encoding says: UTF-16
// unit for unit; 8-bit text line by line, each line either read whole or left
// empty (and named), with its line end kept.
void CheckDecoding(const std::string& bytes, const DictionaryText& decoded) {
    using E = DictionaryEncoding;
    const E encoding = decoded.encoding;
    const E detected = DetectDictionaryEncoding(bytes);
    Require(detected == encoding || (detected == E::Ansi && encoding == E::ShiftJis), "detection and decoding agree");
    Require(std::is_sorted(decoded.damagedLines.begin(), decoded.damagedLines.end()) &&
                std::adjacent_find(decoded.damagedLines.begin(), decoded.damagedLines.end()) ==
                    decoded.damagedLines.end(),
            "damaged lines are named once each, in order");
    std::string_view rest = bytes;
    if (encoding == E::Utf16LeWithBom || encoding == E::Utf16BeWithBom) {
        Require(bytes.starts_with(encoding == E::Utf16LeWithBom ? "\xFF\xFE" : "\xFE\xFF"), "a UTF-16 mark");
        rest.remove_prefix(2);
    }
    if (IsUtf16(encoding)) {
        Require(encoding == E::Utf16LeWithBom || encoding == E::Utf16BeWithBom || bytes.find('\0') != std::string::npos,
                "UTF-16 without a mark has zero bytes");
        const bool big = encoding == E::Utf16Be || encoding == E::Utf16BeWithBom;
        std::u16string units;
        for (std::size_t i = 0; i + 1 < rest.size(); i += 2) {
            const auto first = static_cast<unsigned char>(rest[i]), second = static_cast<unsigned char>(rest[i + 1]);
            units += static_cast<char16_t>(big ? (first << 8) | second : (second << 8) | first);
        }
        if (decoded.notText) {
            Require(decoded.units.empty() && decoded.unknown, "no text keeps nothing");
            return;
        }
        // Each line that holds a U+0000 is left empty, and named when it held text
        // too; from a line that starts with U+0017 on, every unit is kept.
        std::u16string kept;
        std::vector<std::size_t> damaged;
        std::size_t line = 0;
        for (std::size_t pos = 0; pos < units.size();) {
            ++line;
            const std::size_t end = std::min(units.find_first_of(u"\r\n", pos), units.size());
            const std::u16string content = units.substr(pos, end - pos);
            if (!content.empty() && content[0] == 0x0017) {
                kept += units.substr(pos);
                break;
            }
            if (content.find(u'\0') == std::u16string::npos) kept += content;
            else if (content.find_first_not_of(std::u16string(u"\0;\t", 3)) != std::u16string::npos) damaged.push_back(line);
            pos = end;
            if (pos < units.size() && units[pos] == u'\r') kept += units[pos++];
            if (pos < units.size() && units[pos] == u'\n') kept += units[pos++];
        }
        Require(kept == decoded.units, "UTF-16 text is the file's units, lines with U+0000 left empty");
        Require(decoded.damagedLines == damaged && !decoded.unknown, "UTF-16 names the lines with U+0000 and text");
        return;
    }
    if (rest.find('\0') != std::string_view::npos || decoded.notText) {
        Require(decoded.notText && decoded.unknown && decoded.units.empty(), "zero bytes in 8-bit text are no text");
        return;
    }
    Require(!bytes.starts_with("\xFF\xFE") && !bytes.starts_with("\xFE\xFF"), "a UTF-16 mark means UTF-16");
    if (encoding == E::Utf8WithBom) {
        Require(bytes.starts_with("\xEF\xBB\xBF"), "a UTF-8 mark");
        rest.remove_prefix(3);
    } else {
        Require(!bytes.starts_with("\xEF\xBB\xBF"), "a UTF-8 mark means UTF-8");
    }

    std::u16string units;
    std::vector<std::size_t> damaged;
    std::size_t line = 0, lines = 0;
    for (std::size_t pos = 0; pos < rest.size();) {
        ++line;
        const std::size_t end = std::min(rest.find_first_of("\r\n", pos), rest.size());
        if (end > pos) {
            ++lines;
            const std::string_view content = rest.substr(pos, end - pos);
            std::u16string read;
            const bool ok = encoding == E::Ansi       ? test_text::kTestCodePage.DecodeLine(content, read)
                            : encoding == E::ShiftJis ? test_text::kTestCodePage.DecodeShiftJisLine(content, read)
                                                      : ModelUtf8(content, read);
            if (ok) units += read;
            else damaged.push_back(line);
        }
        pos = end;
        if (pos < rest.size() && rest[pos] == '\r') units += rest[pos++];
        if (pos < rest.size() && rest[pos] == '\n') units += rest[pos++];
    }
    Require(decoded.damagedLines == damaged, "the damaged lines are those that do not read");
    if (decoded.unknown) {
        Require(decoded.units.empty() && !damaged.empty(), "an unknown encoding keeps nothing");
        if (encoding == E::Ansi || encoding == E::ShiftJis) {
            Require(damaged.size() * 2 > lines, "unknown: most lines do not read");
        }
        return;
    }
    if (encoding == E::Ansi || encoding == E::ShiftJis) {
        Require(damaged.size() * 2 <= lines, "read: at least half of the lines read");
    }
    Require(decoded.units == units, "8-bit text is its lines, read one by one");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const DictionaryText decoded = DecodeDictionary(bytes, test_text::kTestCodePage);
    CheckDecoding(bytes, decoded);
    const std::u16string& text = decoded.units;

    const WordList words = ParseDictionary(text);
    const std::vector<Fields> model = Model(text);
    Require(words.size() == model.size(), "as many entries as the model");
    for (std::size_t i = 0; i < words.size(); ++i) {
        CheckSlot(words[i].hanja, model[i][0]);
        CheckSlot(words[i].yomigana, model[i][1]);
        CheckSlot(words[i].meaning, model[i][2]);
    }

    CountingObserver observer;
    const WordList observed = ParseDictionary(text, observer);
    Require(observed.size() == words.size() && observer.entries == words.size(), "the observed parse agrees");
    Require(observer.ends <= 1, "the list ends at most once");
    for (std::size_t i = 0; i < words.size(); ++i) {
        Require(std::memcmp(&words[i], &observed[i], sizeof(WordEntry)) == 0,
                "the observed parse loads the same entries");
    }

    // convert takes a dictionary as the program reads it; unless it refuses a
    // field, what it writes loads as the same list, but for the U+FEFF units that
    // would start the file: it leaves out every one, and an entry left with no
    // text, so the next entry's marks would start the file in its turn.
    orvela_dict::ConvertResult converted;
    orvela_dict::ConvertTable(orvela_dict::TableOfDictionary(text), orvela_dict::ConvertOptions{}, converted);
    if (!converted.refused && !orvela_dict::IsMisreadAsAnotherEncoding(converted.units)) {
        std::size_t marksDropped = 0;
        for (const orvela_dict::ConvertNote& note : converted.notes) {
            if (note.kind == orvela_dict::ConvertNote::Kind::MarkDropped) ++marksDropped;
        }
        WordList expected = words;
        std::size_t entriesWithMarks = 0;
        while (!expected.empty() && expected.front().hanja[0] == 0xFEFF) {
            ++entriesWithMarks;
            WordEntry& first = expected.front();
            std::size_t marks = 0;
            while (first.hanja[marks] == 0xFEFF) ++marks;
            std::memmove(first.hanja, first.hanja + marks, sizeof first.hanja - marks * sizeof first.hanja[0]);
            std::fill(first.hanja + WordEntry::kHanjaUnits - marks, first.hanja + WordEntry::kHanjaUnits, u'\0');
            // Without its marks, an entry of spaces alone is no entry either.
            const auto blank = [](const char16_t* field) {
                return std::u16string_view(field).find_first_not_of(u" \u00A0\u3000") == std::u16string_view::npos;
            };
            if (!blank(first.hanja) || !blank(first.yomigana) || !blank(first.meaning)) break;
            expected.erase(expected.begin());
        }
        Require(marksDropped == entriesWithMarks, "convert notes each entry whose marks it leaves out");
        std::string file;
        orvela_dict::AppendUtf16Le(file, converted.units);
        const WordList again = ParseDictionary(DecodeDictionary(file, test_text::kTestCodePage).units);
        Require(again.size() == expected.size() && converted.entries == expected.size(), "convert keeps every entry");
        for (std::size_t i = 0; i < expected.size(); ++i) {
            Require(std::memcmp(&expected[i], &again[i], sizeof(WordEntry)) == 0, "convert keeps each entry as it was");
        }
    }

    const orvela_dict::CheckReport report = orvela_dict::CheckDictionary(bytes, test_text::kTestCodePage);
    Require(report.entries == words.size(), "check counts what the program loads");
    return 0;
}
