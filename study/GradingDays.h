#pragma once
// How many words the learner graded on each day, 알아요 and 모르겠어요 apart: the chart of
// the past and the days in a row come from it. A list keeps the last kGradingDaysKept
// days, stored in one small value beside its marks. Portable: the Windows side moves
// the value's type and bytes to and from the registry.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "study/Grading.h"

struct DayGradings {
    std::int32_t day;       // study/StudyDay.h
    std::uint16_t known;    // graded 알아요 (at most 65535 a day; more are not counted)
    std::uint16_t unknown;  // graded 모르겠어요
    bool operator==(const DayGradings&) const = default;
};

// The days kept: today and the 399 before it.
inline constexpr std::int32_t kGradingDaysKept = 400;

inline constexpr std::uint32_t kGradingDaysType = 3;  // REG_BINARY
inline constexpr std::uint8_t kGradingDaysFormat = 1;
inline constexpr std::size_t kGradingDaysHeaderBytes = 4;
inline constexpr std::size_t kGradingDayBytes = 8;

// One grading on `today`, into days in order (oldest first, one record a day). Days
// before the kept ones are dropped. Days after today (only a clock set ahead and back
// again writes them) stay; should there be more than the bound, the oldest go first,
// then the latest after today, and today's never.
void AddGrading(std::vector<DayGradings>& days, std::int32_t today, Grade grade);

// Byte 0 the format (1), byte 1 zero, bytes 2..3 the number of days (little-endian);
// then per day, oldest first: the day (4 bytes, little-endian), the 알아요 count and
// the 모르겠어요 count (2 bytes each).
std::vector<std::uint8_t> EncodeGradingDays(const std::vector<DayGradings>& days);

// The days of a stored value, or nothing when it is not one the program writes:
// another type or format, a nonzero second byte, a count the bytes do not hold
// exactly or above kGradingDaysKept, a day outside 0..kLastStoredDay, days out of
// order or twice. Whatever it accepts encodes to the same bytes.
std::optional<std::vector<DayGradings>> DecodeGradingDays(std::uint32_t type, const std::uint8_t* bytes,
                                                          std::size_t size);
