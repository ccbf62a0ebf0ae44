#pragma once
// Days as the learner counts them: learning days that start at 04:00 local time,
// numbered by the calendar date they start on, from 1970-01-01 (day 0). A word
// marked at 23:00 is then not "a day old" an hour later, and "due in 3 days"
// means three mornings later whatever the hour of the marking. Portable: the
// Windows side passes the local date and hour it reads from the system clock;
// the tests pass any.

#include <cstdint>

// The hour a learning day begins; the hours before it belong to the day before.
inline constexpr std::int32_t kDayStartHour = 4;

// The day number of a date of the proleptic Gregorian calendar; month 1..12,
// day 1..31. Dates before 1970 give negative numbers.
std::int32_t DayNumber(std::int32_t year, std::int32_t month, std::int32_t day);

// The learning day of a local date and hour (0..23): the date's own day number
// from kDayStartHour on, the day before's until then. A day stored by earlier
// builds, the calendar date of a marking, keeps its meaning: the learning day
// that starts on that date.
std::int32_t LearningDay(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour);
