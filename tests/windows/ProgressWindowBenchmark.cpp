// How long 학습 현황 takes to open over a list of 100,000 words with 50,000 of them
// marked and 400 days of gradings: from the command to the window drawn whole (both
// charts painted), beside the About dialog opened the same way in the same run. Prints
// figures; it is not a test. Run build/windows/tests/windows/progress_window_benchmark.exe
// in a Wine prefix with a display (scripts/benchmark-study's set-up), or on Windows.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "res/resource.h"
#include "state/AppState.h"
#include "state/StudyState.h"
#include "tests/study/StudyTestLists.h"
#include "ui/Dialogs.h"
#include "windows/ProgressWindow.h"

namespace {

constexpr std::size_t kWords = 100'000;
constexpr std::size_t kMarks = 50'000;
constexpr int kOpenings = 9;

using Clock = std::chrono::steady_clock;

Clock::time_point g_opened;
double g_ms;

// The dialogs' owner: told when a dialog's loop has nothing left to do, every paint of
// the dialog and its controls done, it takes the time and ends the dialog.
LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && g_ms < 0) {
        g_ms = std::chrono::duration<double, std::milli>(Clock::now() - g_opened).count();
        PostMessageW(reinterpret_cast<HWND>(lParam), WM_COMMAND, IDCANCEL, 0);
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND g_owner;
volatile std::size_t g_counted;  // keeps the counting from being left out

std::vector<double> Open(void (*open)()) {
    std::vector<double> times;
    for (int i = 0; i < kOpenings; ++i) {
        g_ms = -1;
        g_opened = Clock::now();
        open();
        times.push_back(g_ms);
    }
    std::sort(times.begin(), times.end());
    return times;
}

void OpenProgress() { ShowProgressWindow(g_owner); }
void OpenAbout() { DialogBoxParamW(AppState.instance, MAKEINTRESOURCEW(IDD_ABOUT), g_owner, AboutDialogProc, 0); }

}  // namespace

int main() {
    AppState.instance = GetModuleHandleW(nullptr);
    AppState.words = study_test::NumberedList(kWords);
    const std::int32_t today = Today();
    SetUpStudyList(Study.marks, AppState.words);
    std::vector<BucketMark> marks;
    for (std::size_t i = 0; i < kMarks; ++i) {
        // Every step, falling due over the coming weeks and learned.
        marks.push_back(study_test::MarkOf(AppState.words[i * 2], StoredMark{static_cast<std::uint8_t>(1 + i % 7),
                                                                              today - static_cast<std::int32_t>(i % 60)}));
    }
    LoadMarks(Study.marks, study_test::Buckets(marks));
    for (std::int32_t day = today - 399; day <= today; ++day) {
        Study.gradings.push_back({day, static_cast<std::uint16_t>(day % 50), static_cast<std::uint16_t>(day % 7)});
    }
    Study.list = {L"benchmark.txt", L""};
    Study.listName = L"benchmark";

    WNDCLASSW owner{};
    owner.lpfnWndProc = OwnerProc;
    owner.hInstance = AppState.instance;
    owner.lpszClassName = L"ProgressBenchmarkOwner";
    RegisterClassW(&owner);
    g_owner = CreateWindowExW(0, owner.lpszClassName, L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, AppState.instance,
                              nullptr);
    // The window's own counting, which each opening and each change while it is open costs.
    std::vector<double> counts;
    for (int i = 0; i < kOpenings; ++i) {
        const auto start = Clock::now();
        const ListProgress counted = CountProgress(Study.marks, Study.gradings, today);
        counts.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        g_counted = g_counted + counted.known;
    }
    std::sort(counts.begin(), counts.end());
    const std::vector<double> progress = Open(OpenProgress);
    const std::vector<double> about = Open(OpenAbout);
    std::printf("학습 현황 over %zu words, %zu marks, %zu days of gradings, opened and drawn %d times\n", kWords,
                kMarks, Study.gradings.size(), kOpenings);
    std::printf("  median %.1f ms, worst %.1f ms (target: 100 ms)\n", progress[progress.size() / 2], progress.back());
    std::printf("the About dialog, the same way: median %.1f ms, worst %.1f ms\n", about[about.size() / 2],
                about.back());
    std::printf("the counting alone: median %.2f ms, worst %.2f ms\n", counts[counts.size() / 2], counts.back());
    return 0;
}
