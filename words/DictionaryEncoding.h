#pragma once
// How the program reads a word list's bytes as text, in every encoding Notepad
// and Excel save. Portable: the system's ANSI code page comes in through
// AnsiCodePage, so the host build and the tests read such lists too.
//
// - A byte-order mark decides: FF FE UTF-16 LE, FE FF UTF-16 BE, EF BB BF UTF-8.
// - Without one, zero bytes mean UTF-16 when most of the list's line ends (CR, LF;
//   in a list of one line its separators TAB and ';') are units with a zero high
//   byte: after them LE, before them BE. A stray zero byte in 8-bit text is damage.
// - Otherwise the bytes are UTF-8 when they are, or mostly are (at least four good
//   multi-byte sequences to each bad one), else the ANSI code page's.
// A line that cannot be read (a bad sequence, a zero byte in 8-bit text) is left
// empty, so it adds no entry and every later line keeps its number. When the
// code page cannot read even half of the lines, or text after a UTF-8 mark is not
// mostly UTF-8, the encoding is unknown and nothing is kept: text read the wrong
// way would show wrong words as if they were right.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

enum class DictionaryEncoding {
    Utf16Le,         // no byte-order mark
    Utf16LeWithBom,  // FF FE, skipped
    Utf16Be,
    Utf16BeWithBom,  // FE FF, skipped
    Utf8,
    Utf8WithBom,     // EF BB BF, skipped
    Ansi,            // the system's ANSI code page (CP949 on Korean Windows)
};

// The system's ANSI code page: what Notepad calls "ANSI".
class AnsiCodePage {
public:
    // Appends `line` (one line without its line end, no zero byte) to `units` and
    // returns true, or returns false when a byte there is not text in the code page.
    virtual bool DecodeLine(std::string_view line, std::u16string& units) const = 0;

protected:
    ~AnsiCodePage() = default;
};

// The encoding only: the same as DecodeDictionary's, without the code page.
DictionaryEncoding DetectDictionaryEncoding(std::string_view bytes);

struct DictionaryText {
    DictionaryEncoding encoding = DictionaryEncoding::Utf8;
    // The text without its byte-order mark, ready for ParseDictionary. From
    // UTF-16 it is the file's first floor(size / 2) units: a last odd byte
    // belongs to no unit and is ignored.
    std::u16string units;
    // Lines that could not be read and were left empty, counted from 1 as the
    // parser counts them.
    std::vector<std::size_t> damagedLines;
    // The encoding could not be told: `units` is empty and `damagedLines` names
    // the lines no reading could make sense of.
    bool unknown = false;
};

// `bytes` is the whole file.
DictionaryText DecodeDictionary(std::string_view bytes, const AnsiCodePage& ansi);

// True for the encodings read as 16-bit units.
constexpr bool IsUtf16(DictionaryEncoding encoding) {
    return encoding == DictionaryEncoding::Utf16Le || encoding == DictionaryEncoding::Utf16LeWithBom ||
           encoding == DictionaryEncoding::Utf16Be || encoding == DictionaryEncoding::Utf16BeWithBom;
}
