#pragma once
// A word's "known" mark (its step and the day it was made) and the word's key,
// by which the marks are stored in buckets of many words each
// (study/MarkBuckets.h). Portable: the Windows side moves the names, types and
// bytes to and from the registry.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "words/WordEntry.h"

// Steps of a known word: 1..6 wait 1, 3, 7, 14, 30 and 90 days after the day
// of the marking and then come back as a review; 7 is learned for good.
struct StoredMark {
    std::uint8_t step;  // 1..kLearnedStep
    std::int32_t day;   // the local day of the marking (study/StudyDay.h)
};

inline constexpr std::uint8_t kLearnedStep = 7;
inline constexpr std::int32_t kReviewDays[kLearnedStep - 1] = {1, 3, 7, 14, 30, 90};
// Later days than this are not dates the program writes (about the year 7400);
// the bound also keeps day + 90 far from overflowing.
inline constexpr std::int32_t kLastStoredDay = 2'000'000;

// The registry's type for raw bytes, the one type marks are written with.
inline constexpr std::uint32_t kMarkValueType = 3;  // REG_BINARY

// The word's key: the headword, a TAB (which no field can hold, being a field
// separator of the list) and the reading.
std::u16string MarkValueName(const WordEntry& entry);
// The key of `entry` as MarkValueName gives it, made from the two fields.
std::u16string MarkKey(std::u16string_view hanja, std::u16string_view yomigana);

// Whether a headword and reading are those of a word the program can hold: a
// headword of 1..9 units and a reading of 0..19, neither with a NUL or a TAB.
bool IsStoredWord(std::u16string_view hanja, std::u16string_view yomigana);

// Whether `name` is a name MarkValueName can give: a stored word's headword, a
// TAB and its reading.
bool IsMarkValueName(std::u16string_view name);
