/*
 * Pins two foundations of stored marks: the day number and the value name. DayNumber must count
 * across leap years and go negative before 1970. MarkValueName joins headword and reading with a
 * TAB, and IsMarkValueName accepts only names of that shape.
 */
#include "study/MarkRecord.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "study/StudyDay.h"
#include "tests/TestText.h"
#include "tests/study/StudyTestLists.h"

namespace {

TEST(StudyDay, CountsLocalCalendarDaysFrom1970) {
    struct Case {
        std::int32_t year, month, day, number;
    };
    // 2000 and 1600 have a 29 February while 1900 and 2100 do not, so the dates around it test the
    // century rule.
    const Case cases[] = {
        {1970, 1, 1, 0},      {1970, 1, 2, 1},      {1969, 12, 31, -1},    {2000, 2, 29, 11016},
        {2000, 3, 1, 11017},  {1900, 3, 1, -25508}, {2024, 12, 31, 20088}, {2026, 12, 19, 20806},
        {1600, 2, 29, -135081}, {2100, 3, 1, 47541}, {1, 1, 1, -719162},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DayNumber(c.year, c.month, c.day), c.number) << c.year << "-" << c.month << "-" << c.day;
    }
}

TEST(MarkRecord, NameIsHeadwordTabReading) {
    EXPECT_EQ(MarkValueName(study_test::Entry(u"学校", u"がっこう", u"학교")), u"学校\tがっこう");
    // Full slots: 9 and 19 units, nothing of the meaning.
    const std::u16string hanja(9, u'漢');
    const std::u16string yomigana(19, u'か');
    EXPECT_EQ(MarkValueName(study_test::Entry(hanja, yomigana)), hanja + u"\t" + yomigana);
    EXPECT_EQ(MarkValueName(study_test::Entry(u"ア", u"")), u"ア\t");
}

TEST(MarkRecord, NamesTheProgramCanWrite) {
    struct Case {
        std::u16string name;
        bool valid;
    };
    // The limits are 9 units before the TAB and 19 after; only the reading may be empty. Names
    // holding a NUL are built with an explicit length of 4, since the constructor would otherwise
    // stop at the NUL.
    const Case cases[] = {
        {u"学校\tがっこう", true},
        {u"ア\t", true},
        {std::u16string(9, u'a') + u"\t" + std::u16string(19, u'b'), true},
        {std::u16string(10, u'a') + u"\tb", false},
        {u"a\t" + std::u16string(20, u'b'), false},
        {u"\tがっこう", false},
        {u"学校", false},
        {u"", false},
        {u"学\t校\tx", false},
        {std::u16string(u"学\0\tx", 4), false},
        {std::u16string(u"学\tx\0", 4), false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsMarkValueName(c.name), c.valid) << test_text::Show(c.name);
}

}  // namespace
