// What the stored marks cost under the real registry, a list of 100,000 words
// with 50,000 of them marked: a start's reading and taking in of the marks in
// the buckets beside one with none and one from the values of one word each
// that earlier builds wrote (read as those builds read them, and as the first
// start after them moves them); a marking and a forgetting, each with its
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
// How earlier builds read them: every value of one word each, nothing moved.
StoredMarks ReadSingles() { return StoredMarks{{}, ReadSingleMarks(kList)}; }

// Writes the marks of every second word as earlier builds did, one value each.
void WriteSingles(const WordList& words) {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, (ListKeyPath(kList) + L"\\Marks").c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                    nullptr, &key, nullptr);
    const auto bytes = EncodeMark(StoredMark{1, kToday});
    for (std::size_t i = 0; i < kMarks; ++i) {
        const std::u16string name = MarkValueName(words[i * 2]);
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
    auto start = Clock::now();
    WriteSingles(words);
    const double writeSingles = MsSince(start);
    const Figures before = Starts(words, ReadSingles);
    StudyList moved;
    const double firstStart = Start(words, moved, ReadBuckets);
    const Figures after = Starts(words, ReadBuckets);

    Print("start, no marks", none);
    PrintStart("start, 50,000 marks of one value each (before)", before, none);
    PrintStart("start, 50,000 marks in buckets (after)", after, none);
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
    std::printf("%-62s %9.1f ms, once\n", "first start after the update (moves 50,000 values)", firstStart);
    std::printf("%-62s %9.1f ms\n", "writing 50,000 values of one word each (to set up)", writeSingles);

    // Marking and forgetting as the program does: the model, then the store.
    StudyList study;
    Start(words, study, ReadBuckets);
    std::vector<double> markings, forgettings, singleMarkings;
    for (std::size_t i = 0; i < kMarkings; ++i) {
        const std::size_t index = 2 * i + 1;  // an unmarked word
        start = Clock::now();
        const MarkChange change = MarkKnown(study, index, kToday);
        if (change.changed && change.store) WriteStoredMark(kList, change.name, change.mark);
        markings.push_back(MsSince(start));
        start = Clock::now();
        if (ForgetWord(study, index) && MarkIsStored(study, index)) DeleteStoredMark(kList, change.name);
        forgettings.push_back(MsSince(start));
    }
    // One value of one word each, written and flushed, as earlier builds marked.
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, (ListKeyPath(kList) + L"\\Marks").c_str(), 0, nullptr, 0, KEY_SET_VALUE,
                    nullptr, &key, nullptr);
    const auto bytes = EncodeMark(StoredMark{1, kToday});
    for (std::size_t i = 0; i < kMarkings; ++i) {
        const std::u16string name = MarkValueName(words[2 * i + 1]);
        start = Clock::now();
        RegSetValueExW(key, std::wstring(name.begin(), name.end()).c_str(), 0, REG_BINARY, bytes.data(),
                       static_cast<DWORD>(bytes.size()));
        RegFlushKey(key);
        singleMarkings.push_back(MsSince(start));
    }
    RegCloseKey(key);
    Print("marking, one value of one word each (before)", Of(singleMarkings));
    Print("marking, its bucket read and written under the lock (after)", Of(markings));
    Print("forgetting (after)", Of(forgettings));

    // The next word over the list with 50,000 marks: every second word is known.
    WordCursor cursor{};
    std::int32_t place = 0;
    SetUpWordCursor(cursor, words, 0, place);
    std::vector<double> nexts;
    for (int i = 0; i < 10'000; ++i) {
        start = Clock::now();
        NextStudyWord(study, cursor, place, kToday);
        nexts.push_back(MsSince(start));
    }
    Print("next word, 50,000 of 100,000 known", Of(nexts));

    RegDeleteTreeW(HKEY_CURRENT_USER, ListKeyPath(kList).c_str());
    return 0;
}
