#pragma once
// Text conversions the tool needs around the dictionary's UTF-16 units.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace orvela_dict {

// `units` as a JSON string literal, quotes included: '"', '\' and control
// characters escaped as JSON requires, pairs as UTF-8, a lone surrogate as \uXXXX.
void AppendJsonString(std::string& out, std::u16string_view units);

// "U+0017" for messages.
std::string UnitName(char32_t unit);

enum class Encoding { Utf8, Utf8WithBom, Utf16LeWithBom, Utf16BeWithBom };

struct DecodeProblem {
    enum class Kind {
        InvalidUtf8,       // a byte that does not start or continue a UTF-8 sequence there
        NulInUtf8,         // a zero byte: most likely UTF-16 saved without a byte-order mark
        LoneSurrogate,     // UTF-16 input with half of a surrogate pair
        OddLength,         // UTF-16 input whose byte count is odd
    };
    Kind kind;
    std::size_t line;      // counted from 1 by the input's own line ends
    std::size_t offset;    // byte offset in the input
};

struct DecodedText {
    Encoding encoding = Encoding::Utf8;
    std::u16string text;                   // without the byte-order mark
    std::vector<DecodeProblem> problems;   // at most one per line and kind
};

// Reads UTF-8 (with or without a byte-order mark) or UTF-16 with a byte-order
// mark. Invalid input is never replaced silently: each bad line is listed.
DecodedText DecodeInput(std::string_view bytes);

// The program's own encoding: UTF-16 little-endian units.
void AppendUtf16Le(std::string& out, std::u16string_view units);

}  // namespace orvela_dict
