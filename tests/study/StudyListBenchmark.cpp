// What the study model costs on a large list: 100,000 words with 50,000 of them
// marked known. Choosing the next word should stay well under 1 ms, marking
// under 10 ms, and taking in the stored marks at start under 100 ms more than a
// start with none. With 1,000 words in the relearn queue besides, the next word
// and a grading should each stay under 1 ms, and the start within 10 ms of one
// without the queue. Prints figures; it is not a test.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "study/Grading.h"
#include "study/RelearnRecord.h"
#include "study/StudyList.h"
#include "tests/study/StudyTestLists.h"
#include "words/WordCursor.h"

namespace {

constexpr std::size_t kWords = 100'000;
constexpr std::size_t kMarks = 50'000;
constexpr std::int32_t kToday = 20'806;

const WordList& LargeList() {
    static const WordList words = study_test::NumberedList(kWords);
    return words;
}

// The marks as a start reads them from their buckets: every other word (spread)
// or the first half in one run (the longest scan past known words); the marks'
// days spread so that a tenth are due today.
StoredMarks Marked(bool oneRun) {
    std::vector<BucketMark> marks;
    marks.reserve(kMarks);
    for (std::size_t i = 0; i < kMarks; ++i) {
        const std::size_t index = oneRun ? i : i * 2;
        const StoredMark mark{static_cast<std::uint8_t>(1 + i % 6), kToday - static_cast<std::int32_t>(i % 100)};
        marks.push_back({u"w" + study_test::Number(index), u"r" + study_test::Number(index), mark});
    }
    return study_test::Buckets(marks);
}

struct Loaded {
    WordCursor cursor{};
    std::int32_t place = 0;
    StudyList study;
};

void Load(Loaded& loaded, const StoredMarks* marks) {
    SetUpWordCursor(loaded.cursor, LargeList(), 0, loaded.place);
    SetUpStudyList(loaded.study, LargeList());
    if (marks != nullptr) LoadMarks(loaded.study, *marks);
}

void StartWithoutMarks(benchmark::State& state) {
    LargeList();  // made once, outside the figures
    for (auto _ : state) {
        Loaded loaded;
        Load(loaded, nullptr);
        benchmark::DoNotOptimize(loaded.study.wordTable.size());
    }
}

void StartWithMarksInBuckets(benchmark::State& state) {
    const StoredMarks stored = Marked(false);
    for (auto _ : state) {
        Loaded loaded;
        SetUpWordCursor(loaded.cursor, LargeList(), 0, loaded.place);
        SetUpStudyList(loaded.study, LargeList());
        LoadMarks(loaded.study, stored);
        benchmark::DoNotOptimize(loaded.study.knownEntries);
    }
}

// Only the buckets' reading, which a start adds to the model's taking in.
void DecodeBuckets(benchmark::State& state) {
    const StoredMarks stored = Marked(false);
    for (auto _ : state) {
        for (const StoredValue& value : stored.buckets) {
            benchmark::DoNotOptimize(DecodeMarkBucket(*MarkBucketNumber(value.name), value.type, value.bytes.data(),
                                                      value.bytes.size()));
        }
    }
}

// Each change in turn, reviews every second one while due; the day moves on
// whenever today's reviews are all shown, so the figure stays one of a busy list.
void NextWordWithMarks(benchmark::State& state) {
    const StoredMarks marks = Marked(state.range(0) != 0);
    Loaded loaded;
    Load(loaded, &marks);
    std::int32_t today = kToday;
    for (auto _ : state) {
        ShownWord shown = NextStudyWord(loaded.study, loaded.cursor, loaded.place, today);
        if (shown.kind == ShownKind::AllKnown) ++today;
        benchmark::DoNotOptimize(shown);
    }
}

// The worst a single change can cost: the cursor just before the run of 50,000
// known words, with no review due, so the scan crosses all of them.
void NextWordPastTheLongestRun(benchmark::State& state) {
    const StoredMarks marks = Marked(true);
    Loaded loaded;
    Load(loaded, &marks);
    const std::int32_t longBefore = kToday - 1000;  // no review due yet
    for (auto _ : state) {
        loaded.cursor.position = loaded.cursor.last;
        benchmark::DoNotOptimize(NextStudyWord(loaded.study, loaded.cursor, loaded.place, longBefore));
    }
}

// A marking and its undoing, both as the menu and the double click do them.
void MarkAndForget(benchmark::State& state) {
    const StoredMarks marks = Marked(false);
    Loaded loaded;
    Load(loaded, &marks);
    std::size_t index = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(MarkKnown(loaded.study, index, kToday));
        benchmark::DoNotOptimize(ForgetWord(loaded.study, index));
        index = (index + 2) % kWords;
    }
}

constexpr std::size_t kRelearning = 1'000;

// The queue as a start reads it: 1,000 of the words not marked (odd entries),
// spread over the list and over both returns, and a day's 100 shown reviews.
std::vector<std::uint8_t> StoredRelearning() {
    RelearnRecord record;
    const WordList& words = LargeList();
    for (std::size_t i = 0; i < kRelearning; ++i) {
        const WordEntry& entry = words[1 + 2 * (i * 37 % (kWords / 2))];
        const auto pass = static_cast<std::uint8_t>(i % 2);
        record.queue.push_back({std::u16string(SlotText(entry, 0)), std::u16string(SlotText(entry, 1)), pass,
                                static_cast<std::uint8_t>(i % (kRelearnGaps[pass] + 1))});
    }
    record.shownDay = kToday;
    for (std::size_t i = 0; i < 100; ++i) {
        const WordEntry& entry = words[2 * i * 100];
        record.shownReviews.push_back({std::u16string(SlotText(entry, 0)), std::u16string(SlotText(entry, 1))});
    }
    return EncodeRelearnRecord(record);
}

void LoadRelearning(Loaded& loaded, const StoredMarks& stored, const std::vector<std::uint8_t>& relearn) {
    SetUpWordCursor(loaded.cursor, LargeList(), 0, loaded.place);
    SetUpStudyList(loaded.study, LargeList());
    LoadMarks(loaded.study, stored, kToday);
    LoadRelearn(loaded.study, *DecodeRelearnRecord(kMarkValueType, relearn.data(), relearn.size()), kToday);
}

void StartWithMarksAndRelearning(benchmark::State& state) {
    const StoredMarks stored = Marked(false);
    const std::vector<std::uint8_t> relearn = StoredRelearning();
    for (auto _ : state) {
        Loaded loaded;
        LoadRelearning(loaded, stored, relearn);
        benchmark::DoNotOptimize(loaded.study.relearning.size());
    }
}

// Each change in turn with the queue kept at 1,000: a word leaving it after its
// last return is replaced by the word shown, graded "don't know".
void NextWordWithRelearning(benchmark::State& state) {
    const StoredMarks stored = Marked(false);
    Loaded loaded;
    LoadRelearning(loaded, stored, StoredRelearning());
    std::int32_t today = kToday;
    for (auto _ : state) {
        const ShownWord shown = NextStudyWord(loaded.study, loaded.cursor, loaded.place, today);
        if (shown.kind == ShownKind::AllKnown) ++today;
        if (loaded.study.relearnOrder.size() < kRelearning && shown.kind == ShownKind::Word) {
            GradeWord(loaded.study, shown.index, Grade::Unknown, today);
        }
        benchmark::DoNotOptimize(shown);
    }
}

// The gradings a learner makes: a new word not known, then known while in the
// queue; a due review not known (a lapse), then known; each put back after.
void GradeWithRelearning(benchmark::State& state) {
    const StoredMarks stored = Marked(false);
    Loaded loaded;
    LoadRelearning(loaded, stored, StoredRelearning());
    std::size_t index = 3;
    for (auto _ : state) {
        benchmark::DoNotOptimize(GradeWord(loaded.study, index, Grade::Unknown, kToday));
        benchmark::DoNotOptimize(GradeWord(loaded.study, index, Grade::Known, kToday));
        ForgetWord(loaded.study, index);
        index = (index + 2) % kWords;
    }
}

BENCHMARK(StartWithoutMarks)->Unit(benchmark::kMillisecond);
BENCHMARK(StartWithMarksInBuckets)->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeBuckets)->Unit(benchmark::kMillisecond);
BENCHMARK(NextWordWithMarks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(NextWordPastTheLongestRun)->Unit(benchmark::kMicrosecond);
BENCHMARK(MarkAndForget)->Unit(benchmark::kMicrosecond);
BENCHMARK(StartWithMarksAndRelearning)->Unit(benchmark::kMillisecond);
BENCHMARK(NextWordWithRelearning)->Unit(benchmark::kMicrosecond);
BENCHMARK(GradeWithRelearning)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
