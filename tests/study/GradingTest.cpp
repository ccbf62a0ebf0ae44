/*
 * Plays the study model through days of showing, grading, forgetting and reopening, and checks
 * what it shows and what it hands back to be stored. Session holds a list with its cursor, place
 * and study state; a table of step sequences runs through it one call at a time, so each expected
 * word depends on the calls before it. Further tests check the outcome of a grading, the notice
 * text, the hour at which the day turns and marks dated ahead. The last ones pin the byte form of
 * the relearn record, which carries the queue across a reopen.
 */
#include "study/Grading.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "study/RelearnRecord.h"
#include "study/StudyDay.h"
#include "tests/study/StudyTestLists.h"
#include "words/WordCursor.h"

namespace {

using study_test::Buckets;
using study_test::Entry;
using study_test::NumberedList;

// One list with its cursor, as the program holds them; Reopen stores what the
// program stores (marks, place, relearn record) and sets it all up again from
// that, as a list switch and a restart do.
struct Session {
    explicit Session(std::size_t size) : words(NumberedList(size)) { Open(0, {}, {}, 0); }

    // The decode check is an ASSERT, which may stand only in a function returning void, so this
    // work is kept out of the constructor. A failure leaves Open alone, and the calling test goes
    // on.
    void Open(std::int32_t storedPlace, const StoredMarks& marks, const std::vector<std::uint8_t>& relearn,
              std::int32_t today) {
        SetUpWordCursor(cursor, words, storedPlace, place);
        SetUpStudyList(study, words);
        LoadMarks(study, marks, today);
        // Empty bytes stand for no stored record. They must not reach the decoder, which refuses
        // them.
        if (!relearn.empty()) {
            const auto record = DecodeRelearnRecord(kMarkValueType, relearn.data(), relearn.size());
            ASSERT_TRUE(record);
            LoadRelearn(study, *record, today);
        }
    }
    void Reopen(std::int32_t today) {
        std::vector<BucketMark> marks;
        for (std::uint32_t first = 0; first < words.size(); ++first) {
            // Step 0 means the entry has no mark, so nothing is stored for it.
            if (study.steps[first] == 0) continue;
            marks.push_back(study_test::MarkOf(words[first], {study.steps[first], study.markDays[first]}));
        }
        // The arguments are complete before Open starts: marks and relearn record are taken from
        // the old study state, and place is passed by value. Open can then set up the same members
        // again without losing what it is about to load.
        Open(place, Buckets(marks), EncodeRelearnRecord(SaveRelearn(study)), today);
    }

    WordList words;
    WordCursor cursor{};
    std::int32_t place = 0;
    StudyList study;
};

constexpr ShownKind W = ShownKind::Word;
constexpr ShownKind R = ShownKind::Review;
constexpr GradeResult Stepped = GradeResult::Stepped;
constexpr GradeResult Relearn = GradeResult::Relearn;
constexpr GradeResult Already = GradeResult::AlreadyKnown;

// Entries are w0..w<n-1>; a session starts at place 0, so the first word shown is w1.
enum class Op {
    Next,      // shows `from`, then each entry up to `to` in turn, each of `kind`
    Know,      // grades `from` 알아요, expecting `result` and `days`
    DontKnow,  // grades `from` 모르겠어요, expecting `result`
    Forget,    // 다시 외울래요 on `from`
    Reopen,    // a list switch or a restart
};
struct Step {
    std::int32_t day;
    Op op;
    int from;
    // The default -1 works because the loop runs to max(from, to), so a lone `from` is expected
    // once.
    int to = -1;  // Next: the last entry of the run; -1 for `from` alone
    ShownKind kind = W;
    GradeResult result = Stepped;
    std::int32_t days = 0;
};
struct Sequence {
    const char* name;
    std::size_t size;
    std::vector<Step> steps;
};
// GoogleTest finds this overload by argument lookup and prints the sequence's name in failures
// instead of a dump of the struct.
void PrintTo(const Sequence& s, std::ostream* os) { *os << s.name; }

Step Next(std::int32_t day, int from, int to = -1, ShownKind kind = W) { return {day, Op::Next, from, to, kind}; }
// For a Stepped result `days` is the wait until the next review; AlreadyKnown keeps the default 0.
Step Know(std::int32_t day, int index, GradeResult result, std::int32_t days = 0) {
    return {day, Op::Know, index, -1, W, result, days};
}
Step DontKnow(std::int32_t day, int index) { return {day, Op::DontKnow, index, -1, W, Relearn}; }
Step Forget(std::int32_t day, int index) { return {day, Op::Forget, index}; }
Step Reopen(std::int32_t day) { return {day, Op::Reopen, 0}; }

// Trace of the first sequence: w1 is graded unknown, w2 to w6 are the five words between, and w1
// returns. Then w7 to w21 are the fifteen between, and w1 returns for the last time. It leaves the
// queue still unmarked, so after w22 to w29 the cursor wraps to w0 and shows w1 in its ordinary
// place. In the two-word list w0 is marked and w1 queued, so no other word can fill the gap and w1
// comes at once, three times running.
const Sequence kSequences[] = {
    {"UnknownNewWordComesBackAfterFiveThenFifteen", 30,
     {Next(0, 1), DontKnow(0, 1), Next(0, 2, 6), Next(0, 1), Next(0, 7, 21), Next(0, 1), Next(0, 22, 29), Next(0, 0),
      Next(0, 1), Next(0, 2)}},
    {"KnownWhileQueuedTakesTheFirstStep", 10,
     {Next(0, 1), DontKnow(0, 1), Next(0, 2, 4), Know(0, 1, Stepped, 1), Next(0, 5, 9), Next(0, 0), Next(0, 2),
      Next(1, 1, -1, R), Next(1, 3)}},
    {"LapsedReviewGoesToTheFirstStepNotTheNewWords", 30,
     {Know(0, 3, Stepped, 1), Next(1, 3, -1, R), Know(1, 3, Stepped, 3), Next(4, 1), Next(4, 3, -1, R),
      DontKnow(4, 3), Next(4, 2), Next(4, 4, 7), Next(4, 3, -1, R), Next(4, 8, 22), Next(4, 3, -1, R),
      Next(4, 23, 29), Next(4, 0), Next(4, 1), Next(4, 2), Next(4, 4), Next(5, 3, -1, R)}},
    {"KnownOnTheLastReturnStillTakesTheFirstStep", 30,
     {Know(0, 5, Stepped, 1), Next(1, 5, -1, R), DontKnow(1, 5), Next(1, 1, 4), Next(1, 6), Next(1, 5, -1, R),
      Next(1, 7, 21), Next(1, 5, -1, R), Know(1, 5, Stepped, 1), Next(1, 22), Know(1, 5, Already)}},
    {"UnknownAgainCountsFromThere", 20,
     {Next(0, 1), DontKnow(0, 1), Next(0, 2, 4), DontKnow(0, 1), Next(0, 5, 9), Next(0, 1), Next(0, 10)}},
    {"QueueAndPlaceSurviveAReopen", 40,
     {Next(0, 1), DontKnow(0, 1), Next(0, 2, 3), Reopen(0), Next(0, 4, 6), Next(0, 1), Next(0, 7, 10), Reopen(0),
      Next(0, 11, 21), Next(0, 1), Next(0, 22)}},
    {"UnansweredReviewWaitsThroughAReopen", 5,
     {Know(0, 2, Stepped, 1), Next(1, 2, -1, R), Next(1, 1), Reopen(1), Next(1, 3, 4), Next(1, 0), Next(1, 1),
      Next(1, 3), Reopen(2), Next(2, 2, -1, R)}},
    {"ReopenOnTheNextDayBringsTheReviewBack", 5,
     {Know(0, 2, Stepped, 1), Next(1, 2, -1, R), Next(1, 1), Reopen(2), Next(2, 2, -1, R), Next(2, 3)}},
    {"ForgetTakesAWordOutOfTheQueue", 10,
     {Know(0, 2, Stepped, 1), Next(1, 2, -1, R), DontKnow(1, 2), Forget(1, 2), Next(1, 1, 9), Next(1, 0)}},
    {"QueuedWordIsNotAlsoShownInItsOrder", 4,
     {Next(0, 1), DontKnow(0, 1), Next(0, 2, 3), Next(0, 0), Next(0, 2, 3), Next(0, 1), Next(0, 0)}},
    {"OnlyTheQueueLeftShowsBeforeItsTurn", 2,
     {Know(0, 0, Stepped, 1), Next(0, 1), DontKnow(0, 1), Next(0, 1), Next(0, 1), Next(0, 1), Next(1, 0, -1, R)}},
};

class GradeSequence : public testing::TestWithParam<Sequence> {};

// Steps share one Session and run in order. Showing a word moves the cursor, counts down the queue
// and takes its turn between reviews and new words, so no step can be checked alone.
TEST_P(GradeSequence, ShowsAndStoresWhatIsDue) {
    const Sequence& s = GetParam();
    Session session(s.size);
    for (std::size_t i = 0; i < s.steps.size(); ++i) {
        const Step& step = s.steps[i];
        const auto index = static_cast<std::size_t>(step.from);
        switch (step.op) {
        case Op::Next:
            // One NextStudyWord call is made for each expected entry. A mismatch ends the
            // sequence, because a single wrong word shifts the ones after it and would bury the
            // cause.
            for (int expected = step.from; expected <= std::max(step.from, step.to); ++expected) {
                const ShownWord shown = NextStudyWord(session.study, session.cursor, session.place, step.day);
                ASSERT_EQ(shown.kind, step.kind) << "step " << i << ", expecting " << expected;
                ASSERT_EQ(shown.index, static_cast<std::size_t>(expected)) << "step " << i;
            }
            break;
        case Op::Know:
        case Op::DontKnow: {
            // GradeWord takes an entry index, not the word on show, so a sequence may open by
            // grading an entry that was never shown. In the lapse sequence w3 is known on day 0 (1
            // day) and on day 1 (3 days), then unknown on day 4: Relearn with 0 days. It is due
            // again on day 5, which shows the lapse put it on the first step.
            const GradeOutcome outcome =
                GradeWord(session.study, index, step.op == Op::Know ? Grade::Known : Grade::Unknown, step.day);
            EXPECT_EQ(outcome.result, step.result) << "step " << i;
            EXPECT_EQ(outcome.days, step.days) << "step " << i;
            break;
        }
        // After this the entry has neither mark nor queue place: in the forget sequence w2 comes
        // up on day 1 within w1 to w9 as an ordinary word, not as a review.
        case Op::Forget: ForgetWord(session.study, index); break;
        case Op::Reopen: session.Reopen(step.day); break;
        }
    }
}

// The name becomes part of the test's name, so sequence names must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(Grades, GradeSequence, testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

// What each grading gives the caller to store.
TEST(Grading, OutcomeNamesWhatToStore) {
    Session session(4);
    // The word goes into the queue only, so the relearn record has to be stored and no mark does.
    const GradeOutcome unknownNew = GradeWord(session.study, 1, Grade::Unknown, 10);
    EXPECT_FALSE(unknownNew.mark.changed) << "a new word has no mark to change";
    EXPECT_TRUE(unknownNew.relearnChanged);

    // Known while queued changes both stores: the word gets step 1 dated today and leaves the
    // queue.
    const GradeOutcome known = GradeWord(session.study, 1, Grade::Known, 10);
    EXPECT_TRUE(known.mark.changed);
    EXPECT_EQ(known.mark.name, u"w1\tr1");
    EXPECT_EQ(known.mark.mark.step, 1);
    EXPECT_EQ(known.mark.mark.day, 10);
    EXPECT_TRUE(known.relearnChanged) << "it left the queue";

    GradeWord(session.study, 2, Grade::Known, 10);
    GradeWord(session.study, 2, Grade::Known, 11);  // step 2, due on day 14
    // The lapse lowers the mark from step 2 to step 1 and dates it 14 instead of removing it. Step
    // 1 waits one day, hence Due on day 15.
    const GradeOutcome lapse = GradeWord(session.study, 2, Grade::Unknown, 14);
    EXPECT_TRUE(lapse.mark.changed);
    EXPECT_EQ(lapse.mark.mark.step, 1);
    EXPECT_EQ(lapse.mark.mark.day, 14);
    EXPECT_EQ(StatusOf(session.study, 2, 15), WordStatus::Due);

    // The first grading sets step 1, due on day 11. Repeating it on day 10 must change neither
    // mark nor queue, so there is nothing to store and the step cannot be climbed within one day.
    const GradeOutcome waiting = GradeWord(session.study, 3, Grade::Known, 10);
    EXPECT_FALSE(GradeWord(session.study, 3, Grade::Known, 10).mark.changed);
    EXPECT_FALSE(GradeWord(session.study, 3, Grade::Known, 10).relearnChanged);
    EXPECT_TRUE(waiting.mark.changed);
}

TEST(Grading, NoticeNamesTheWordAndWhatFollows) {
    const MarkChange none{};
    // When storing failed, the warning replaces the number of days for a stepped word, so the 3
    // does not appear. The relearn notice keeps its text and has the warning added.
    const struct {
        GradeOutcome outcome;
        bool stored;
        std::u16string text;
    } cases[] = {
        {{GradeResult::Stepped, 1, none, false}, true, u"準備 — 알아요! 1일 뒤 복습"},
        {{GradeResult::Stepped, 90, none, false}, true, u"準備 — 알아요! 90일 뒤 복습"},
        {{GradeResult::Relearn, 0, none, true}, true, u"準備 — 곧 다시 나와요"},
        {{GradeResult::Learned, 0, none, false}, true, u"準備 — 외웠어요! 이제 나오지 않아요"},
        {{GradeResult::AlreadyKnown, 0, none, false}, true, u"準備 — 이미 알아요"},
        {{GradeResult::Stepped, 3, none, false}, false, u"準備 — 알아요! 저장은 못 했어요"},
        {{GradeResult::Relearn, 0, none, true}, false, u"準備 — 곧 다시 나와요! 저장은 못 했어요"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GradeNotice(u"準備", c.outcome, c.stored), c.text) << static_cast<int>(c.outcome.result);
    }
}

// The day turns at 04:00 local time; the hours before belong to the day before.
TEST(LearningDay, TurnsAtFourInTheMorning) {
    // The step back must be taken on the whole date, not on the day field: 2 a.m. on 1 January
    // belongs to 31 December of the year before, and 1 a.m. on 1 March 2028 to 29 February.
    const struct {
        std::int32_t year, month, day, hour;
        std::int32_t expected;
    } cases[] = {
        {2027, 1, 2, 3, DayNumber(2027, 1, 1)},   {2027, 1, 2, 4, DayNumber(2027, 1, 2)},
        {2027, 1, 2, 0, DayNumber(2027, 1, 1)},   {2027, 1, 1, 23, DayNumber(2027, 1, 1)},
        {2027, 1, 1, 2, DayNumber(2026, 12, 31)}, {2028, 3, 1, 1, DayNumber(2028, 2, 29)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LearningDay(c.year, c.month, c.day, c.hour), c.expected)
            << c.year << "-" << c.month << "-" << c.day << " " << c.hour << "h";
    }
    // Marked at 23:00: still waiting at 03:59, due at 04:00.
    Session session(2);
    // Only the hour is passed, so 3 stands for the whole time from 03:00 to 03:59. Step 1 waits
    // one learning day, and that day changes between the two checks below.
    GradeWord(session.study, 1, Grade::Known, LearningDay(2027, 1, 1, 23));
    EXPECT_EQ(StatusOf(session.study, 1, LearningDay(2027, 1, 2, 3)), WordStatus::Waiting);
    EXPECT_EQ(StatusOf(session.study, 1, LearningDay(2027, 1, 2, 4)), WordStatus::Due);
}

// A marking dated after today counts as made today, and is listed to be stored so.
TEST(Grading, MarkingDatedAheadCountsAsMadeToday) {
    const std::int32_t today = 20'000;
    Session session(4);
    // w1 and w2 are dated ahead, w3 is not. Taken as written, w1 would wait until today + 903 and
    // w2 until today + 2; w3 from yesterday is simply due.
    const StoredMarks stored =
        Buckets({{u"w1", u"r1", {2, today + 900}}, {u"w2", u"r2", {1, today + 1}}, {u"w3", u"r3", {1, today - 1}}});
    session.Open(0, stored, {}, today);
    EXPECT_EQ(StatusOf(session.study, 1, today + 2), WordStatus::Waiting);
    EXPECT_EQ(StatusOf(session.study, 1, today + 3), WordStatus::Due) << "step 2 waits 3 days from today";
    EXPECT_EQ(StatusOf(session.study, 2, today + 1), WordStatus::Due);
    EXPECT_EQ(StatusOf(session.study, 3, today), WordStatus::Due);
    // Holds entry indexes, not words, and leaves out w3, whose stored day stands.
    EXPECT_EQ(session.study.datedAhead, (std::vector<std::uint32_t>{1, 2}));
    // The rewrite keeps the step and replaces only the day, so the learner loses no progress.
    const MarkChange rewrite = DatedAheadMark(session.study, 1);
    EXPECT_EQ(rewrite.name, u"w1\tr1");
    EXPECT_EQ(rewrite.mark.step, 2);
    EXPECT_EQ(rewrite.mark.day, today);
}

// Takes ints so that numbers and character literals can be mixed in the tables. Each is converted
// to one byte, so values must lie within 0 to 255.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    return std::vector<std::uint8_t>(values.begin(), values.end());
}

TEST(RelearnRecord, EncodesAndDecodesWhatItWrites) {
    RelearnRecord record;
    // Both queue entries have the largest number of words left for their pass, 5 on pass 0 and 15
    // on pass 1, and the second has an empty reading.
    record.queue = {{u"準備", u"じゅんび", 0, 5}, {u"A", u"", 1, 15}};
    record.shownDay = 20'000;
    record.shownReviews = {{u"比較", u"ひかく"}};
    const std::vector<std::uint8_t> bytes = EncodeRelearnRecord(record);
    const auto back = DecodeRelearnRecord(kMarkValueType, bytes.data(), bytes.size());
    ASSERT_TRUE(back);
    // Comparing the encodings covers the whole stored content at once, without needing an equality
    // operator on the record.
    EXPECT_EQ(EncodeRelearnRecord(*back), bytes);
    ASSERT_EQ(back->queue.size(), 2u);
    EXPECT_EQ(back->queue[0].yomigana, u"じゅんび");
    EXPECT_EQ(back->queue[1].pass, 1);
    EXPECT_EQ(back->queue[1].wordsLeft, 15);
    EXPECT_EQ(back->shownDay, 20'000);
    ASSERT_EQ(back->shownReviews.size(), 1u);
    EXPECT_EQ(back->shownReviews[0].hanja, u"比較");
    // Even an empty record takes ten bytes: two for the format, two for the queue count, four for
    // the day and two for the count of shown reviews.
    EXPECT_EQ(EncodeRelearnRecord(RelearnRecord{}), Bytes({1, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

// Values the program does not write are not taken for a queue.
TEST(RelearnRecord, RefusesWhatItDoesNotWrite) {
    // One queued word "A" (pass 0, 5 left), day 1, no shown review.
    const std::vector<std::uint8_t> good = Bytes({1, 0, 1, 0, 1, 0, 'A', 0, 0, 5, 1, 0, 0, 0, 0, 0});
    // The bytes in order: format 1, a zero byte, queue count 1 in two bytes, headword length 1,
    // reading length 0, the UTF-16 unit 'A', pass 0, 5 left, day 1 in four bytes and a two-byte
    // zero count of shown reviews.
    ASSERT_TRUE(DecodeRelearnRecord(kMarkValueType, good.data(), good.size()));
    // Apart from the last two, the cases stay close to the good bytes, so one rule at a time
    // refuses them. The repeated word differs in pass and words left, which shows that the word
    // alone makes a duplicate. The day past the last is 0x7FFFFFFF.
    const struct {
        const char* what;
        std::uint32_t type;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"another type", 4, good},
        {"another format", kMarkValueType, Bytes({2, 0, 1, 0, 1, 0, 'A', 0, 0, 5, 1, 0, 0, 0, 0, 0})},
        {"a nonzero second byte", kMarkValueType, Bytes({1, 1, 1, 0, 1, 0, 'A', 0, 0, 5, 1, 0, 0, 0, 0, 0})},
        {"more words than bytes", kMarkValueType, Bytes({1, 0, 2, 0, 1, 0, 'A', 0, 0, 5, 1, 0, 0, 0, 0, 0})},
        {"a byte too many", kMarkValueType, Bytes({1, 0, 1, 0, 1, 0, 'A', 0, 0, 5, 1, 0, 0, 0, 0, 0, 0})},
        {"a byte too few", kMarkValueType, Bytes({1, 0, 1, 0, 1, 0, 'A', 0, 0, 5, 1, 0, 0, 0, 0})},
        {"a third pass", kMarkValueType, Bytes({1, 0, 1, 0, 1, 0, 'A', 0, 2, 5, 1, 0, 0, 0, 0, 0})},
        {"more words left than the gap", kMarkValueType, Bytes({1, 0, 1, 0, 1, 0, 'A', 0, 0, 6, 1, 0, 0, 0, 0, 0})},
        {"an empty headword", kMarkValueType, Bytes({1, 0, 1, 0, 0, 0, 0, 5, 1, 0, 0, 0, 0, 0})},
        {"a TAB in the headword", kMarkValueType, Bytes({1, 0, 1, 0, 1, 0, '\t', 0, 0, 5, 1, 0, 0, 0, 0, 0})},
        {"a word twice", kMarkValueType,
         Bytes({1, 0, 2, 0, 1, 0, 'A', 0, 0, 5, 1, 0, 'A', 0, 1, 3, 1, 0, 0, 0, 0, 0})},
        {"a day past the last", kMarkValueType, Bytes({1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0})},
        {"nothing", kMarkValueType, {}},
    };
    for (const auto& c : cases) {
        // For the last case data() may be null, so the decoder has to judge the size before it
        // reads.
        EXPECT_FALSE(DecodeRelearnRecord(c.type, c.bytes.data(), c.bytes.size())) << c.what;
    }
}

}  // namespace
