#pragma once
// Small text helpers shared by the tests of the core and of the tool.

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

// UTF-8 source text (u8"...") as the bytes of a std::string.
inline std::string Bytes(std::u8string_view text) { return std::string(text.begin(), text.end()); }

}  // namespace test_text
