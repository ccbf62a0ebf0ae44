/*
 * Checks the per-day tally of gradings. AddGrading edits a vector of {day, known, unknown} records
 * in place, and EncodeGradingDays and DecodeGradingDays turn that vector into bytes and back. The
 * vector stays sorted by day and is bounded at 400 records, so one call may insert a day, count up
 * a day already there, or drop one. Encoding writes what it is given, while decoding refuses bytes
 * that break the order, the count or the day range.
 */
#include "study/GradingDays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "study/MarkRecord.h"

namespace {

TEST(GradingDays, AGradingCountsOnItsDayInOrder) {
    constexpr Grade K = Grade::Known, U = Grade::Unknown;
    struct Case {
        const char* what;
        std::vector<DayGradings> before;
        std::int32_t today;
        std::vector<Grade> grades;
        std::vector<DayGradings> after;
    };
    // The window is 400 days with today included: at today 20000 the oldest day kept is 20000 -
    // 399 = 19601, and 19600 goes. A count at 0xFFFF must stop there, since one more would wrap a
    // 16-bit count to 0.
    const Case cases[] = {
        {"the first", {}, 20000, {K}, {{20000, 1, 0}}},
        {"both grades apart", {}, 20000, {K, U, U}, {{20000, 1, 2}}},
        {"a new day after the last", {{19990, 3, 1}}, 20000, {U}, {{19990, 3, 1}, {20000, 0, 1}}},
        {"today's record grows", {{19990, 3, 1}, {20000, 2, 0}}, 20000, {K}, {{19990, 3, 1}, {20000, 3, 0}}},
        {"a day after today stays after it", {{20005, 1, 0}}, 20000, {K}, {{20000, 1, 0}, {20005, 1, 0}}},
        {"a full count stays full", {{20000, 0xFFFF, 7}}, 20000, {K}, {{20000, 0xFFFF, 7}}},
        {"399 days back is kept", {{19601, 1, 1}}, 20000, {K}, {{19601, 1, 1}, {20000, 1, 0}}},
        {"400 days back is dropped", {{19600, 1, 1}, {19601, 2, 2}}, 20000, {K}, {{19601, 2, 2}, {20000, 1, 0}}},
    };
    for (const Case& c : cases) {
        std::vector<DayGradings> days = c.before;
        for (const Grade grade : c.grades) AddGrading(days, c.today, grade);
        EXPECT_EQ(days, c.after) << c.what;
    }
}

TEST(GradingDays, NeverMoreThanTheBoundHowEverTheDaysFall) {
    std::vector<DayGradings> days;
    // Every day for three years, and then some days ahead of a clock set back.
    for (std::int32_t day = 19000; day < 20100; ++day) AddGrading(days, day, Grade::Known);
    // 1,100 days went in, 19000 to 20099, so the last 400 start at 20099 - 399 = 19700. A wrong
    // size ends the test here, before days[200] is read.
    ASSERT_EQ(days.size(), 400u);
    EXPECT_EQ(days.front().day, 19700);
    EXPECT_EQ(days.back().day, 20099);
    AddGrading(days, 19900, Grade::Unknown);  // the clock went back 199 days: a day it has
    EXPECT_EQ(days.size(), 400u);
    // Index 200 is 19900 - 19700. The day had one known grading from the loop and now gains one
    // unknown, without a new record.
    EXPECT_EQ(days[200], (DayGradings{19900, 1, 1}));
    // Seen from 19650 no record is too old, yet the insertion makes 401, so the bound has to take
    // one from the far end, 20099.
    AddGrading(days, 19650, Grade::Unknown);  // before them all: the latest day goes, not today
    ASSERT_EQ(days.size(), 400u);
    EXPECT_EQ(days.front(), (DayGradings{19650, 0, 1}));
    EXPECT_EQ(days.back().day, 20098);
    EXPECT_TRUE(std::is_sorted(days.begin(), days.end(),
                               [](const DayGradings& a, const DayGradings& b) { return a.day < b.day; }));
    const std::vector<std::uint8_t> bytes = EncodeGradingDays(days);
    EXPECT_EQ(bytes.size(), 4u + 400u * 8u) << "some 3 KB for 400 days";
    EXPECT_EQ(DecodeGradingDays(3, bytes.data(), bytes.size()), days);
}

TEST(GradingDays, TheStoredBytes) {
    const std::vector<DayGradings> days = {{20000, 3, 1}, {0x01020304, 0x0102, 0xFFFF}};
    // Little-endian: a format of 1, a zero byte and a two-byte count, then eight bytes a day.
    // 20000 is 0x4E20, stored as 0x20, 0x4E, 0, 0, followed by the two counts.
    const std::vector<std::uint8_t> expected = {1, 0, 2, 0,
                                                0x20, 0x4E, 0, 0, 3, 0, 1, 0,
                                                4, 3, 2, 1, 2, 1, 0xFF, 0xFF};
    // 0x01020304 is past the last day the program writes: encoded, but never read back.
    EXPECT_EQ(EncodeGradingDays(days), expected);
    const std::vector<DayGradings> readable = {{20000, 3, 1}, {kLastStoredDay, 0x0102, 0xFFFF}};
    const std::vector<std::uint8_t> bytes = EncodeGradingDays(readable);
    EXPECT_EQ(DecodeGradingDays(3, bytes.data(), bytes.size()), readable);
    const std::vector<std::uint8_t> none = {1, 0, 0, 0};
    // A count of zero decodes to an empty list, which differs from the empty optional that marks
    // refused bytes.
    EXPECT_EQ(DecodeGradingDays(3, none.data(), none.size()), std::vector<DayGradings>{});
}

TEST(GradingDays, ValuesTheProgramNeverWritesAreUnreadable) {
    const std::vector<std::uint8_t> good = EncodeGradingDays({{19999, 1, 0}, {20000, 2, 3}});
    struct Case {
        const char* what;
        std::uint32_t type;
        std::vector<std::uint8_t> bytes;
    };
    // Each call alters one byte of a fresh copy. Offset 4 is the low byte of the first day (19999
    // is 0x4E1F) and offset 7 its high byte, so 0x80 there sets the sign.
    const auto with = [&good](std::size_t at, std::uint8_t value) {
        std::vector<std::uint8_t> bytes = good;
        bytes[at] = value;
        return bytes;
    };
    std::vector<std::uint8_t> tooMany = {1, 0, 0x91, 0x01};  // 401 days
    for (std::int32_t day = 0; day < 401; ++day) {
        // Skips each encoding's own four-byte header. The days ascend without repeats, so the
        // order rule is not what refuses this value.
        const std::vector<std::uint8_t> one = EncodeGradingDays({{day, 1, 0}});
        tooMany.insert(tooMany.end(), one.begin() + 4, one.end());
    }
    const Case cases[] = {
        {"another type", 4, good},
        {"empty", 3, {}},
        {"a header alone, cut", 3, {1, 0, 0}},
        {"another format", 3, with(0, 2)},
        {"a nonzero second byte", 3, with(1, 1)},
        {"a count of more days than held", 3, with(2, 3)},
        {"a count of fewer days than held", 3, with(2, 1)},
        {"a byte too many", 3, [&] { auto b = good; b.push_back(0); return b; }()},
        {"days out of order", 3, with(4, 0x21)},  // the first becomes 20001
        {"a day twice", 3, with(4, 0x20)},        // the first becomes 20000
        {"a negative day", 3, with(7, 0x80)},
        {"more than the bound", 3, tooMany},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(DecodeGradingDays(c.type, c.bytes.data(), c.bytes.size())) << c.what;
    }
    // The unaltered bytes must decode, or the refusals above would prove nothing about the changes
    // made.
    EXPECT_TRUE(DecodeGradingDays(3, good.data(), good.size()));
}

}  // namespace
