#pragma once
// Days as the learner counts them: whole local calendar days, numbered from
// 1970-01-01 (day 0), so that "due in 3 days" means three midnights later
// whatever the hour of the marking. Portable: the Windows side passes the
// local date it reads from the system clock; the tests pass any date.

#include <cstdint>

// The day number of a date of the proleptic Gregorian calendar; month 1..12,
// day 1..31. Dates before 1970 give negative numbers.
std::int32_t DayNumber(std::int32_t year, std::int32_t month, std::int32_t day);
