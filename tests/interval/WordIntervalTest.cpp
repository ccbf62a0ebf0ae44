/*
 * Checks how a number of seconds becomes an interval in milliseconds, with tables of inputs and
 * expected results. Typed text is first parsed into seconds or refused; seconds, typed or stored,
 * are then converted between a lower and an upper limit. The last check runs parser and converter
 * in a row.
 */
#include "interval/WordInterval.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

namespace {

TEST(IntervalMs, IsNeverUnderOneSecondAndNeverWraps) {
    struct Case { std::int64_t seconds; std::int32_t ms; };
    // The product must stay within 32 bits: 2147483 s gives 2147483000 ms, but 2147484 s would
    // pass INT32_MAX (2147483647), so it is held at the same limit.
    const Case cases[] = {{5, 5000}, {1, 1000}, {0, 1000}, {-1, 1000}, {2147483, 2147483000},
                          {2147484, 2147483000}, {INT32_MAX, 2147483000}};
    for (const Case& c : cases) EXPECT_EQ(IntervalMsFromSeconds(c.seconds), c.ms) << c.seconds;
    struct Stored { std::int32_t seconds; std::int32_t ms; };
    // Zero and negative differ here: 0 is raised to one second, while -1 takes the default of 5 s
    // and gives 5000.
    const Stored stored[] = {{0, 1000}, {-1, 5000}, {INT32_MIN, 5000}, {1, 1000}, {INT32_MAX, 2147483000}};
    for (const Stored& c : stored) EXPECT_EQ(IntervalMsFromStoredSeconds(c.seconds, 5), c.ms) << c.seconds;
    EXPECT_EQ(IntervalMsFromStoredSeconds(-1, 7), 7000) << "a negative value takes the default given";
}

TEST(IntervalText, IsReadAsWholeSecondsAndNeverWraps) {
    struct Case { const char16_t* text; std::optional<std::int64_t> seconds; };
    // The long row of nines reads as 2147484, one above the largest count that converts exactly,
    // so the converter still meets its limit.
    const Case cases[] = {
        {u"0", 0}, {u"12", 12}, {u"007", 7}, {u"2147483", 2147483},
        {u"2147484", 2147484}, {u"99999999999999999999999", 2147484},
        // Pasted with the blanks around it, or typed in full-width digits.
        {u"10 ", 10}, {u" 4", 4}, {u"\t7\r\n", 7}, {u"\u3000" u"8\u00A0", 8},
        {u"\uFF11\uFF10", 10}, {u"1\uFF15", 15},
        // Anything else is no number of seconds.
        {u"", std::nullopt}, {u"   ", std::nullopt}, {u"1a", std::nullopt}, {u"-3", std::nullopt},
        {u"+3", std::nullopt}, {u"1 0", std::nullopt}, {u"5s", std::nullopt}, {u"1.5", std::nullopt},
        {u"\u0665", std::nullopt},  // an Arabic-Indic five
    };
    for (const Case& c : cases) {
        const std::u16string text(c.text);
        EXPECT_EQ(ParseIntervalSeconds(text), c.seconds) << "\"" << std::string(text.begin(), text.end()) << "\"";
    }
    EXPECT_EQ(IntervalMsFromSeconds(*ParseIntervalSeconds(u"99999999999999999999999")), 2147483000);
}

}  // namespace
