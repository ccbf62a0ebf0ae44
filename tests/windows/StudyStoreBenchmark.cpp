// What the stored marks cost under the real registry, a list of 100,000 words
// with 50,000 of them marked: a start's reading and taking in of the marks in
// the buckets beside one with none; a marking and a forgetting, each with its
// registry write and flush; the choice of the next word. Prints figures; it is
// not a test. scripts/benchmark-study runs it in a Wine prefix of its own; on
// Windows, run study_store_benchmark.exe (it uses, then deletes,
// HKCU\Software\Lumivo\Lists\benchmark).
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "settings/StudyStore.h"
#include "study/StudyList.h"

namespace {

constexpr wchar_t kList[] = L"benchmark";
constexpr std::size_t kWords = 100'000;
constexpr std::size_t kMarks = 50'000;
constexpr int kStarts = 5;
constexpr std::size_t kMarkings = 200;
constexpr std::int32_t kToday = 20000;

using Clock = std::chrono::steady_clock;

WordEntry Word(std::size_t i) {
    WordEntry entry{};
    const std::wstring number = std::to_wstring(i);
    entry.hanja[0] = u'w';
    std::copy(number.begin(), number.end(), entry.hanja + 1);
    entry.yomigana[0] = u'r';
    return entry;
}

double MsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct Figures {
    double median, worst;
};

Figures Of(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

// A start's part that the marks cost: the study list set up, the marks read and taken in.
double Start(const WordList& words, StudyList& study, StoredMarks (*read)()) {
    const auto start = Clock::now();
    SetUpStudyList(study, words);
    LoadMarks(study, read());
    return MsSince(start);
}

Figures Starts(const WordList& words, StoredMarks (*read)()) {
    std::vector<double> times;
    for (int i = 0; i < kStarts; ++i) {
        StudyList study;
        times.push_back(Start(words, study, read));
    }
    return Of(times);
}

StoredMarks ReadBuckets() { return ReadStoredMarks(kList); }

// Writes the marks of every second word into their buckets, one value per bucket.
void WriteBuckets(const WordList& words) {
    std::vector<std::vector<BucketMark>> held(kMarkBucketCount);
    for (std::size_t i = 0; i < kMarks; ++i) {
        const std::u16string hanja(words[i * 2].hanja), yomigana(words[i * 2].yomigana);
        held[MarkBucketOf(hanja, yomigana)].push_back({hanja, yomigana, StoredMark{1, kToday}});
    }
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, (ListKeyPath(kList) + L"\\MarkBuckets").c_str(), 0, nullptr, 0,
                    KEY_SET_VALUE, nullptr, &key, nullptr);
    for (std::uint32_t bucket = 0; bucket < kMarkBucketCount; ++bucket) {
        const std::vector<std::uint8_t> bytes = EncodeMarkBucket(held[bucket]);
        const std::u16string name = MarkBucketName(bucket);
        RegSetValueExW(key, std::wstring(name.begin(), name.end()).c_str(), 0, REG_BINARY, bytes.data(),
                       static_cast<DWORD>(bytes.size()));
    }
    RegFlushKey(key);
    RegCloseKey(key);
}

void Print(const char* what, const Figures& figures) {
    std::printf("%-62s %9.3f ms (worst %.3f)\n", what, figures.median, figures.worst);
}

void PrintStart(const char* what, const Figures& figures, const Figures& none) {
    std::printf("%-62s %9.3f ms (worst %.3f), +%.3f ms over none\n", what, figures.median, figures.worst,
                figures.median - none.median);
}

}  // namespace

int main() {
    WordList words;
    for (std::size_t i = 0; i < kWords; ++i) words.push_back(Word(i));
    RegDeleteTreeW(HKEY_CURRENT_USER, ListKeyPath(kList).c_str());
    std::printf("100,000 words; figures are the median of %d starts and of %zu markings\n", kStarts, kMarkings);

    const Figures none = Starts(words, ReadBuckets);
    WriteBuckets(words);
    const Figures marked = Starts(words, ReadBuckets);

    Print("start, no marks", none);
    PrintStart("start, 50,000 marks in buckets", marked, none);
    {  // the two parts of a start with marks
        std::vector<double> reads, takes;
        for (int i = 0; i < kStarts; ++i) {
            StudyList study;
            SetUpStudyList(study, words);
            auto at = Clock::now();
            const StoredMarks stored = ReadStoredMarks(kList);
            reads.push_back(MsSince(at));
            at = Clock::now();
            LoadMarks(study, stored);
            takes.push_back(MsSince(at));
        }
        Print("  of which reading the buckets", Of(reads));
        Print("  of which taking them in", Of(takes));
    }

    // Marking and forgetting as the program does: the model, then the store.
    StudyList study;
    Start(words, study, ReadBuckets);
    std::vector<double> markings, forgettings;
    for (std::size_t i = 0; i < kMarkings; ++i) {
        const std::size_t index = 2 * i + 1;  // an unmarked word
        auto start = Clock::now();
        const MarkChange change = MarkKnown(study, index, kToday);
        if (change.changed && change.store) WriteStoredMark(kList, change.name, change.mark);
        markings.push_back(MsSince(start));
        start = Clock::now();
        if (ForgetWord(study, index) && MarkIsStored(study, index)) DeleteStoredMark(kList, change.name);
        forgettings.push_back(MsSince(start));
    }
    Print("marking, its bucket read and written under the lock", Of(markings));
    Print("forgetting", Of(forgettings));

    // The next word over the list with 50,000 marks: every second word is known.
    WordCursor cursor{};
    std::int32_t place = 0;
    SetUpWordCursor(cursor, words, 0, place);
    std::vector<double> nexts;
    for (int i = 0; i < 10'000; ++i) {
        const auto start = Clock::now();
        NextStudyWord(study, cursor, place, kToday);
        nexts.push_back(MsSince(start));
    }
    Print("next word, 50,000 of 100,000 known", Of(nexts));

    RegDeleteTreeW(HKEY_CURRENT_USER, ListKeyPath(kList).c_str());
    return 0;
}
