/*
 * Checks the figures drawn from a study list and its grading days, for a given today. MarkedList
 * loads chosen marks into a fresh list; CountProgress then sums known, learned and due words and
 * fills one chart ahead and one back, while ReviewsDueToday must agree with its count for today.
 * DaysInARow works from the grading days alone.
 */
#include "study/Progress.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "study/MarkRecord.h"
#include "tests/study/StudyTestLists.h"
#include "words/WordCursor.h"

namespace {

using study_test::Entry;
using study_test::NumberedList;

constexpr std::int32_t kToday = 20000;

struct Marked {
    std::size_t entry;
    std::uint8_t step;
    std::int32_t day;
};

// A list with these marks, as a start reads them from the store.
struct MarkedList {
    // The list is moved into `words` first, because the body sets up the study from that member
    // and looks up the marked entries in it.
    MarkedList(WordList list, const std::vector<Marked>& marks) : words(std::move(list)) {
        SetUpStudyList(study, words);
        std::vector<BucketMark> held;
        for (const Marked& m : marks) held.push_back(study_test::MarkOf(words[m.entry], StoredMark{m.step, m.day}));
        EXPECT_EQ(LoadMarks(study, study_test::Buckets(held)), 0u);
    }
    WordList words;
    StudyList study;
};

TEST(Progress, CountsWhatIsKnownLearnedAndDue) {
    // Step 1 waits 1 day, 2 waits 3, 3 waits 7, 4 waits 14, 5 waits 30, 6 waits 90; 7 is learned.
    MarkedList list(NumberedList(12), {
        {0, 1, kToday - 1},    // due today
        {1, 2, kToday - 10},   // overdue: counts as today's
        {2, 1, kToday},        // tomorrow
        {3, 3, kToday},        // in 7 days: the last of the week
        {4, 4, kToday - 6},    // in 8 days: after the week, in the chart
        {5, 6, kToday},        // in 90 days: beyond the chart
        {6, 7, kToday - 400},  // learned
        {7, 7, kToday},        // learned
    });
    // Graded unknown without ever having a mark, entries 9 and 10 count as relearning but not as
    // known.
    GradeWord(list.study, 9, Grade::Unknown, kToday);   // a new word to relearn
    GradeWord(list.study, 10, Grade::Unknown, kToday);
    const ListProgress p = CountProgress(list.study, {}, kToday);
    EXPECT_EQ(p.words, 12u);
    EXPECT_EQ(p.known, 8u);
    EXPECT_EQ(p.learned, 2u);
    EXPECT_EQ(p.dueToday, 2u);
    EXPECT_EQ(p.dueNextWeek, 2u);
    // The index is the number of days from today. Entry 4 was marked 6 days ago with a 14-day
    // wait, so it falls on 8. Next week's 2 are the reviews at 1 and 7; today's are not among
    // them.
    const std::array<std::uint32_t, kDueChartDays> chart = {2, 1, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0, 0, 0};
    EXPECT_EQ(p.dueByDay, chart);
    EXPECT_EQ(ReviewsDueToday(list.study, kToday), 2u);
    EXPECT_EQ(p.relearning, 2u);
}

TEST(Progress, ACopiedWordCountsAsItsEntriesButItsReviewOnce) {
    WordList words = {Entry(u"同", u"おな"), Entry(u"別", u"べつ"), Entry(u"同", u"おな")};
    // The mark on entry 0 also reaches its copy at entry 2, which makes 3 known and 2 learned out
    // of two marks.
    const MarkedList list(words, {{0, 7, kToday}, {1, 1, kToday - 1}});
    MarkedList reviewed(words, {{0, 1, kToday - 1}});
    const ListProgress learned = CountProgress(list.study, {}, kToday);
    EXPECT_EQ(learned.known, 3u);
    EXPECT_EQ(learned.learned, 2u);
    EXPECT_EQ(CountProgress(reviewed.study, {}, kToday).dueToday, 1u) << "one review for both copies";
}

TEST(Progress, AReviewShownTodayAndNotGradedIsTomorrows) {
    MarkedList list(NumberedList(4), {{0, 1, kToday - 1}, {1, 1, kToday - 2}});
    WordCursor cursor{};
    std::int32_t place = 0;
    SetUpWordCursor(cursor, list.words, 0, place);
    // The first change shows the most overdue review; it is not graded.
    ASSERT_EQ(NextStudyWord(list.study, cursor, place, kToday).kind, ShownKind::Review);
    const ListProgress today = CountProgress(list.study, {}, kToday);
    // Entry 1, due since yesterday, was the one shown. It moves to tomorrow's column, and entry 0
    // stays in today's.
    EXPECT_EQ(today.dueToday, 1u);
    EXPECT_EQ(today.dueByDay[1], 1u);
    EXPECT_EQ(ReviewsDueToday(list.study, kToday), 1u);
    // The next day, before anything is shown, both are due again.
    const ListProgress tomorrow = CountProgress(list.study, {}, kToday + 1);
    EXPECT_EQ(tomorrow.dueToday, 2u);
    EXPECT_EQ(ReviewsDueToday(list.study, kToday + 1), 2u);
}

TEST(Progress, ThePastChartHoldsTheLast30DaysOldestFirst) {
    const MarkedList list(NumberedList(1), {});
    const std::vector<DayGradings> days = {
        {kToday - 40, 9, 9},  // before the chart
        {kToday - 29, 1, 2},  // its first day
        {kToday - 3, 4, 0},
        {kToday, 0, 5},
        {kToday + 2, 7, 7},  // after today: a clock set back
    };
    // Slot i is the day kToday - 29 + i, so kToday - 3 lands in slot 26. The total of 12 below is
    // 3 + 4 + 5, which proves the records outside the chart were left out.
    const ListProgress p = CountProgress(list.study, days, kToday);
    EXPECT_EQ(p.pastDays.front(), (DayGradings{kToday - 29, 1, 2}));
    EXPECT_EQ(p.pastDays[26], (DayGradings{kToday - 3, 4, 0}));
    EXPECT_EQ(p.pastDays[27], (DayGradings{kToday - 2, 0, 0})) << "a day without gradings is there, empty";
    EXPECT_EQ(p.pastDays.back(), (DayGradings{kToday, 0, 5}));
    std::uint32_t total = 0;
    for (const DayGradings& d : p.pastDays) total += d.known + d.unknown;
    EXPECT_EQ(total, 12u);
}

TEST(Progress, DaysInARowEndToday) {
    // `back` counts days before today, so a negative one lies ahead. A day has one known grading
    // unless told otherwise.
    const auto day = [](std::int32_t back, std::uint16_t known = 1, std::uint16_t unknown = 0) {
        return DayGradings{kToday - back, known, unknown};
    };
    struct Case {
        const char* what;
        std::vector<DayGradings> days;
        std::uint32_t row;
    };
    // The row is counted backwards from today, or from yesterday if today has no grading yet. With
    // days 5, 4, 2, 1 and 0 back it stops at the missing 3 and gives 3. A record with both counts
    // 0 is treated as a missing day.
    const Case cases[] = {
        {"nothing graded", {}, 0},
        {"today alone", {day(0)}, 1},
        {"모르겠어요 counts too", {day(1, 0, 3), day(0)}, 2},
        {"three days to today", {day(2), day(1), day(0)}, 3},
        {"nothing yet today: the row to yesterday stands", {day(3), day(2), day(1)}, 3},
        {"a day missed breaks it", {day(5), day(4), day(2), day(1), day(0)}, 3},
        {"yesterday missed: no row", {day(3), day(2)}, 0},
        {"an empty record is no grading", {day(2), day(1, 0, 0), day(0)}, 1},
        {"an empty record today waits as a missing one", {day(1), day(0, 0, 0)}, 1},
        {"days after today are left out", {day(1), day(0), day(-1), day(-2)}, 2},
    };
    for (const Case& c : cases) EXPECT_EQ(DaysInARow(c.days, kToday), c.row) << c.what;
}

}  // namespace
