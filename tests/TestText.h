#pragma once
// Small text helpers shared by the tests of the core and of the tool.

#include <cstddef>
#include <string>
#include <string_view>

namespace test_text {

// Units as ASCII with everything else written \uXXXX, so failures show exactly
// which units differ.
inline std::string Show(std::u16string_view units) {
    std::string text;
    for (const char16_t unit : units) {
        if (unit >= 0x20 && unit < 0x7F && unit != u'\\') {
            text += static_cast<char>(unit);
        } else {
            static const char kHex[] = "0123456789ABCDEF";
            text += "\\u";
            for (int shift = 12; shift >= 0; shift -= 4) text += kHex[(unit >> shift) & 0xF];
        }
    }
    return text;
}

// The bytes of `units` in UTF-16LE, the program's dictionary encoding.
inline std::string Utf16Le(std::u16string_view units) {
    std::string bytes;
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

inline std::string Utf16Be(std::u16string_view units) {
    std::string bytes;
    for (const char16_t unit : units) {
        bytes += static_cast<char>(unit >> 8);
        bytes += static_cast<char>(unit & 0xFF);
    }
    return bytes;
}

// `units` in UTF-8, written out here rather than by the code under test, so that
// a round trip through it checks that code. A lone surrogate becomes U+FFFD.
inline std::string Utf8(std::u16string_view units) {
    std::string bytes;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t code = units[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            code = 0x10000 + ((code - 0xD800) << 10) + (units[++i] - 0xDC00);
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            bytes += static_cast<char>(code);
            continue;
        }
        const int extra = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
        static const unsigned char kLead[] = {0, 0xC0, 0xE0, 0xF0};
        bytes += static_cast<char>(kLead[extra] | (code >> (6 * extra)));
        for (int k = extra - 1; k >= 0; --k) bytes += static_cast<char>(0x80 | ((code >> (6 * k)) & 0x3F));
    }
    return bytes;
}

// UTF-8 source text (u8"...") as the bytes of a std::string.
inline std::string Bytes(std::u8string_view text) { return std::string(text.begin(), text.end()); }

}  // namespace test_text
