// A long run through the real windows, in one process, looking for anything that
// grows: some hundred thousand words shown and painted, a thousand popup menus
// opened and closed, a hundred drags. The run goes at least twenty times through the
// shipped word list, so a cache that fills once (the glyphs of words not yet shown)
// is seen as a plateau after the first pass, and a leak as a line that keeps rising.
//
// Too long for the default run: scripts/test --soak lays out the shipped word list
// and pictures in a folder of its own and runs this there.

#include "state/AppState.h"
#include "tests/app/ProcessUsage.h"
#include "tests/support/WinTestSupport.h"
#include "windows/MainWindow.h"
#include "windows/TalkWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

using namespace testing_support;

namespace {

constexpr int kWordChanges = 100000;
constexpr int kMinimumPasses = 20;
constexpr int kMenus = 1000;
constexpr int kDrags = 100;
// The character stands still most of the time; it is painted again every so many words.
constexpr int kWordsPerCharacterPaint = 10;

// What may be added to each figure after the first pass. That pass fills what the
// system makes once and keeps: the glyphs of every word, the menu's font, bitmaps and
// brushes; a "before" taken at the start would count all that as growth. After it,
// objects and handles stay where they are, and memory moves only by what the heap
// keeps for itself (under 100 KB over all the later passes, seen under Wine); the
// allowance of 1 MB is about ten bytes per word change.
constexpr std::int64_t kObjectAllowance = 4;
constexpr std::int64_t kHandleAllowance = 8;
constexpr std::int64_t kPrivateBytesAllowance = 1 << 20;

class Soak : public ProgramTest {
protected:
    void SetUp() override {
        ClearSettings();
        for (const wchar_t* file : {L"jap_dic_uni.txt", L"BackPic.png", L"Talk.png"}) {
            ASSERT_NE(GetFileAttributesW(file), INVALID_FILE_ATTRIBUTES)
                << "the shipped files are laid out by scripts/test --soak";
        }
    }
};

std::string Figure(std::int64_t value) {
    return value < 0 ? "-" : std::to_string(value);
}

std::string Megabytes(std::int64_t bytes) {
    if (bytes < 0) return "-";
    char text[32];
    std::snprintf(text, sizeof text, "%.2f MB", static_cast<double>(bytes) / (1 << 20));
    return text;
}

void PrintUsage(const char* when, const ProcessUsage& usage, int windows) {
    std::printf("%-20s GDI %-5s USER %-5s windows %-3d handles %-5s private %s\n", when,
                Figure(usage.gdiObjects).c_str(), Figure(usage.userObjects).c_str(), windows,
                Figure(usage.handles).c_str(), Megabytes(usage.privateBytes).c_str());
    std::fflush(stdout);
}

// USER objects that every system counts: the thread's top-level windows. Where the
// system gives no USER object count, these and the menus checked one by one below
// stand in for it.
int ThreadWindows() {
    int count = 0;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND, LPARAM counter) {
            ++*reinterpret_cast<int*>(counter);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

// Each figure that has grown past its allowance from `before` to `now`, or nothing.
std::string Growth(const ProcessUsage& before, const ProcessUsage& now, int windowsBefore, int windowsNow) {
    std::string grown;
    const auto check = [&](const char* figure, std::int64_t from, std::int64_t to, std::int64_t allowance) {
        if (from < 0 || to - from <= allowance) return;
        grown += std::string(grown.empty() ? " " : "; ") + figure + " " + std::to_string(from) + " -> " +
                 std::to_string(to) + " (allowed +" + std::to_string(allowance) + ")";
    };
    check("GDI objects", before.gdiObjects, now.gdiObjects, kObjectAllowance);
    check("USER objects", before.userObjects, now.userObjects, kObjectAllowance);
    check("windows", windowsBefore, windowsNow, 0);
    check("handles", before.handles, now.handles, kHandleAllowance);
    check("private bytes", before.privateBytes, now.privateBytes, kPrivateBytesAllowance);
    return grown;
}

// Opens the menu the way its message does, closes it once it is on screen, and
// checks that the menu it showed is gone afterwards.
void OpenAndCloseMenu(int round) {
    FloatingWindow& window = round % 3 == 0 ? static_cast<FloatingWindow&>(TalkWindow::Instance())
                                            : static_cast<FloatingWindow&>(MainWindow::Instance());
    HMENU shown = nullptr;
    WhenReady([&] {
        if (!window.menu || !OpenMenuWindow()) return false;
        shown = window.menu;
        EndMenu();
        return true;
    });
    switch (round % 3) {
    case 0:
        SendMessageW(AppState.talkHwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(AppState.talkHwnd),
                     MAKELPARAM(300, 300));
        break;
    case 1:
        SendMessageW(AppState.mainHwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(AppState.mainHwnd),
                     MAKELPARAM(300, 300));
        break;
    default:
        SendMessageW(AppState.mainHwnd, WM_TRAY_NOTIFY, 0, WM_RBUTTONDOWN);
        break;
    }
    ASSERT_NE(shown, nullptr) << "menu " << round << " was never on screen";
    EXPECT_FALSE(IsMenu(shown)) << "menu " << round << " outlived its showing";
}

// A press, a few moves and the release, on the bubble and the character in turn;
// each release stores the position.
void Drag(int round) {
    HWND window = round % 2 == 0 ? AppState.talkHwnd : AppState.mainHwnd;
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(20, 20));
    for (int step = 0; step < 5; ++step) {
        SetCursorPos(300 + step * 20 + round % 7, 300 + step * 10);
        SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, 0);
    }
    SendMessageW(window, WM_LBUTTONUP, 0, 0);
}

TEST_F(Soak, WordsMenusAndDragsThroughTheRealWindowsLeaveNothingBehind) {
    StoreDword(kOption, L"difference", Easy);  // every row is drawn
    StartRun();
    const auto listSize = static_cast<int>(AppState.words.size());
    ASSERT_GT(listSize, 0);
    const int passes = std::max(kMinimumPasses, (kWordChanges + listSize - 1) / listSize);

    RunMainWindow([&] {
        ASSERT_TRUE(IsWindowVisible(AppState.talkHwnd)) << "a hidden bubble paints nothing";
        const UsageMeter meter;
        std::printf("%s", meter.report().c_str());
        std::printf("%d passes through %d words: %d word changes, %d menus, %d drags\n", passes, listSize,
                    passes * listSize, kMenus, kDrags);
        const ProcessUsage start = meter.Read();
        PrintUsage("start", start, ThreadWindows());

        TalkWindow& talk = TalkWindow::Instance();
        ProcessUsage afterFirstPass;
        int windowsAfterFirstPass = 0;
        int menus = 0, drags = 0;
        for (int pass = 1; pass <= passes; ++pass) {
            for (int word = 0; word < listSize; ++word) {
                talk.ShowNextWord();
                UpdateWindow(AppState.talkHwnd);
                if (word % kWordsPerCharacterPaint == 0) {
                    InvalidateRect(AppState.mainHwnd, nullptr, FALSE);
                    UpdateWindow(AppState.mainHwnd);
                }
            }
            // Drags first: a menu opened under the cursor where a drag left it has
            // an item lit, and the first pass must show that too.
            for (; drags < kDrags * pass / passes; ++drags) Drag(drags);
            for (; menus < kMenus * pass / passes; ++menus) OpenAndCloseMenu(menus);
            FlushPosted();
            const ProcessUsage now = meter.Read();
            const int windows = ThreadWindows();
            if (pass == 1) {
                afterFirstPass = now;
                windowsAfterFirstPass = windows;
            }
            char when[64];
            std::snprintf(when, sizeof when, "after pass %d/%d", pass, passes);
            PrintUsage(when, now, windows);
            // A figure past its allowance only grows further: the run stops there.
            const std::string grown = Growth(afterFirstPass, now, windowsAfterFirstPass, windows);
            if (!grown.empty()) {
                ADD_FAILURE() << "grown since the first pass, " << when << ":" << grown;
                return;
            }
        }

        EXPECT_EQ(menus, kMenus);
        EXPECT_EQ(drags, kDrags);
    }, 10000);
}

}  // namespace
