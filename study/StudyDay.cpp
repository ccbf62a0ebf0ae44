#include "study/StudyDay.h"

// Counts in 400-year eras that start on 1 March, so the leap day is the last day
// of its year and needs no special case.
std::int32_t DayNumber(std::int32_t year, std::int32_t month, std::int32_t day) {
    year -= month <= 2 ? 1 : 0;
    const std::int32_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int32_t yearOfEra = year - era * 400;
    const std::int32_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int32_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::int32_t LearningDay(std::int32_t year, std::int32_t month, std::int32_t day, std::int32_t hour) {
    return DayNumber(year, month, day) - (hour < kDayStartHour ? 1 : 0);
}
