/*
 * Walks slot 1 of an entry piece by piece, cutting at the separator, and returns the first piece
 * with text left after trimming; slot 0 stands in when every piece is blank.
 */
#include "speech/SpokenText.h"

#include <string_view>

namespace {

constexpr char16_t kReadingSeparator = u'・';

bool IsSpace(char16_t unit) {
    return unit == u' ' || unit == u'\t' || unit == u'\u3000';
}

std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

}  // namespace

std::u16string SpokenText(const WordEntry& entry) {
    std::u16string_view reading = SlotText(entry, 1);
    // A reading written with a stray separator in front ("・よむ") still has one to say.
    while (!reading.empty()) {
        const std::size_t end = reading.find(kReadingSeparator);
        // Without a separator end is npos, and substr then takes all that is left.
        const std::u16string_view first = Trimmed(reading.substr(0, end));
        if (!first.empty()) return std::u16string(first);
        if (end == std::u16string_view::npos) break;
        reading.remove_prefix(end + 1);
    }
    return std::u16string(Trimmed(SlotText(entry, 0)));
}
