#include "study/StudyList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "study/StudyDay.h"
#include "tests/study/StudyTestLists.h"
#include "words/WordCursor.h"

namespace {

using study_test::Buckets;
using study_test::Entry;
using study_test::NumberedList;

// One list with its cursor, as the program holds them.
struct Session {
    // The list is moved into words before the body runs, so the set-up has to read words; the
    // parameter is left moved from.
    explicit Session(WordList list, std::int32_t storedPlace = 0) : words(std::move(list)) {
        SetUpWordCursor(cursor, words, storedPlace, place);
        SetUpStudyList(study, words);
    }
    ShownWord Next(std::int32_t today) { return NextStudyWord(study, cursor, place, today); }

    WordList words;
    WordCursor cursor{};
    std::int32_t place = 0;
    StudyList study;
};

// A list with no marks goes exactly as the word cursor does, whatever the
// stored place (resume after it, wrap, clamp).
TEST(StudyList, WithoutMarksStepsAsTheWordCursor) {
    // A second cursor with the same stored place runs beside the session and gives the expected
    // index. Twelve ticks take the five-word list round more than twice, and -3 and 99 lie outside
    // all three sizes.
    for (const std::size_t size : {1u, 2u, 5u}) {
        for (const std::int32_t stored : {-3, 0, 1, 4, 5, 99}) {
            Session session(NumberedList(size), stored);
            WordCursor cursor{};
            std::int32_t index = 0;
            SetUpWordCursor(cursor, session.words, stored, index);
            for (int tick = 0; tick < 12; ++tick) {
                NextWord(cursor, index);
                const ShownWord shown = session.Next(20000);
                ASSERT_EQ(shown.kind, ShownKind::Word) << size << " " << stored << " " << tick;
                ASSERT_EQ(shown.index, static_cast<std::size_t>(index)) << size << " " << stored << " " << tick;
                ASSERT_EQ(session.place, index);
            }
        }
    }
}

// No entry exists to point at, so the stored place 7 has to come through both the set-up and a
// change unaltered.
TEST(StudyList, EmptyListShowsNothingAndKeepsThePlace) {
    Session session(WordList{}, 7);
    EXPECT_EQ(session.Next(0).kind, ShownKind::Empty);
    EXPECT_EQ(session.place, 7);
}

// One learner's days, step by step: what each change shows, and what marking
// and forgetting do. Entries are w0..w<n-1>; the session starts at place 0, so
// the first word shown is w1.
enum class Op { Next, Mark, Forget, Clear };
struct Step {
    std::int32_t day;
    Op op;
    int index;        // Mark, Forget: the entry; Next: the entry expected (-1 AllKnown)
    ShownKind kind;   // Next: what is expected
};
struct Scenario {
    const char* name;
    std::size_t size;
    std::vector<Step> steps;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in a failure instead of
// the struct's raw bytes.
void PrintTo(const Scenario& s, std::ostream* os) { *os << s.name; }

constexpr ShownKind W = ShownKind::Word;
constexpr ShownKind R = ShownKind::Review;
constexpr ShownKind A = ShownKind::AllKnown;

// State carries over from step to step, so their order matters. In MostOverdueFirst, w4, w5 and w3
// are marked on days 3, 0 and 2 and fall due on days 4, 1 and 3; on day 9 they come as w5, w3, w4,
// with a rotation word between reviews. In UnansweredReviewWaitsForTheNextDay, w2 is shown once on
// day 1 and again on day 2; marked there, it starts its three-day wait and returns on day 5.
const Scenario kScenarios[] = {
    {"MarkedWordsLeaveTheRotation", 4,
     {{0, Op::Mark, 2, W}, {0, Op::Next, 1, W}, {0, Op::Next, 3, W}, {0, Op::Next, 0, W}, {0, Op::Next, 1, W}}},
    {"KnownWordComesBackTheNextDay", 3,
     {{0, Op::Mark, 1, W}, {0, Op::Next, 2, W}, {0, Op::Next, 0, W}, {1, Op::Next, 1, R}, {1, Op::Next, 2, W}}},
    {"DueReviewEverySecondChange", 6,
     {{0, Op::Mark, 4, W}, {0, Op::Mark, 5, W}, {5, Op::Next, 4, R}, {5, Op::Next, 1, W}, {5, Op::Next, 5, R},
      {5, Op::Next, 2, W}, {5, Op::Next, 3, W}, {5, Op::Next, 0, W}}},
    {"MostOverdueFirst", 6,
     {{3, Op::Mark, 4, W}, {0, Op::Mark, 5, W}, {2, Op::Mark, 3, W}, {9, Op::Next, 5, R}, {9, Op::Next, 1, W},
      {9, Op::Next, 3, R}, {9, Op::Next, 2, W}, {9, Op::Next, 4, R}, {9, Op::Next, 0, W}}},
    {"SameDueDayGoesInListOrder", 5,
     {{0, Op::Mark, 4, W}, {0, Op::Mark, 2, W}, {1, Op::Next, 2, R}, {1, Op::Next, 1, W}, {1, Op::Next, 4, R}}},
    {"ReviewsOnlyWhenNoNewWordIsLeft", 2,
     {{0, Op::Mark, 0, W}, {0, Op::Mark, 1, W}, {1, Op::Next, 0, R}, {1, Op::Next, 1, R}, {1, Op::Next, -1, A},
      {2, Op::Next, 0, R}}},
    {"UnansweredReviewWaitsForTheNextDay", 3,
     {{0, Op::Mark, 2, W}, {1, Op::Next, 2, R}, {1, Op::Next, 1, W}, {1, Op::Next, 0, W}, {1, Op::Next, 1, W},
      {2, Op::Next, 2, R}, {2, Op::Mark, 2, W}, {3, Op::Next, 0, W}, {4, Op::Next, 1, W}, {5, Op::Next, 2, R}}},
    {"AllKnownNeverLoopsOnKnownWords", 3,
     {{0, Op::Mark, 0, W}, {0, Op::Mark, 1, W}, {0, Op::Mark, 2, W}, {0, Op::Next, -1, A}, {0, Op::Next, -1, A},
      {1, Op::Next, 0, R}}},
    {"ForgottenWordReturnsToTheRotation", 3,
     {{0, Op::Mark, 1, W}, {0, Op::Next, 2, W}, {0, Op::Forget, 1, W}, {0, Op::Next, 0, W}, {0, Op::Next, 1, W}}},
    {"ForgottenReviewIsNoLongerDue", 3,
     {{0, Op::Mark, 2, W}, {4, Op::Forget, 2, W}, {4, Op::Next, 1, W}, {4, Op::Next, 2, W}}},
    {"ClearBringsEveryWordBack", 3,
     {{0, Op::Mark, 0, W}, {0, Op::Mark, 1, W}, {0, Op::Mark, 2, W}, {0, Op::Clear, 0, W}, {9, Op::Next, 1, W},
      {9, Op::Next, 2, W}, {9, Op::Next, 0, W}}},
    {"MarkingAReviewAgainPutsItOffToItsNextStep", 2,
     {{0, Op::Mark, 1, W}, {1, Op::Next, 1, R}, {1, Op::Mark, 1, W}, {3, Op::Next, 0, W}, {4, Op::Next, 1, R}}},
    {"MarkingAWaitingWordChangesNothing", 2,
     {{0, Op::Mark, 1, W}, {0, Op::Mark, 1, W}, {1, Op::Next, 1, R}}},
};

class StudyScenario : public testing::TestWithParam<Scenario> {};

TEST_P(StudyScenario, ShowsWhatIsDue) {
    const Scenario& s = GetParam();
    Session session(NumberedList(s.size));
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
        const Step& step = s.steps[i];
        switch (step.op) {
        case Op::Mark: MarkKnown(session.study, static_cast<std::size_t>(step.index), step.day); break;
        case Op::Forget: ForgetWord(session.study, static_cast<std::size_t>(step.index)); break;
        case Op::Clear: ClearMarks(session.study); break;
        case Op::Next: {
            const ShownWord shown = session.Next(step.day);
            EXPECT_EQ(shown.kind, step.kind) << "step " << i;
            // AllKnown comes with no entry, and its -1 would become a huge size_t in the
            // comparison.
            if (step.kind != A) {
                EXPECT_EQ(shown.index, static_cast<std::size_t>(step.index)) << "step " << i;
            }
            break;
        }
        }
    }
}

// The scenario's name becomes part of the test's name, so it must be unique in the table and made
// of letters and digits.
INSTANTIATE_TEST_SUITE_P(Days, StudyScenario, testing::ValuesIn(kScenarios),
                         [](const auto& info) { return std::string(info.param.name); });

// Each marking counts from its own day: 1, 3, 7, 14, 30 and 90 days, then learned.
TEST(StudyList, ReviewStepsCountFromEachMarking) {
    Session session(NumberedList(2));
    const std::int32_t start = DayNumber(2026, 12, 19);
    std::int32_t day = start;
    const std::int32_t expectedWaits[] = {1, 3, 7, 14, 30, 90};
    for (std::size_t step = 0; step < 6; ++step) {
        const MarkChange change = MarkKnown(session.study, 1, day);
        ASSERT_TRUE(change.changed) << step;
        EXPECT_EQ(change.mark.step, step + 1);
        EXPECT_EQ(change.mark.day, day);
        // Reviewed two days late: the next wait counts from this day, not the due day.
        day += 2;
        // day is now two past the marking, so day - 2 is the marking day. A wait of 3 means
        // Waiting on that day and the next two, then Due.
        for (std::int32_t wait = 0; wait < expectedWaits[step]; ++wait) {
            EXPECT_EQ(StatusOf(session.study, 1, day - 2 + wait), WordStatus::Waiting) << step << " " << wait;
        }
        EXPECT_EQ(StatusOf(session.study, 1, day - 2 + expectedWaits[step]), WordStatus::Due) << step;
        // The next marking comes two days late. Marked on day D with a wait of 1, the word is due
        // on D+1 and marked on D+3, so its wait of 3 ends on D+6. Counted from the due day it
        // would end on D+4, where Waiting is still expected.
        day = day - 2 + expectedWaits[step] + 2;
    }
    // The seventh marking ends the series: no later day makes the word due, a further marking
    // reports no change, and the review queue has let it go.
    const MarkChange last = MarkKnown(session.study, 1, day);
    EXPECT_TRUE(last.changed);
    EXPECT_EQ(last.mark.step, kLearnedStep);
    EXPECT_EQ(StatusOf(session.study, 1, day + 100000), WordStatus::Learned);
    EXPECT_FALSE(MarkKnown(session.study, 1, day + 100000).changed);
    EXPECT_TRUE(session.study.reviews.empty());
}

// Entries with the same headword and reading are one word; another reading is another word.
TEST(StudyList, CopiesOfAWordShareItsMark) {
    // Entries 0 and 2 differ in meaning alone, which does not count; entry 3 has another reading.
    // Marking entry 2 also takes entry 0 out, so from place 0 the rotation goes 1, 3, then past 0
    // to 1.
    Session session(WordList{Entry(u"上手", u"じょうず"), Entry(u"下手", u"へた"), Entry(u"上手", u"じょうず", u"x"),
                             Entry(u"上手", u"うわて")});
    MarkKnown(session.study, 2, 0);
    // This counts list entries, so one mark adds 2, while reviews below holds one item for the
    // word.
    EXPECT_EQ(session.study.knownEntries, 2u);
    EXPECT_EQ(StatusOf(session.study, 0, 0), WordStatus::Waiting);
    EXPECT_EQ(StatusOf(session.study, 3, 0), WordStatus::New);
    std::vector<std::size_t> shown;
    for (int i = 0; i < 3; ++i) shown.push_back(session.Next(0).index);
    EXPECT_EQ(shown, (std::vector<std::size_t>{1, 3, 1}));
    EXPECT_EQ(session.study.reviews.size(), 1u);
    ForgetWord(session.study, 0);
    EXPECT_EQ(session.study.knownEntries, 0u);
}

// Marks are keyed by the word, so an edited list keeps the marks of the words
// that stay, wherever they moved; marks of words it lost are ignored, not lost.
TEST(StudyList, EditedListKeepsTheMarksOfItsWords) {
    Session before(WordList{Entry(u"山", u"やま"), Entry(u"川", u"かわ"), Entry(u"海", u"うみ")});
    std::vector<BucketMark> marks;
    for (const std::size_t index : {0u, 2u}) {
        const MarkChange change = MarkKnown(before.study, index, 10);
        EXPECT_EQ(change.name, MarkValueName(before.words[index]));
        marks.push_back(study_test::MarkOf(before.words[index], change.mark));
    }
    const StoredMarks stored = Buckets(marks);
    Session after(WordList{Entry(u"空", u"そら"), Entry(u"海", u"うみ"), Entry(u"川", u"かわ")});
    EXPECT_EQ(LoadMarks(after.study, stored), 0u);
    EXPECT_EQ(StatusOf(after.study, 0, 10), WordStatus::New);
    EXPECT_EQ(StatusOf(after.study, 1, 10), WordStatus::Waiting);
    EXPECT_EQ(StatusOf(after.study, 2, 10), WordStatus::New);
    EXPECT_EQ(after.study.knownEntries, 1u);
    EXPECT_EQ(StatusOf(after.study, 1, 11), WordStatus::Due);
}

TEST(StudyList, LoadedMarksKeepTheirStepAndDay) {
    Session session(NumberedList(4));
    LoadMarks(session.study, Buckets({{u"w1", u"r1", {3, 100}}, {u"w2", u"r2", {kLearnedStep, 5}}, {u"w3", u"r3", {6, 10}}}));
    EXPECT_EQ(StatusOf(session.study, 1, 106), WordStatus::Waiting);
    EXPECT_EQ(StatusOf(session.study, 1, 107), WordStatus::Due);
    EXPECT_EQ(StatusOf(session.study, 2, 1000000), WordStatus::Learned);
    EXPECT_EQ(StatusOf(session.study, 3, 99), WordStatus::Waiting);
    EXPECT_EQ(StatusOf(session.study, 3, 100), WordStatus::Due);
    EXPECT_EQ(session.study.knownEntries, 3u);
    const MarkChange again = MarkKnown(session.study, 3, 100);
    EXPECT_EQ(again.mark.step, kLearnedStep);
}

// A bucket that cannot be read leaves each of its words unmarked and unstored,
// and no other word; the readable buckets around it still count.
TEST(StudyList, ABucketThatCannotBeReadLeavesOnlyItsOwnWordsUnstored) {
    Session session(NumberedList(6));
    StoredMarks stored = Buckets({{u"w1", u"r1", {2, 50}}, {u"w2", u"r2", {1, 50}}, {u"w3", u"r3", {1, 50}}});
    const std::uint32_t broken = MarkBucketOf(u"w4", u"r4");
    stored.buckets.push_back({MarkBucketName(broken), kMarkValueType, {1, 0, 9, 9}});
    stored.buckets.push_back({u"007", kMarkValueType, EncodeMarkBucket({})});
    EXPECT_EQ(LoadMarks(session.study, stored), 2u) << "a bucket cut short, and one with a name the program never gives";
    EXPECT_EQ(StatusOf(session.study, 1, 53), WordStatus::Due) << "w1's step 2 from its bucket";
    EXPECT_EQ(StatusOf(session.study, 2, 51), WordStatus::Due);
    EXPECT_EQ(StatusOf(session.study, 3, 50), WordStatus::Waiting);
    EXPECT_EQ(session.study.knownEntries, 3u);
    for (std::size_t index = 0; index < 6; ++index) {
        const bool inBroken = MarkBucketOf(session.words[index].hanja, session.words[index].yomigana) == broken;
        EXPECT_EQ(MarkIsStored(session.study, index), !inBroken) << index;
        const MarkChange change = MarkKnown(session.study, index, 60);
        EXPECT_EQ(change.store, !inBroken) << index;
    }
}

// Two values of one bucket's name (which the registry holds as one) give a word
// twice: the last read stands, and the word is counted and reviewed once.
TEST(StudyList, AWordGivenTwiceTakesTheLastMark) {
    Session session(NumberedList(3));
    StoredMarks stored = Buckets({{u"w1", u"r1", {1, 10}}});
    const StoredMarks again = Buckets({{u"w1", u"r1", {3, 50}}});
    stored.buckets.push_back(again.buckets.front());
    EXPECT_EQ(LoadMarks(session.study, stored), 0u);
    EXPECT_EQ(session.study.knownEntries, 1u);
    EXPECT_EQ(session.study.reviews.size(), 1u);
    EXPECT_EQ(StatusOf(session.study, 1, 56), WordStatus::Waiting) << "step 3 of day 50, not step 1 of day 10";
    EXPECT_EQ(StatusOf(session.study, 1, 57), WordStatus::Due);
}

// A reading the store broke off counts as a value that could not be read.
TEST(StudyList, AnIncompleteReadingCountsAsUnreadable) {
    Session session(NumberedList(3));
    StoredMarks stored = Buckets({{u"w1", u"r1", {1, 50}}});
    stored.incomplete = true;
    EXPECT_EQ(LoadMarks(session.study, stored), 1u);
    EXPECT_EQ(StatusOf(session.study, 1, 50), WordStatus::Waiting) << "what was read still counts";
}

// Headwords differ by case and both are words: a mark of one is not the other's.
TEST(StudyList, WordsThatDifferOnlyInCaseKeepTheirOwnMarks) {
    Session session(WordList{Entry(u"ABC", u"えい"), Entry(u"abc", u"えい"), Entry(u"Abc", u"えい")});
    const StoredMarks stored = Buckets({{u"abc", u"えい", {1, 10}}});
    EXPECT_EQ(LoadMarks(session.study, stored), 0u);
    EXPECT_EQ(StatusOf(session.study, 0, 10), WordStatus::New);
    EXPECT_EQ(StatusOf(session.study, 1, 10), WordStatus::Waiting);
    EXPECT_EQ(StatusOf(session.study, 2, 10), WordStatus::New);
    EXPECT_EQ(MarkKnown(session.study, 0, 10).name, u"ABC\tえい");
    EXPECT_EQ(session.study.knownEntries, 2u);
}

// A word the lists changed keeps the mark stored under its old form, unless it
// has one of its own: once written in kanji and now in kana, or given another
// reading beside those it had. Nothing else takes a mark that is not its own.
TEST(StudyList, AWordTheListChangedKeepsTheMarkOfItsOldForm) {
    struct Case {
        const char* what;
        WordList words;
        std::vector<BucketMark> buckets;
        std::vector<WordStatus> status;  // per entry, on day 10
        const char16_t* carried;         // the name entry 0 took its mark from
    };
    const StoredMark old{1, 5};   // waiting until day 6: due on day 10
    const StoredMark own{2, 9};   // waiting until day 12
    const Case cases[] = {
        {"from a bucket", {Entry(u"もらう", kNoReading), Entry(u"川", u"かわ")}, {{u"貰う", u"もらう", old}},
         {WordStatus::Due, WordStatus::New}, u"貰う\tもらう"},
        {"from the first of two readings", {Entry(u"みんな", kNoReading)}, {{u"皆", u"みんな・みな", old}},
         {WordStatus::Due}, u"皆\tみんな・みな"},
        {"its own mark wins", {Entry(u"もらう", kNoReading)}, {{u"貰う", u"もらう", old}, {u"もらう", u" ", own}},
         {WordStatus::Waiting}, nullptr},
        {"the kanji word still in the list keeps it", {Entry(u"もらう", kNoReading), Entry(u"貰う", u"もらう")},
         {{u"貰う", u"もらう", old}}, {WordStatus::New, WordStatus::Due}, nullptr},
        {"a kana word with a reading is another word", {Entry(u"もらう", u"もらう")}, {{u"貰う", u"もらう", old}},
         {WordStatus::New}, nullptr},
        {"another reading is another word", {Entry(u"もらう", kNoReading)}, {{u"貰う", u"もらい", old}},
         {WordStatus::New}, nullptr},
        {"a word that gained a reading", {Entry(u"川", u"かわ"), Entry(u"何階", u"なんかい・なんがい")},
         {{u"何階", u"なんかい", old}}, {WordStatus::New, WordStatus::Due}, nullptr},
        {"a word whose two readings gained a third", {Entry(u"何階", u"なんがい・なんかい・なにかい")},
         {{u"何階", u"なんかい・なんがい", old}}, {WordStatus::Due}, u"何階\tなんかい・なんがい"},
        {"a word whose reading was replaced is another word", {Entry(u"何階", u"なんがい")},
         {{u"何階", u"なんかい", old}}, {WordStatus::New}, nullptr},
        {"a reading is a whole reading, not a part of one", {Entry(u"何階", u"なんかいめ・なんがい")},
         {{u"何階", u"なんかい", old}}, {WordStatus::New}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Session session(c.words);
        const StoredMarks stored = Buckets(c.buckets);
        EXPECT_EQ(LoadMarks(session.study, stored), 0u);
        for (std::size_t i = 0; i < c.status.size(); ++i) EXPECT_EQ(StatusOf(session.study, i, 10), c.status[i]) << i;
        const std::u16string* carried = CarriedMarkName(session.study, 0);
        EXPECT_EQ(carried ? *carried : u"-", c.carried ? c.carried : u"-");
    }
}

TEST(StudyList, ACarriedMarkIsDroppedOnceTheWordsOwnIsStored) {
    Session session(WordList{Entry(u"もらう", kNoReading)});
    const StoredMarks stored = Buckets({{u"貰う", u"もらう", {1, 5}}});
    LoadMarks(session.study, stored);
    ASSERT_NE(CarriedMarkName(session.study, 0), nullptr);
    EXPECT_EQ(MarkKnown(session.study, 0, 10).name, u"もらう\t ");
    DropCarriedMark(session.study, 0);
    EXPECT_EQ(CarriedMarkName(session.study, 0), nullptr);

    Session cleared(WordList{Entry(u"もらう", kNoReading)});
    LoadMarks(cleared.study, stored);
    ASSERT_NE(CarriedMarkName(cleared.study, 0), nullptr);
    ClearMarks(cleared.study);
    EXPECT_EQ(CarriedMarkName(cleared.study, 0), nullptr);
}

}  // namespace
