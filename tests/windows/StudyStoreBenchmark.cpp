// What the stored marks cost under the real registry: a start that takes in
// 50,000 marks of a 100,000-word list against one with none, and one marking.
// Prints figures; it is not a test. Run by hand under Wine or Windows:
//   study_store_benchmark.exe        (uses and then deletes HKCU\Software\Lumivo\Lists\benchmark)
#include <windows.h>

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

WordEntry Word(std::size_t i) {
    WordEntry entry{};
    const std::u16string hanja = u"w" + std::u16string(std::to_wstring(i).begin(), std::to_wstring(i).end());
    std::copy(hanja.begin(), hanja.end(), entry.hanja);
    entry.yomigana[0] = u'r';
    return entry;
}

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double Start(const WordList& words) {
    const auto start = std::chrono::steady_clock::now();
    StudyList study;
    SetUpStudyList(study, words);
    LoadMarks(study, ReadStoredMarks(kList));
    return MsSince(start);
}

}  // namespace

int main() {
    WordList words;
    for (std::size_t i = 0; i < kWords; ++i) words.push_back(Word(i));
    RegDeleteTreeW(HKEY_CURRENT_USER, ListKeyPath(kList).c_str());
    const double none = Start(words);

    auto start = std::chrono::steady_clock::now();
    for (std::size_t i = 0; i < kMarks; ++i) WriteStoredMark(kList, MarkValueName(words[i * 2]), StoredMark{1, 20000});
    const double writeAll = MsSince(start);

    const double marked = Start(words);
    start = std::chrono::steady_clock::now();
    WriteStoredMark(kList, MarkValueName(words[1]), StoredMark{1, 20000});
    const double one = MsSince(start);
    RegDeleteTreeW(HKEY_CURRENT_USER, ListKeyPath(kList).c_str());

    std::printf("start, 100,000 words, no marks:     %8.1f ms\n", none);
    std::printf("start, 100,000 words, 50,000 marks: %8.1f ms (+%.1f ms)\n", marked, marked - none);
    std::printf("one marking (write and flush):      %8.3f ms\n", one);
    std::printf("writing 50,000 marks:               %8.1f ms\n", writeAll);
    return 0;
}
