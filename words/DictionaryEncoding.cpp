#include "words/DictionaryEncoding.h"

#include <cstdint>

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
    const bool byLineEnds = narrow.lineEnds > 0;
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

bool AppendAnsiLine(std::string_view line, const AnsiCodePage& ansi, std::u16string& units) {
    bool ascii = true;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\0') return false;
        ascii = ascii && ByteAt(line, i) < 0x80;
    }
    // Every ANSI code page agrees with ASCII, so the code page is asked only for the rest.
    if (!ascii) return ansi.DecodeLine(line, units);
    units.append(line.begin(), line.end());
    return true;
}

// Reads 8-bit text line by line, so that a bad byte costs its own line only. The
// line ends are the parser's (CR, LF, CR LF), kept as they are, so the lines keep
// their numbers. Returns how many lines hold something.
std::size_t Decode8Bit(std::string_view bytes, const AnsiCodePage* ansi, DictionaryText& text) {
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
            const bool read = ansi ? AppendAnsiLine(content, *ansi, text.units) : AppendUtf8Line(content, text.units);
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

}  // namespace

DictionaryEncoding DetectDictionaryEncoding(std::string_view bytes) {
    std::size_t start = 0;
    ByteOrder order{};
    return Choose(bytes, start, order);
}

DictionaryText DecodeDictionary(std::string_view bytes, const AnsiCodePage& ansi) {
    DictionaryText text;
    std::size_t start = 0;
    ByteOrder order{};
    text.encoding = Choose(bytes, start, order);
    bytes.remove_prefix(start);
    switch (text.encoding) {
        case DictionaryEncoding::Utf16Le:
        case DictionaryEncoding::Utf16LeWithBom:
        case DictionaryEncoding::Utf16Be:
        case DictionaryEncoding::Utf16BeWithBom:
            text.units = Utf16Units(bytes, order);
            break;
        case DictionaryEncoding::Utf8:
            Decode8Bit(bytes, nullptr, text);
            break;
        case DictionaryEncoding::Utf8WithBom:
            // The mark says UTF-8; text that is not even mostly UTF-8 after it is
            // something else that no reading can be sure of.
            Decode8Bit(bytes, nullptr, text);
            if (!IsMostlyUtf8(bytes)) GiveUp(text);
            break;
        case DictionaryEncoding::Ansi: {
            const std::size_t lines = Decode8Bit(bytes, &ansi, text);
            // Bytes the code page cannot read on most lines are not in it, and its
            // other lines are then wrong words that merely look right.
            if (text.damagedLines.size() * 2 > lines) GiveUp(text);
            break;
        }
    }
    return text;
}
