#pragma once
// UTF-16 units: surrogate pairs, code points, and units read from bytes in either
// byte order. Portable. The one place that knows how a pair is made.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

constexpr bool IsHighSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
constexpr bool IsLowSurrogate(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
constexpr bool IsSurrogate(char32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

// True when the units at `pos` and `pos + 1` make one character.
constexpr bool IsPairAt(std::u16string_view units, std::size_t pos) {
    return pos + 1 < units.size() && IsHighSurrogate(units[pos]) && IsLowSurrogate(units[pos + 1]);
}

// The code point at `pos` and, in `length`, how many units it takes (1 or 2).
// A surrogate that is not half of a pair comes out as itself.
constexpr char32_t CodePointAt(std::u16string_view units, std::size_t pos, std::size_t& length) {
    if (IsPairAt(units, pos)) {
        length = 2;
        return 0x10000 + ((char32_t(units[pos]) - 0xD800) << 10) + (char32_t(units[pos + 1]) - 0xDC00);
    }
    length = 1;
    return units[pos];
}

// Appends `code` to `out` as one UTF-16 unit or a surrogate pair.
template <class Units>
void AppendUtf16(Units& out, char32_t code) {
    if (code < 0x10000) {
        out.push_back(static_cast<char16_t>(code));
    } else {
        out.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    }
}

enum class ByteOrder { LittleEndian, BigEndian };

// The unit made of bytes 2 * index and 2 * index + 1.
inline char16_t Utf16UnitAt(std::string_view bytes, std::size_t index, ByteOrder order) {
    const auto first = static_cast<std::uint8_t>(bytes[2 * index]);
    const auto second = static_cast<std::uint8_t>(bytes[2 * index + 1]);
    return static_cast<char16_t>(order == ByteOrder::BigEndian ? (first << 8) | second : (second << 8) | first);
}

// The first floor(size / 2) units of `bytes`: a last odd byte belongs to no unit.
inline std::u16string Utf16Units(std::string_view bytes, ByteOrder order) {
    std::u16string units(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < units.size(); ++i) units[i] = Utf16UnitAt(bytes, i, order);
    return units;
}

// `value` in decimal digits, as UTF-16 units: "0", "42".
inline std::u16string DecimalUnits(std::uint64_t value) {
    std::u16string digits;
    do {
        digits.insert(digits.begin(), static_cast<char16_t>(u'0' + value % 10));
        value /= 10;
    } while (value != 0);
    return digits;
}
