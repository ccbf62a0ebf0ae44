#pragma once
// How the program reads a word list's bytes as text, in every encoding Notepad
// and Excel save. Portable: the system's ANSI code page comes in through
// AnsiCodePage, so the host build and the tests read such lists too.
//
// - A picture's or an archive's signature at the start: no text at all.
// - A byte-order mark decides: FF FE UTF-16 LE, FE FF UTF-16 BE, EF BB BF UTF-8.
// - Without one, zero bytes mean UTF-16 when most of the list's line ends (CR, LF;
//   in a list of one line, with no such unit in either byte order, its separators
//   TAB and ';') are units with a zero high byte: after them LE, before them BE.
//   Zero bytes in 8-bit text mean no text at all: a binary file renamed.
// - Otherwise the bytes are UTF-8 when they are, or mostly are (at least four good
//   multi-byte sequences to each bad one), else 8-bit text in a code page: the
//   system's ANSI code page, or Shift-JIS, which a Japanese Windows saves as
//   "ANSI", when that reading gives kana on most lines and the system's reading
//   fewer (CP949 reads such bytes as rare hangul syllables, a Western code page
//   as accented letters), and leaves no more lines unread.
// A line that cannot be read (a bad sequence; in UTF-16 a U+0000 among text) is
// left empty, so it adds no entry and every later line keeps its number. When the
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
    ShiftJis,        // code page 932, a Japanese Windows' ANSI
};

// The code pages of 8-bit lists: the system's ANSI code page, what Notepad calls
// "ANSI", and Shift-JIS, the ANSI of the Windows most Japanese lists come from.
class AnsiCodePage {
public:
    // Appends `line` (one line without its line end, no zero byte) to `units` and
    // returns true, or returns false when a byte there is not text in the code page.
    virtual bool DecodeLine(std::string_view line, std::u16string& units) const = 0;
    // The same in Shift-JIS.
    virtual bool DecodeShiftJisLine(std::string_view line, std::u16string& units) const = 0;

protected:
    ~AnsiCodePage() = default;
};

// The encoding only: the same as DecodeDictionary's, without the code page, so
// Ansi here stands for ShiftJis too.
DictionaryEncoding DetectDictionaryEncoding(std::string_view bytes);

// True when `bytes` start as a picture, an archive or a PDF does: no list, however
// the rest reads.
bool StartsWithBinarySignature(std::string_view bytes);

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
    // The bytes are no text (a picture's or an archive's signature, zero bytes in
    // 8-bit text): `unknown` too, and `damagedLines` names the first line that shows it.
    bool notText = false;
};

// `bytes` is the whole file.
DictionaryText DecodeDictionary(std::string_view bytes, const AnsiCodePage& codePages);

// True for the encodings read as 16-bit units.
constexpr bool IsUtf16(DictionaryEncoding encoding) {
    return encoding == DictionaryEncoding::Utf16Le || encoding == DictionaryEncoding::Utf16LeWithBom ||
           encoding == DictionaryEncoding::Utf16Be || encoding == DictionaryEncoding::Utf16BeWithBom;
}
