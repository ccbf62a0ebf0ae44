#pragma once
// How far the learner has come in a list and what is due: the figures and the two charts
// of the 학습 현황 window, and the reviews due today that the tray tip and the bubble
// tell of. Portable: the list's marks and its gradings per day in, numbers out.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "study/GradingDays.h"
#include "study/StudyList.h"

inline constexpr std::size_t kDueChartDays = 14;
inline constexpr std::size_t kPastChartDays = 30;

struct ListProgress {
    // Entries, as the tray tip counts them: a word that stands twice in the list is two.
    std::size_t words;
    std::size_t known;    // whose word is marked
    std::size_t learned;  // whose word is past the last review
    // Words (one per headword and reading, as reviews come).
    std::size_t relearning;   // graded 모르겠어요 and coming back within the session
    std::size_t dueToday;     // reviews due today or overdue that today has not yet shown
    std::size_t dueNextWeek;  // reviews due on one of the seven days after today
    std::array<std::uint32_t, kDueChartDays> dueByDay;  // [0] is dueToday, [i] the reviews due i days on
    std::array<DayGradings, kPastChartDays> pastDays;   // oldest first, the last is today
    std::uint32_t daysInARow;
};

// A review shown today and not graded waits for tomorrow, so it counts as tomorrow's.
ListProgress CountProgress(const StudyList& list, const std::vector<DayGradings>& days, std::int32_t today);

// ListProgress::dueToday alone, for the tray tip at every change.
std::size_t ReviewsDueToday(const StudyList& list, std::int32_t today);

// The days in a row, up to today, with at least one grading. A day without one yet
// does not break the row until it is over: with none today the row ends yesterday.
std::uint32_t DaysInARow(const std::vector<DayGradings>& days, std::int32_t today);
