#pragma once
// UTF-16 text in stored bytes: each unit little-endian, as the stored formats of
// marks and of the relearn queue hold a word's headword and reading.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline void PutUnits(std::vector<std::uint8_t>& bytes, std::u16string_view units) {
    for (const char16_t unit : units) {
        bytes.push_back(static_cast<std::uint8_t>(unit));
        bytes.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
}

inline std::u16string TakeUnits(const std::uint8_t* at, std::size_t count) {
    std::u16string units(count, u'\0');
    for (std::size_t i = 0; i < count; ++i) units[i] = static_cast<char16_t>(at[2 * i] | at[2 * i + 1] << 8);
    return units;
}
