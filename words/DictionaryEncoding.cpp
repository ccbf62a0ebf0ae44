#include "words/DictionaryEncoding.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "words/Utf16.h"
#include "words/Utf8.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf16BeMark = "\xFE\xFF";

std::uint8_t ByteAt(std::string_view bytes, std::size_t i) { return static_cast<std::uint8_t>(bytes[i]); }

bool IsLineEnd(unsigned unit) { return unit == '\n' || unit == '\r'; }
bool IsSeparator(unsigned unit) { return unit == '\t' || unit == ';'; }

// A list saved as UTF-16 without a mark: its line ends (or, in a list of one line
// without any, its separators) are units, CR and LF with a zero high byte. Most
// of the bytes 0D and 0A then pair up with a zero on one side. Text that merely
// holds a stray zero byte has its line ends as single bytes.
bool IsUnmarkedUtf16(std::string_view bytes, ByteOrder& order) {
    if (bytes.find('\0') == std::string_view::npos) return false;
    struct Count { std::size_t lineEnds = 0, separators = 0; };
    Count narrow, little, big;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        narrow.lineEnds += IsLineEnd(ByteAt(bytes, i));
        narrow.separators += IsSeparator(ByteAt(bytes, i));
    }
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const unsigned le = Utf16UnitAt(bytes, i / 2, ByteOrder::LittleEndian);
        const unsigned be = Utf16UnitAt(bytes, i / 2, ByteOrder::BigEndian);
        little.lineEnds += IsLineEnd(le);
        little.separators += IsSeparator(le);
        big.lineEnds += IsLineEnd(be);
        big.separators += IsSeparator(be);
    }
    // A byte 0A or 0D inside a character (上 is U+4E0A) is no line end: a list
    // whose line ends pair up in neither order has one line, told by its separators.
    const bool byLineEnds = little.lineEnds + big.lineEnds > 0;
    const std::size_t all = byLineEnds ? narrow.lineEnds : narrow.separators;
    const std::size_t le = byLineEnds ? little.lineEnds : little.separators;
    const std::size_t be = byLineEnds ? big.lineEnds : big.separators;
    const std::size_t paired = le > be ? le : be;
    if (paired == 0 || paired * 2 <= all) return false;
    order = le >= be ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
    return true;
}

// Mostly UTF-8: no bad sequence, or at least four good multi-byte sequences to
// each bad one. Text in an 8-bit code page forms a good sequence only now and then.
bool IsMostlyUtf8(std::string_view bytes) {
    std::size_t good = 0, bad = 0;
    for (std::size_t pos = 0; pos < bytes.size();) {
        char32_t code = 0;
        const std::size_t length = Utf8Sequence(bytes, pos, code);
        if (length == 0) {
            ++bad;
            ++pos;
        } else {
            good += length > 1;
            pos += length;
        }
    }
    return bad == 0 || good >= 4 * bad;
}

// The encoding, and where the text starts after its mark.
DictionaryEncoding Choose(std::string_view bytes, std::size_t& start, ByteOrder& order) {
    start = 0;
    order = ByteOrder::LittleEndian;
    if (bytes.starts_with(kUtf16LeMark)) {
        start = kUtf16LeMark.size();
        return DictionaryEncoding::Utf16LeWithBom;
    }
    if (bytes.starts_with(kUtf16BeMark)) {
        start = kUtf16BeMark.size();
        order = ByteOrder::BigEndian;
        return DictionaryEncoding::Utf16BeWithBom;
    }
    if (bytes.starts_with(kUtf8Mark)) {
        start = kUtf8Mark.size();
        return DictionaryEncoding::Utf8WithBom;
    }
    if (IsUnmarkedUtf16(bytes, order)) {
        return order == ByteOrder::LittleEndian ? DictionaryEncoding::Utf16Le : DictionaryEncoding::Utf16Be;
    }
    return IsMostlyUtf8(bytes) ? DictionaryEncoding::Utf8 : DictionaryEncoding::Ansi;
}

bool AppendUtf8Line(std::string_view line, std::u16string& units) {
    for (std::size_t pos = 0; pos < line.size();) {
        char32_t code = 0;
        const std::size_t length = Utf8Sequence(line, pos, code);
        if (length == 0 || code == 0) return false;
        AppendUtf16(units, code);
        pos += length;
    }
    return true;
}

enum class Reading { Utf8, Ansi, ShiftJis };

bool AppendCodePageLine(std::string_view line, const AnsiCodePage& codePages, Reading reading,
                        std::u16string& units) {
    bool ascii = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\0') return false;
        ascii = ascii && ByteAt(line, i) < 0x80;
    }
    // Every ANSI code page agrees with ASCII, so the code page is asked only for the rest.
    if (ascii) {
        units.append(line.begin(), line.end());
        return true;
    }
    return reading == Reading::ShiftJis ? codePages.DecodeShiftJisLine(line, units) : codePages.DecodeLine(line, units);
}

// Reads 8-bit text line by line, so that a bad byte costs its own line only. The
// line ends are the parser's (CR, LF, CR LF), kept as they are, so the lines keep
// their numbers. Returns how many lines hold something.
std::size_t Decode8Bit(std::string_view bytes, const AnsiCodePage* codePages, Reading reading, DictionaryText& text) {
    text.units.reserve(bytes.size());
    std::size_t line = 0, lines = 0;
    for (std::size_t pos = 0; pos < bytes.size();) {
        ++line;
        std::size_t end = pos;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n') ++end;
        if (end > pos) {
            ++lines;
            const std::string_view content = bytes.substr(pos, end - pos);
            const std::size_t lineStart = text.units.size();
            const bool read = reading == Reading::Utf8 ? AppendUtf8Line(content, text.units)
                                                       : AppendCodePageLine(content, *codePages, reading, text.units);
            if (!read) {
                text.units.resize(lineStart);
                text.damagedLines.push_back(line);
            }
        }
        pos = end;
        if (pos < bytes.size() && bytes[pos] == '\r') {
            text.units += u'\r';
            ++pos;
        }
        if (pos < bytes.size() && bytes[pos] == '\n') {
            text.units += u'\n';
            ++pos;
        }
    }
    return lines;
}

void GiveUp(DictionaryText& text) {
    text.unknown = true;
    text.units.clear();
    text.units.shrink_to_fit();
}

void NotText(DictionaryText& text, std::size_t line) {
    GiveUp(text);
    text.notText = true;
    text.damagedLines.assign(1, line);
}

// The line, counted as the parser counts them, of the first zero byte.
std::size_t LineOfFirstZero(std::string_view bytes) {
    std::size_t line = 1;
    for (std::size_t pos = 0; pos < bytes.size() && bytes[pos] != '\0'; ++pos) {
        if (bytes[pos] == '\n' || (bytes[pos] == '\r' && (pos + 1 == bytes.size() || bytes[pos + 1] != '\n'))) ++line;
    }
    return line;
}

// A U+0000 in UTF-16 text is a damaged unit, not the end of the list: the line
// it stands in is left empty and named, and the lines after it are read. A line
// of nothing but U+0000 and separators (a file padded with zeros) held no text
// and is emptied without a word. A U+0017 at a line's start still ends the list.
void EmptyLinesWithZeros(DictionaryText& text) {
    std::u16string& units = text.units;
    if (units.find(u'\0') == std::u16string::npos) return;
    std::size_t line = 0, kept = 0;
    for (std::size_t pos = 0; pos < units.size();) {
        ++line;
        std::size_t end = pos;
        while (end < units.size() && units[end] != u'\r' && units[end] != u'\n') ++end;
        const std::u16string_view content(units.data() + pos, end - pos);
        if (!content.empty() && content.front() == 0x0017) {
            // The list ends here: the rest is the parser's to ignore, as it stands.
            units.erase(kept, pos - kept);
            return;
        }
        const bool zero = content.find(u'\0') != std::u16string_view::npos;
        if (zero && std::any_of(content.begin(), content.end(), [](char16_t unit) {
                return unit != u'\0' && !IsSeparator(unit);
            })) {
            text.damagedLines.push_back(line);
        }
        if (!zero) {
            std::copy(content.begin(), content.end(), units.begin() + static_cast<std::ptrdiff_t>(kept));
            kept += content.size();
        }
        pos = end;
        if (pos < units.size() && units[pos] == u'\r') units[kept++] = units[pos++];
        if (pos < units.size() && units[pos] == u'\n') units[kept++] = units[pos++];
    }
    units.resize(kept);
}

std::size_t LinesWithKana(std::u16string_view units) {
    std::size_t lines = 0;
    bool kana = false;
    for (const char16_t unit : units) {
        if (unit == u'\r' || unit == u'\n') {
            lines += kana;
            kana = false;
        } else if (unit >= 0x3041 && unit <= 0x30FF) {
            kana = true;
        }
    }
    return lines + kana;
}

// 8-bit text that is not UTF-8: the system's code page, or Shift-JIS when that
// reading is plainly the one its author saw (see the header).
void DecodeCodePage(std::string_view bytes, const AnsiCodePage& codePages, DictionaryText& text) {
    const std::size_t lines = Decode8Bit(bytes, &codePages, Reading::Ansi, text);
    DictionaryText shiftJis;
    shiftJis.encoding = DictionaryEncoding::ShiftJis;
    Decode8Bit(bytes, &codePages, Reading::ShiftJis, shiftJis);
    const std::size_t kana = LinesWithKana(shiftJis.units);
    if (kana * 2 > lines && kana > LinesWithKana(text.units) &&
        shiftJis.damagedLines.size() <= text.damagedLines.size()) {
        text = std::move(shiftJis);
    }
    // Bytes the code page cannot read on most lines are not in it, and its
    // other lines are then wrong words that merely look right.
    if (text.damagedLines.size() * 2 > lines) GiveUp(text);
}

}  // namespace

// The first bytes of the files most often renamed to a list by mistake: pictures,
// archives (an Office document is one), PDF.
bool StartsWithBinarySignature(std::string_view bytes) {
    using namespace std::string_view_literals;  // the signatures hold zero bytes
    static constexpr std::string_view kSignatures[] = {
        "\x89PNG\r\n\x1A\n"sv, "\xFF\xD8\xFF"sv, "GIF87a"sv, "GIF89a"sv, "RIFF"sv, "II*\0"sv, "MM\0*"sv,
        "\0\0\1\0"sv, "PK\x03\x04"sv, "PK\x05\x06"sv, "PK\x07\x08"sv, "7z\xBC\xAF\x27\x1C"sv,
        "Rar!\x1A\x07"sv, "\x1F\x8B"sv, "BZh"sv, "\xFD" "7zXZ\0"sv, "MSCF"sv,
        "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv, "%PDF-"sv,
    };
    for (const std::string_view signature : kSignatures) {
        if (bytes.starts_with(signature)) return true;
    }
    return false;
}

DictionaryEncoding DetectDictionaryEncoding(std::string_view bytes) {
    std::size_t start = 0;
    ByteOrder order{};
    return Choose(bytes, start, order);
}

DictionaryText DecodeDictionary(std::string_view bytes, const AnsiCodePage& codePages) {
    DictionaryText text;
    std::size_t start = 0;
    ByteOrder order{};
    text.encoding = Choose(bytes, start, order);
    if (StartsWithBinarySignature(bytes)) {
        NotText(text, 1);
        return text;
    }
    bytes.remove_prefix(start);
    if (!IsUtf16(text.encoding) && bytes.find('\0') != std::string_view::npos) {
        NotText(text, LineOfFirstZero(bytes));
        return text;
    }
    switch (text.encoding) {
        case DictionaryEncoding::Utf16Le:
        case DictionaryEncoding::Utf16LeWithBom:
        case DictionaryEncoding::Utf16Be:
        case DictionaryEncoding::Utf16BeWithBom:
            text.units = Utf16Units(bytes, order);
            EmptyLinesWithZeros(text);
            break;
        case DictionaryEncoding::Utf8:
            Decode8Bit(bytes, nullptr, Reading::Utf8, text);
            break;
        case DictionaryEncoding::Utf8WithBom:
            // The mark says UTF-8; text that is not even mostly UTF-8 after it is
            // something else that no reading can be sure of.
            Decode8Bit(bytes, nullptr, Reading::Utf8, text);
            if (!IsMostlyUtf8(bytes)) GiveUp(text);
            break;
        case DictionaryEncoding::Ansi:
        case DictionaryEncoding::ShiftJis:
            DecodeCodePage(bytes, codePages, text);
            break;
    }
    return text;
}
