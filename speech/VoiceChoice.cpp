/*
 * Matches voices on their identifiers and attributes: one function looks for a language in a
 * semicolon-separated list of hexadecimal numbers, the other finds the stored voice among those
 * offered. Neither changes the text it is given.
 */
#include "speech/VoiceChoice.h"

namespace {

int HexDigit(char16_t unit) {
    if (unit >= u'0' && unit <= u'9') return unit - u'0';
    if (unit >= u'a' && unit <= u'f') return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F') return unit - u'A' + 10;
    return -1;
}

char16_t FoldAscii(char16_t unit) {
    // Leaves units outside A to Z alone, so accented letters that differ in case stay different.
    return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit - u'A' + u'a') : unit;
}

bool SameIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
    }
    return true;
}

}  // namespace

bool LanguagesInclude(std::u16string_view attribute, std::uint16_t language) {
    while (!attribute.empty()) {
        const std::size_t end = attribute.find(u';');
        std::u16string_view entry = attribute.substr(0, end);
        while (!entry.empty() && entry.front() == u' ') entry.remove_prefix(1);
        while (!entry.empty() && entry.back() == u' ') entry.remove_suffix(1);
        // A language identifier is 16 bits: four digits at most, so nothing overflows.
        if (!entry.empty() && entry.size() <= 4) {
            std::uint32_t value = 0;
            bool digits = true;
            for (char16_t unit : entry) {
                const int digit = HexDigit(unit);
                if (digit < 0) {
                    digits = false;
                    break;
                }
                // Each digit shifts the earlier ones up four bits: "411" goes 4, 0x41, 0x411, and
                // "0411" ends at the same value.
                value = value * 16 + static_cast<std::uint32_t>(digit);
            }
            // An entry cut short by a bad digit holds a partial value, so digits must be tested
            // too: "411x" would otherwise match 0x411.
            if (digits && value == language) return true;
        }
        if (end == std::u16string_view::npos) break;
        attribute.remove_prefix(end + 1);
    }
    return false;
}

std::size_t ChosenVoice(const std::vector<std::u16string_view>& voiceIds, std::u16string_view stored) {
    if (!stored.empty()) {
        for (std::size_t i = 0; i < voiceIds.size(); ++i) {
            if (SameIgnoringAsciiCase(voiceIds[i], stored)) return i;
        }
    }
    return 0;
}
