/*
 * Derives the progress figures from a list's marks and its gradings per day, changing neither.
 * Reviews come from two sets: those still waiting, and those already shown but not graded, whose
 * counting depends on whether they were shown today. The gradings must be sorted by day, as the
 * row of days is found by binary search and walked backwards.
 */
#include "study/Progress.h"

#include <algorithm>
#include <iterator>

namespace {

// Where a review falls from today: 0 for due today or overdue and not yet shown today.
std::int64_t DaysOn(std::int32_t due, std::int32_t today) { return due <= today ? 0 : std::int64_t{due} - today; }

bool ShownToday(const StudyList& list, std::int32_t today) { return list.shownDay == today; }

}  // namespace

std::size_t ReviewsDueToday(const StudyList& list, std::int32_t today) {
    std::size_t due = 0;
    // Reviews are ordered by due day, so the count stops at the first one after today.
    for (auto review = list.reviews.begin(); review != list.reviews.end() && review->first <= today; ++review) ++due;
    // Reviews shown on an earlier day and not graded come back today.
    if (!ShownToday(list, today)) due += list.shownReviews.size();
    return due;
}

std::uint32_t DaysInARow(const std::vector<DayGradings>& days, std::int32_t today) {
    const auto graded = [](const DayGradings& d) { return d.known != 0 || d.unknown != 0; };
    // From today back; days after today (written before a clock was set back) are no part of it.
    auto at = std::upper_bound(days.begin(), days.end(), today,
                               [](std::int32_t day, const DayGradings& d) { return day < d.day; });
    const bool gradedToday = at != days.begin() && std::prev(at)->day == today && graded(*std::prev(at));
    // An entry for today without gradings is stepped over, as it would otherwise end the row at
    // once.
    if (!gradedToday && at != days.begin() && std::prev(at)->day == today) --at;
    // With today 100, nothing graded yet and gradings on 96, 98 and 99, the walk expects 99,
    // counts 99 and 98, and stops at 96 because it expects 97: a row of 2.
    std::int32_t expected = gradedToday ? today : today - 1;
    std::uint32_t row = 0;
    while (at != days.begin()) {
        const DayGradings& d = *--at;
        if (d.day != expected || !graded(d)) break;
        ++row;
        --expected;
    }
    return row;
}

ListProgress CountProgress(const StudyList& list, const std::vector<DayGradings>& days, std::int32_t today) {
    ListProgress progress{};
    progress.words = list.words ? list.words->size() : 0;
    progress.known = list.knownEntries;
    progress.relearning = list.relearning.size();
    for (std::size_t first = 0; first < list.steps.size(); ++first) {
        // A mark is kept at the word's first entry only, and `copies` there counts all entries of
        // the word.
        if (list.steps[first] == kLearnedStep) progress.learned += list.copies[first];
    }
    // Today (0) is in the chart but not in the next week, and reviews 14 or more days on are in
    // neither.
    const auto count = [&progress](std::int64_t on) {
        if (on < static_cast<std::int64_t>(kDueChartDays)) ++progress.dueByDay[static_cast<std::size_t>(on)];
        if (on >= 1 && on <= 7) ++progress.dueNextWeek;
    };
    for (const auto& review : list.reviews) count(DaysOn(review.first, today));
    for (const auto& review : list.shownReviews) {
        count(ShownToday(list, today) ? std::max<std::int64_t>(1, DaysOn(review.first, today)) : DaysOn(review.first, today));
    }
    progress.dueToday = progress.dueByDay[0];
    // Each slot gets its date and zero gradings first, so days missing from `days` still appear in
    // the chart.
    for (std::size_t i = 0; i < kPastChartDays; ++i) {
        progress.pastDays[i] = {today - static_cast<std::int32_t>(kPastChartDays - 1 - i), 0, 0};
    }
    for (const DayGradings& d : days) {
        // Worked out in 64 bits so that no stored day can overflow it. Today (0 back) lands in
        // slot 29, 29 days back in slot 0, and days ahead of today are left out.
        const std::int64_t back = std::int64_t{today} - d.day;
        if (back >= 0 && back < static_cast<std::int64_t>(kPastChartDays)) {
            progress.pastDays[kPastChartDays - 1 - static_cast<std::size_t>(back)] = d;
        }
    }
    progress.daysInARow = DaysInARow(days, today);
    return progress;
}
