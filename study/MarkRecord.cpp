/*
 * Encodes and checks a single word's mark as a registry value: the name is headword, TAB, reading,
 * and the data is a fixed block of format, step, two zero bytes and day. The word check also
 * serves the buckets, so both forms of storage accept the same words.
 */
#include "study/MarkRecord.h"

namespace {

bool HasNoNulOrTab(std::u16string_view text) {
    // The length is given because a view built from the literal alone would end at its leading NUL
    // and search for nothing.
    return text.find_first_of(std::u16string_view(u"\0\t", 2)) == std::u16string_view::npos;
}

}  // namespace

std::u16string MarkKey(std::u16string_view hanja, std::u16string_view yomigana) {
    std::u16string key;
    key.reserve(hanja.size() + 1 + yomigana.size());
    key.append(hanja);
    key.push_back(u'\t');
    key.append(yomigana);
    return key;
}

std::u16string MarkValueName(const WordEntry& entry) {
    return MarkKey(SlotText(entry, 0), SlotText(entry, 1));
}

bool IsStoredWord(std::u16string_view hanja, std::u16string_view yomigana) {
    return !hanja.empty() && hanja.size() < WordEntry::kHanjaUnits && yomigana.size() < WordEntry::kYomiganaUnits &&
           HasNoNulOrTab(hanja) && HasNoNulOrTab(yomigana);
}

bool IsMarkValueName(std::u16string_view name) {
    const std::size_t tab = name.find(u'\t');
    // The split is at the first TAB. A second one lands in the reading, where IsStoredWord refuses
    // it, so each accepted name splits in just one way.
    return tab != std::u16string_view::npos && IsStoredWord(name.substr(0, tab), name.substr(tab + 1));
}

std::array<std::uint8_t, kMarkBytes> EncodeMark(const StoredMark& mark) {
    const auto day = static_cast<std::uint32_t>(mark.day);
    return {kMarkFormat,
            mark.step,
            0,
            0,
            static_cast<std::uint8_t>(day),
            static_cast<std::uint8_t>(day >> 8),
            static_cast<std::uint8_t>(day >> 16),
            static_cast<std::uint8_t>(day >> 24)};
}

std::optional<StoredMark> DecodeMark(std::uint32_t type, const std::uint8_t* bytes, std::size_t size) {
    // The exact size is settled first, so the fixed indexes below stay inside the value.
    if (type != kMarkValueType || size != kMarkBytes || bytes == nullptr) return std::nullopt;
    if (bytes[0] != kMarkFormat || bytes[2] != 0 || bytes[3] != 0) return std::nullopt;
    if (bytes[1] < 1 || bytes[1] > kLearnedStep) return std::nullopt;
    const std::uint32_t raw = static_cast<std::uint32_t>(bytes[4]) | static_cast<std::uint32_t>(bytes[5]) << 8 |
                              static_cast<std::uint32_t>(bytes[6]) << 16 | static_cast<std::uint32_t>(bytes[7]) << 24;
    if (raw > static_cast<std::uint32_t>(kLastStoredDay)) return std::nullopt;  // negative days included
    return StoredMark{bytes[1], static_cast<std::int32_t>(raw)};
}
