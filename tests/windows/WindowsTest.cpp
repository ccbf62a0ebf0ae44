/*
 * Runs the program's main window and bubble for real and checks them from outside: by their
 * handles and styles, the values they store and the calls they make to the system. A test first
 * stores the settings it needs, then calls StartRun, then passes a body to RunMainWindow that
 * works while the windows exist. What is stored when the windows go is checked after RunMainWindow
 * returns. Hooks and recorders that must see the windows being made are set up before that call.
 * Their callbacks take no context argument, so they leave their findings in globals or static
 * members.
 */
#include "state/AppState.h"
#include "settings/SettingsStore.h"
#include "tests/support/WinTestSupport.h"
#include "ui/Dialogs.h"
#include "windows/MainWindow.h"
#include "windows/TalkDialog.h"
#include "windows/TalkWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

using FloatingWindows = ProgramTest;

TEST_F(FloatingWindows, AFirstRunStandsTheCharacterInTheCornerAndTheBubbleBesideIt) {
    StartRun();
    RunMainWindow([] {
        const RECT area = WorkArea();
        const RECT main = WindowRectOf(AppState.mainHwnd);
        // The character's right and bottom edges are those of the work area, so it stands clear of
        // a taskbar. The bubble is then placed from the character's left edge and top.
        EXPECT_EQ(main.right, area.right);
        EXPECT_EQ(main.bottom, area.bottom);
        EXPECT_EQ(main.right - main.left, kMainWidth);
        EXPECT_EQ(main.bottom - main.top, kMainHeight);
        const RECT talk = WindowRectOf(AppState.talkHwnd);
        EXPECT_EQ(talk.right, main.left) << "the bubble's right edge touches the character";
        EXPECT_EQ(talk.top, main.top) << "their tops are level";
        EXPECT_EQ(talk.right - talk.left, kTalkWidth);
        EXPECT_EQ(talk.bottom - talk.top, kTalkHeight);
        EXPECT_TRUE(IsWindowVisible(AppState.mainHwnd));
        EXPECT_TRUE(IsWindowVisible(AppState.talkHwnd));
        EXPECT_TRUE(IsTopMost(AppState.mainHwnd));
        EXPECT_TRUE(IsTopMost(AppState.talkHwnd));
        EXPECT_TRUE(GetWindowLongW(AppState.talkHwnd, GWL_EXSTYLE) & WS_EX_LAYERED);
        EXPECT_EQ(GetWindowLongW(AppState.mainHwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
        EXPECT_EQ(GetWindow(AppState.talkHwnd, GW_OWNER), AppState.mainHwnd);
    });
}

// A taskbar shows a button for a shown window that has no owner (Wine's, tool window or
// not) or that asks for one with WS_EX_APPWINDOW. Each window is owned, up to an owner
// never shown, and is a tool window, which Windows also leaves out of the task switcher.
TEST_F(FloatingWindows, NeitherWindowGetsATaskbarButton) {
    StartRun();
    RunMainWindow([] {
        const struct {
            const char* window;
            // The handles are read inside the body, while both windows exist.
            HWND hwnd;
        } cases[] = {{"the character", AppState.mainHwnd}, {"the bubble", AppState.talkHwnd}};
        for (const auto& c : cases) {
            SCOPED_TRACE(c.window);
            ASSERT_TRUE(IsWindowVisible(c.hwnd));
            const HWND owner = GetWindow(c.hwnd, GW_OWNER);
            ASSERT_NE(owner, nullptr) << "no owner: the taskbar may give it a button";
            // GA_ROOTOWNER follows parents and owners up to the last one, so an owner in between
            // cannot hide a visible window at the top.
            const HWND root = GetAncestor(c.hwnd, GA_ROOTOWNER);
            EXPECT_NE(root, c.hwnd);
            EXPECT_FALSE(IsWindowVisible(root)) << "the first owner is shown, and so has a button itself";
            const LONG exStyle = GetWindowLongW(c.hwnd, GWL_EXSTYLE);
            // Masking both bits tests two things at once: the tool window style is set and the one
            // that asks for a button is not.
            EXPECT_EQ(exStyle & (WS_EX_TOOLWINDOW | WS_EX_APPWINDOW), WS_EX_TOOLWINDOW);
        }
    });
}

// How each window looked when it was first shown: its rectangle, whether it was layered,
// and for the bubble whether its word was chosen; and whether the bubble had painted by the
// time its creation returned.
struct FirstShow {
    RECT rect;
    bool layered;
    bool withWord;
};
// Each stays empty until its event has been seen, which keeps "never happened" apart from a bad
// first showing.
std::optional<FirstShow> g_mainShown, g_talkShown;
std::optional<bool> g_talkPaintedWhenMade;
// This kind of hook runs after the window has handled the message, so the rectangle, style and
// word read here are the state the message left behind. The message is tested before lParam is
// read as a WINDOWPOS, since it points to one for this message alone.
LRESULT CALLBACK NoteFirstShow(int code, WPARAM sent, LPARAM lParam) {
    const CWPRETSTRUCT& call = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    if (code == HC_ACTION && call.message == WM_WINDOWPOSCHANGED && call.hwnd &&
        (reinterpret_cast<const WINDOWPOS*>(call.lParam)->flags & SWP_SHOWWINDOW)) {
        // The handle was found non-null above, so a message without a window cannot match an
        // AppState handle that is not filled in yet.
        std::optional<FirstShow>* shown = call.hwnd == AppState.mainHwnd   ? &g_mainShown
                                          : call.hwnd == AppState.talkHwnd ? &g_talkShown
                                                                           : nullptr;
        // Later showings are ignored; the first one is what the user would see flash up.
        if (shown && !*shown) {
            *shown = FirstShow{WindowRectOf(call.hwnd), (GetWindowLongW(call.hwnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0,
                               TalkWindow::Instance().currentWord.hanja[0] != u'\0'};
        }
    }
    if (code == HC_ACTION && call.message == WM_INITDIALOG && call.hwnd && call.hwnd == AppState.talkHwnd &&
        !g_talkPaintedWhenMade) {
        // GetUpdateRect returns zero when nothing is waiting to be painted. Right after
        // WM_INITDIALOG has been handled, that means the bubble has already drawn itself.
        g_talkPaintedWhenMade = !GetUpdateRect(call.hwnd, nullptr, FALSE);
    }
    return CallNextHookEx(nullptr, code, sent, lParam);
}

TEST_F(FloatingWindows, EachWindowFirstShowsLayeredInItsPlaceAndTheBubbleDrawnWithItsWord) {
    StartRun();
    // The globals outlive a test, so results of an earlier run are dropped before the hook goes
    // in.
    g_mainShown.reset();
    g_talkShown.reset();
    g_talkPaintedWhenMade.reset();
    // The hook must be in place before RunMainWindow, because the showings it records happen
    // before the body runs.
    HHOOK hook = SetWindowsHookExW(WH_CALLWNDPROCRET, NoteFirstShow, nullptr, GetCurrentThreadId());
    RECT main{}, talk{};
    RunMainWindow([&] {
        main = WindowRectOf(AppState.mainHwnd);
        talk = WindowRectOf(AppState.talkHwnd);
    });
    UnhookWindowsHookEx(hook);
    const struct {
        const char* window;
        const std::optional<FirstShow>& shown;
        const RECT& placed;
    } cases[] = {{"the character", g_mainShown, main}, {"the bubble", g_talkShown, talk}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.window);
        // The checks below read through the optional, so an empty one has to end the test here.
        ASSERT_TRUE(c.shown.has_value()) << "never shown";
        EXPECT_TRUE(c.shown->layered) << "shown before the colour key applied";
        EXPECT_TRUE(EqualRect(&c.shown->rect, &c.placed)) << "shown elsewhere than where it stands";
    }
    ASSERT_TRUE(g_talkShown.has_value());
    EXPECT_TRUE(g_talkShown->withWord) << "the bubble was shown before its first word was chosen";
    ASSERT_TRUE(g_talkPaintedWhenMade.has_value()) << "the bubble was never made";
    EXPECT_TRUE(*g_talkPaintedWhenMade) << "the bubble was left shown and unpainted when it was made";
}

TEST_F(FloatingWindows, StoredPositionsAreUsedUnlessTooLittleOfTheWindowIsOnScreen) {
    const RECT area = WorkArea();
    // The bubble with a good part off the right edge stays there; the character
    // far off screen comes back to its corner.
    StoreDword(kPosition, L"Talk_Pos_X", static_cast<DWORD>(area.right - 100));
    StoreDword(kPosition, L"Talk_Pos_Y", 100);
    // The registry value is unsigned: -5000 is stored as 4294962296.
    StoreDword(kPosition, L"Main_Pos_X", static_cast<DWORD>(-5000));
    StoreDword(kPosition, L"Main_Pos_Y", static_cast<DWORD>(-5000));
    StartRun();
    RunMainWindow([area] {
        const RECT talk = WindowRectOf(AppState.talkHwnd);
        EXPECT_EQ(talk.left, area.right - 100);
        EXPECT_EQ(talk.top, 100);
        const RECT main = WindowRectOf(AppState.mainHwnd);
        // One stored position is kept and the other replaced in the same run, so each window is
        // judged by itself.
        EXPECT_EQ(main.left, area.right - kMainWidth);
        EXPECT_EQ(main.top, area.bottom - kMainHeight);
    });
}

TEST_F(FloatingWindows, AStoredNotOnTopIsAppliedAtStart) {
    StoreDword(kPosition, L"Main_Top", 0);
    StoreDword(kPosition, L"Talk_Top", 0);
    StartRun();
    RunMainWindow([] {
        // Both the window's real state and the field that remembers it are checked, since they
        // could drift apart.
        EXPECT_FALSE(IsTopMost(AppState.mainHwnd));
        EXPECT_FALSE(IsTopMost(AppState.talkHwnd));
        EXPECT_EQ(MainWindow::Instance().topmost, 0);
        EXPECT_EQ(TalkWindow::Instance().topmost, 0);
    });
}

TEST_F(FloatingWindows, TheBubbleFollowsTheCursorWithThePressPointUnderIt) {
    StartRun();
    RunMainWindow([] {
        HWND talk = AppState.talkHwnd;
        // The press point is 30,40 inside the bubble. With the cursor at 500,600 the window's
        // corner belongs at 500 - 30 = 470 and 600 - 40 = 560.
        SendMessageW(talk, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
        EXPECT_EQ(GetCapture(), talk) << "a drag captures the mouse";
        SetCursorPos(500, 600);
        // The message carries position 0,0, yet the bubble is expected at the cursor: a drag step
        // goes by the cursor's place on the screen, not by lParam. The cursor must therefore be
        // set before the message is sent.
        SendMessageW(talk, WM_MOUSEMOVE, MK_LBUTTON, 0);
        RECT rect = WindowRectOf(talk);
        EXPECT_EQ(rect.left, 470);
        EXPECT_EQ(rect.top, 560);
        EXPECT_FALSE(StoredDword(kPosition, L"Talk_Pos_X")) << "nothing is stored before the release";
        SendMessageW(talk, WM_LBUTTONUP, 0, MAKELPARAM(30, 40));
        EXPECT_EQ(GetCapture(), nullptr);
        EXPECT_EQ(StoredDword(kPosition, L"Talk_Pos_X"), 470u);
        EXPECT_EQ(StoredDword(kPosition, L"Talk_Pos_Y"), 560u);
        // Dragging the bubble stores the bubble's position and leaves the character's alone.
        EXPECT_FALSE(StoredDword(kPosition, L"Main_Pos_X"));
        // With the button up the bubble no longer follows the cursor.
        SetCursorPos(300, 300);
        SendMessageW(talk, WM_MOUSEMOVE, 0, 0);
        EXPECT_EQ(WindowRectOf(talk).left, 470);
    });
}

TEST_F(FloatingWindows, TheCharacterMovesOnlySidewaysAlongTheBottomEdge) {
    const RECT area = WorkArea();
    StoreDword(kPosition, L"Main_Pos_Y", 50);  // away from the bottom edge: not used
    StartRun();
    RunMainWindow([area] {
        HWND main = AppState.mainHwnd;
        EXPECT_EQ(WindowRectOf(main).bottom, area.bottom) << "it stands on the bottom edge from the start";
        SendMessageW(main, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
        // Only the horizontal part counts: 300 - 30 = 270 for the left edge, while the height of
        // 100 is ignored.
        SetCursorPos(300, 100);
        SendMessageW(main, WM_MOUSEMOVE, MK_LBUTTON, 0);
        RECT rect = WindowRectOf(main);
        EXPECT_EQ(rect.left, 270);
        EXPECT_EQ(rect.bottom, area.bottom) << "a drag step keeps it on the bottom edge";
        SetCursorPos(300, 400);  // straight down: no movement
        SendMessageW(main, WM_MOUSEMOVE, MK_LBUTTON, 0);
        EXPECT_EQ(WindowRectOf(main).left, 270);
        EXPECT_EQ(WindowRectOf(main).bottom, area.bottom);
        SendMessageW(main, WM_LBUTTONUP, 0, 0);
        EXPECT_EQ(StoredDword(kPosition, L"Main_Pos_X"), 270u);
        // The top that is stored belongs to the bottom edge and replaces the 50 from before the
        // run.
        EXPECT_EQ(StoredDword(kPosition, L"Main_Pos_Y"), static_cast<DWORD>(area.bottom - kMainHeight));
    });
}

TEST_F(FloatingWindows, LosingTheMouseCaptureEndsTheDragAndStoresThePosition) {
    StartRun();
    RunMainWindow([] {
        HWND talk = AppState.talkHwnd;
        SendMessageW(talk, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        SetCursorPos(200, 200);
        SendMessageW(talk, WM_MOUSEMOVE, MK_LBUTTON, 0);
        // Losing the capture makes Windows send WM_CAPTURECHANGED, and no button release follows.
        // The drag has to end and store its position there: 200 - 5 = 195.
        ReleaseCapture();  // as when another program takes the mouse
        EXPECT_EQ(TalkWindow::Instance().dragging, 0);
        EXPECT_EQ(StoredDword(kPosition, L"Talk_Pos_X"), 195u);
        SetCursorPos(400, 400);
        // The message still says the button is down, so it is the dragging flag that keeps the
        // bubble in place.
        SendMessageW(talk, WM_MOUSEMOVE, MK_LBUTTON, 0);
        EXPECT_EQ(WindowRectOf(talk).left, 195);
    });
}

TEST_F(FloatingWindows, AReleaseWithoutAPressStoresTheCurrentPosition) {
    StartRun();
    RunMainWindow([] {
        const RECT rect = WindowRectOf(AppState.mainHwnd);
        // Storing does not depend on a drag having begun; the window's present rectangle is what
        // gets written.
        SendMessageW(AppState.mainHwnd, WM_LBUTTONUP, 0, 0);
        EXPECT_EQ(StoredDword(kPosition, L"Main_Pos_X"), static_cast<DWORD>(rect.left));
        EXPECT_EQ(StoredDword(kPosition, L"Main_Pos_Y"), static_cast<DWORD>(rect.top));
    });
}

// The text up to the first zero of the headword field.
std::u16string Shown() { return TalkWindow::Instance().currentWord.hanja; }

TEST_F(FloatingWindows, TheFirstWordShowsAtOnceAndEachTickShowsTheNext) {
    StartRun();
    RunMainWindow([] {
        EXPECT_EQ(Shown(), u"漢字0") << "a first run starts with the list's first entry";
        EXPECT_EQ(AppState.wordIndex, 0);
        // The tick is sent directly, so the word has changed by the time the call returns and the
        // test need not wait for the timer.
        SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
        EXPECT_EQ(Shown(), u"漢字1");
        SendMessageW(AppState.talkHwnd, WM_TIMER, 77, 0);  // any timer id counts
        EXPECT_EQ(Shown(), u"漢字2");
        EXPECT_EQ(AppState.wordIntervalMs, 5000);
    });
    // This can be checked only after RunMainWindow returns, since the index is written as the
    // window is destroyed.
    EXPECT_EQ(StoredDword(kOption, L"DicCount"), 2u) << "stored when the window goes";
}

// A stored DicCount names the word shown last: the run goes on after it, the
// first entry's 0 included.
TEST_F(FloatingWindows, AStoredIndexGoesOnAfterItsWord) {
    // A stored 0 differs from no value: without one the run starts at entry 0, while a stored 0
    // means entry 0 was shown and entry 1 is next.
    StoreDword(kOption, L"DicCount", 0);
    StartRun();
    RunMainWindow([] { EXPECT_EQ(Shown(), u"漢字1"); });
}

TEST_F(FloatingWindows, TheWordTimerKeepsTheWordsMoving) {
    // TimeSet 1 gives a period of 1000 ms. The first word has index 0, so an index above 1 takes
    // two real ticks, which leaves ample room in the limit of 10000.
    StoreDword(kOption, L"TimeSet", 1);
    StartRun();
    RunMainWindow([] {
        // The first word shows at once; the timer brings the second.
        EXPECT_TRUE(PumpUntil([] { return AppState.wordIndex > 1; }, 10000)) << AppState.wordIndex;
    });
}

TEST_F(FloatingWindows, AFirstRunThatEndsAfterItsFirstWordStoresIndexZero) {
    StartRun();
    // The empty body ends the run before a tick is sent. The 0 must still be written, or the next
    // run would show the first word again.
    RunMainWindow([] {});
    EXPECT_EQ(StoredDword(kOption, L"DicCount"), 0u);
}

TEST_F(FloatingWindows, WhenWindowsEndsTheSessionTheIndexIsStoredAtOnce) {
    StartRun();
    RunMainWindow([] {
        SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
        // A wParam of FALSE says that the session goes on after all.
        SendMessageW(AppState.mainHwnd, WM_ENDSESSION, FALSE, 0);
        EXPECT_FALSE(StoredDword(kOption, L"DicCount")) << "a cancelled shutdown stores nothing";
        // Windows may end the process once this message has been handled, so the value must be
        // there when the call returns and not first at the window's destruction.
        SendMessageW(AppState.mainHwnd, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF);
        EXPECT_EQ(StoredDword(kOption, L"DicCount"), 1u);
    });
}

TEST_F(FloatingWindows, HiddenWindowsStayHiddenWhenTheyPaint) {
    StoreDword(kOption, L"Show_Main", 0);
    StoreDword(kOption, L"Show_Talk", 0);
    StartRun();
    RunMainWindow([] {
        ASSERT_TRUE(IsWindow(AppState.talkHwnd)) << "the bubble is created all the same";
        EXPECT_FALSE(IsWindowVisible(AppState.mainHwnd));
        EXPECT_FALSE(IsWindowVisible(AppState.talkHwnd));
        // Each of the next three calls is a chance for a window to show itself by mistake: a word
        // change, a forced redraw and a paint.
        SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
        RedrawWindow(AppState.mainHwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        // Windows sends a hidden window no paint of its own accord, so the message is sent by
        // hand.
        SendMessageW(AppState.talkHwnd, WM_PAINT, 0, 0);
        EXPECT_FALSE(IsWindowVisible(AppState.mainHwnd));
        EXPECT_FALSE(IsWindowVisible(AppState.talkHwnd));
        EXPECT_EQ(AppState.wordIndex, 1) << "the cursor moves on while the bubble is hidden";
    });
}


// While it lives, the drawing calls that reach the bubble's own window (not a memory DC)
// are counted: the picture's copy and each row of text.
class BubbleWindowDrawing {
public:
    // The members put the counting functions in place, and the body then keeps the real ones for
    // them to call. No drawing may happen between the two steps. The pointers and counts are
    // static because the replacements are plain functions, so one object at a time can be in use.
    BubbleWindowDrawing()
        : blits_("gdi32.dll", "BitBlt", reinterpret_cast<void*>(CountBlit)),
          texts_("gdi32.dll", "ExtTextOutW", reinterpret_cast<void*>(CountText)) {
        realBlit_ = reinterpret_cast<decltype(&BitBlt)>(blits_.original());
        realText_ = reinterpret_cast<decltype(&ExtTextOutW)>(texts_.original());
        // The counts are shared by successive objects, so each one starts them from 0.
        blitCount_ = textCount_ = 0;
    }
    int blits() const { return blitCount_; }
    int texts() const { return textCount_; }

private:
    // WindowFromDC gives null for a memory DC. The test of talkHwnd keeps that null from matching
    // a bubble that does not exist yet.
    static bool OnTheBubble(HDC dc) { return AppState.talkHwnd && WindowFromDC(dc) == AppState.talkHwnd; }
    static BOOL WINAPI CountBlit(HDC dc, int x, int y, int cx, int cy, HDC source, int x1, int y1, DWORD rop) {
        blitCount_ += OnTheBubble(dc);
        // The call is passed on unchanged, so the window looks the same with the counter in place.
        return realBlit_(dc, x, y, cx, cy, source, x1, y1, rop);
    }
    static BOOL WINAPI CountText(HDC dc, int x, int y, UINT options, const RECT* clip, LPCWSTR text, UINT length,
                                 const INT* spacing) {
        textCount_ += OnTheBubble(dc);
        return realText_(dc, x, y, options, clip, text, length, spacing);
    }
    static inline decltype(&BitBlt) realBlit_ = nullptr;
    static inline decltype(&ExtTextOutW) realText_ = nullptr;
    static inline int blitCount_ = 0, textCount_ = 0;
    ImportHook blits_, texts_;
};

// The bubble's paint reaches its window in one copy, the rows of text with the picture:
// drawn there call by call, it would be seen half drawn whenever a paint is slow.
TEST_F(FloatingWindows, TheBubbleReachesTheScreenInOneCopyWithItsWords) {
    StartRun();
    RunMainWindow([] {
        // With no word to draw, finding no text calls below would prove nothing.
        ASSERT_NE(TalkWindow::Instance().currentWord.hanja[0], u'\0');
        for (const bool whole : {true, false}) {
            SCOPED_TRACE(whole ? "the whole bubble" : "a word change");
            BubbleWindowDrawing drawing;
            if (whole) {
                InvalidateRect(AppState.talkHwnd, nullptr, TRUE);
            } else {
                TalkWindow::Instance().Repaint();
            }
            // UpdateWindow has the paint done before it returns, so it falls within the life of
            // the counter.
            UpdateWindow(AppState.talkHwnd);
            EXPECT_EQ(drawing.blits(), 1);
            EXPECT_EQ(drawing.texts(), 0);
        }
    });
}

TEST_F(FloatingWindows, EachDifficultyDrawsItsFields) {
    StartRun();
    RunMainWindow([] {
        TalkWindow& talk = TalkWindow::Instance();
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        // The bitmap is made from the screen's DC: a new memory DC holds a monochrome one, and a
        // bitmap compatible with that would have no colours.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, kTalkWidth, kTalkHeight);
        HGDIOBJ old = SelectObject(memory, bitmap);
        struct Case { std::int32_t level; bool reading; bool meaning; };
        // Level 3 is none of the three named levels and is drawn like Medium. It comes after Easy,
        // so it also shows that a new drawing covers the meaning row left by the one before.
        const Case cases[] = {{Hard, false, false}, {Medium, true, false}, {Easy, true, true}, {3, true, false}};
        for (const Case& c : cases) {
            AppState.difficulty = c.level;
            talk.DrawContent(memory);
            EXPECT_GT(DarkPixels(memory, 58, 104), 0) << "headword at level " << c.level;
            EXPECT_EQ(DarkPixels(memory, 30, 50) > 0, c.reading) << "reading at level " << c.level;
            EXPECT_EQ(DarkPixels(memory, 110, 130) > 0, c.meaning) << "meaning at level " << c.level;
        }
        // An empty field draws nothing.
        talk.currentWord = WordEntry{};
        AppState.difficulty = Easy;
        talk.DrawContent(memory);
        EXPECT_EQ(DarkPixels(memory, 30, 130), 0);
        // The bitmap is taken out of the DC before it is deleted, since GDI keeps hold of a
        // selected one.
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    });
}

BOOL CALLBACK CountBubble(HWND hwnd, LPARAM count) {
    // A bubble is recognised by its dialog procedure and not by AppState.talkHwnd, so one that has
    // not been recorded there, or a second one, is counted too.
    if (GetWindowLongPtrW(hwnd, DWLP_DLGPROC) == reinterpret_cast<LONG_PTR>(TalkDialogProc)) {
        ++*reinterpret_cast<int*>(count);
    }
    // TRUE keeps the enumeration going, so that a second bubble is found.
    return TRUE;
}

// The bubbles that exist on this thread, placed or not.
int BubbleCount() {
    int count = 0;
    EnumThreadWindows(GetCurrentThreadId(), CountBubble, reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST_F(FloatingWindows, AMissingBubblePictureIsReportedOnceAndTheRunEnds) {
    RemoveFile(L"Talk.png");
    // A one-second interval and a message that waits several seconds: nothing may
    // move while it waits, however long that is.
    StoreDword(kOption, L"TimeSet", 1);
    StartRun();
    std::vector<int> bubblesWhileWaiting;
    std::vector<std::int32_t> indexWhileWaiting;
    // The wait of 3500 is longer than three of the one-second periods, so a timer already running
    // would have moved the index by the time the callback looks.
    MessageBoxWatcher boxes(3500, [&] {
        bubblesWhileWaiting.push_back(BubbleCount());
        indexWhileWaiting.push_back(AppState.wordIndex);
    });
    bool bodyRan = false;
    // The run may end before its body starts, so the body is marked optional and bodyRan records
    // whether it did.
    RunMainWindow([&] { bodyRan = true; }, 15000, BodyRun::Optional);
    // The boxes are read by index below, so the count has to hold first.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    // Only the beginning of the message is fixed; what follows the file name is left open.
    EXPECT_TRUE(boxes.boxes()[0].text.starts_with(L"이미지 파일을 읽을 수 없습니다.\n파일: Talk.png\n"));
    EXPECT_EQ(boxes.boxes()[0].caption, L"에러");
    EXPECT_EQ(boxes.boxes()[0].owner, AppState.mainHwnd);
    EXPECT_EQ(bubblesWhileWaiting, std::vector<int>{1}) << "the character's paints while the message waits";
    // The cursor waits at 4, and the first word taken brings it round to 0, the value stored at
    // the end.
    EXPECT_EQ(indexWhileWaiting, std::vector<std::int32_t>{4})
        << "no word is taken before the bubble is placed: the cursor stands before the first";
    EXPECT_FALSE(bodyRan) << "the quit request ended the run first";
    EXPECT_EQ(StoredDword(kOption, L"DicCount"), 0u) << "the bubble was placed and took its first word, once";
}

struct StoredInterval {
    const char* name;
    std::optional<std::int32_t> stored;  // TimeSet before the run; nothing: no value
    std::int32_t ms;                     // the word timer's period
};

void PrintTo(const StoredInterval& c, std::ostream* out) { *out << c.name; }

class StoredIntervals : public ProgramTest, public ::testing::WithParamInterface<StoredInterval> {};

TEST_P(StoredIntervals, GiveTheRunningWordTimerItsPeriod) {
    const StoredInterval& c = GetParam();
    if (c.stored) StoreDword(kOption, L"TimeSet", static_cast<DWORD>(*c.stored));
    StartRun();
    // The recorder has to exist before RunMainWindow, because the word timer is set before the
    // body runs.
    SetTimerRecorder timers;
    RunMainWindow([&] {
        EXPECT_EQ(AppState.wordIntervalMs, c.ms);
        EXPECT_EQ(timers.LastWindowTimer(WORD_TIMER_ID), static_cast<UINT>(c.ms));
    });
    // The stored value is compared in its unsigned form, where -1 is 4294967295. For the case
    // without a value, the result must still be missing and not a default written back.
    const std::optional<std::uint32_t> unchanged =
        c.stored ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*c.stored)) : std::nullopt;
    EXPECT_EQ(StoredDword(kOption, L"TimeSet"), unchanged) << "a run that does not use the dialog stores nothing";
}

// Seconds become milliseconds within limits: 0 is raised to one second, while -1 gives the same
// 5000 as no value. 2147483 is the last number of seconds whose milliseconds fit a signed 32-bit
// integer (at most 2147483647), so 3000000 is held to 2147483000.
INSTANTIATE_TEST_SUITE_P(
    Table, StoredIntervals,
    ::testing::Values(StoredInterval{"None", std::nullopt, 5000}, StoredInterval{"Zero", 0, 1000},
                      StoredInterval{"MinusOne", -1, 5000}, StoredInterval{"One", 1, 1000},
                      StoredInterval{"Five", 5, 5000}, StoredInterval{"Largest", 2147483, 2147483000},
                      StoredInterval{"PastTheLargest", 3000000, 2147483000}),
    [](const ::testing::TestParamInfo<StoredInterval>& info) { return std::string(info.param.name); });

// Counts the word timer's ticks that the running loops take from the queue.
int g_wordTicks = 0;
LRESULT CALLBACK CountWordTicks(int code, WPARAM removal, LPARAM lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    // A message can be looked at before it is removed, and the hook runs for both. Counting
    // removals alone counts each tick once.
    if (code == HC_ACTION && removal == PM_REMOVE && msg->message == WM_TIMER && msg->wParam == WORD_TIMER_ID &&
        msg->hwnd && msg->hwnd == AppState.talkHwnd) {
        ++g_wordTicks;
    }
    return CallNextHookEx(nullptr, code, removal, lParam);
}

TEST_F(FloatingWindows, AStoredZeroChangesTheWordOnceASecondNotContinuously) {
    StoreDword(kOption, L"TimeSet", 0);
    StartRun();
    SetTimerRecorder timers;
    RunMainWindow([&] {
        // The period decides it, not how many ticks a loaded machine happens to deliver:
        // a period of 0 would run at the system's shortest, some hundred ticks a second.
        EXPECT_EQ(timers.LastWindowTimer(WORD_TIMER_ID), 1000u);
        // That timer is the one running, and each of its ticks shows one word more.
        const std::int32_t before = AppState.wordIndex;
        // The index, the count and the hook are set one after another with no messages handled in
        // between, so both numbers start from the same moment.
        g_wordTicks = 0;
        HHOOK hook = SetWindowsHookExW(WH_GETMESSAGE, CountWordTicks, nullptr, GetCurrentThreadId());
        EXPECT_TRUE(PumpUntil([] { return g_wordTicks >= 2; }, 10000));
        UnhookWindowsHookEx(hook);
        // The hook counts a tick as it leaves the queue and the index moves when the bubble
        // handles it. Equal numbers mean one word for each tick.
        EXPECT_EQ(AppState.wordIndex - before, g_wordTicks);
    });
}

// Asks the shell to change the icon's tip, which fails if it has no icon for this window and id.
// The tip is the text the icon already has, so asking changes nothing.
bool TrayIconExists(HWND owner) {
    NOTIFYICONDATAW data{};
    data.cbSize = NOTIFYICONDATAW_V1_SIZE;
    data.hWnd = owner;
    data.uID = 0;
    data.uFlags = NIF_TIP;
    wcscpy(data.szTip, L"Orvela...");
    return Shell_NotifyIconW(NIM_MODIFY, &data) != FALSE;
}

TEST_F(FloatingWindows, TheTrayIconComesBackWhenTheTaskbarIsRecreated) {
    StartRun();
    RunMainWindow([] {
        HWND main = AppState.mainHwnd;
        // The recorder starts after the program's first icon was added, so an NIM_ADD found in it
        // below is the one made in answer to the message.
        const TrayIconRecorder tray;
        ASSERT_TRUE(TrayIconExists(main));
        NOTIFYICONDATAW data{};
        data.cbSize = NOTIFYICONDATAW_V1_SIZE;
        data.hWnd = main;
        Shell_NotifyIconW(NIM_DELETE, &data);  // what a crashed taskbar leaves
        ASSERT_FALSE(TrayIconExists(main));
        // Registering the same name gives the same message number in each program, so this is the
        // number the shell uses when it announces a new taskbar.
        SendMessageW(main, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
        EXPECT_TRUE(TrayIconExists(main));
        // Added again whole, not from what the calls before it left in a record.
        const auto added = std::find_if(tray.calls().begin(), tray.calls().end(),
                                        [](const TrayIconRecorder::Call& call) { return call.message == NIM_ADD; });
        ASSERT_NE(added, tray.calls().end());
        EXPECT_EQ(added->flags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
        EXPECT_EQ(added->callbackMessage, WM_TRAY_NOTIFY);
        EXPECT_NE(added->icon, nullptr);
        EXPECT_EQ(added->tip, L"Orvela...");
        EXPECT_TRUE(added->result);
    });
}

// While it lives, the number of calls the shell had had from the program (by `tray`) when
// the bubble first painted is noted: that paint sent to it (as the character's first paint
// does) or taken from the queue, whichever comes first.
class FirstBubblePaint {
public:
    // The static members are set before the hooks go in, since the hook functions use them from
    // their first call on.
    explicit FirstBubblePaint(const TrayIconRecorder& tray) {
        tray_ = &tray;
        trayCalls_.reset();
        sent_ = SetWindowsHookExW(WH_CALLWNDPROCRET, AfterSent, nullptr, GetCurrentThreadId());
        queued_ = SetWindowsHookExW(WH_GETMESSAGE, WhenTaken, nullptr, GetCurrentThreadId());
    }
    ~FirstBubblePaint() {
        // The hooks go first; after that nothing can reach for the recorder through the cleared
        // pointer.
        UnhookWindowsHookEx(sent_);
        UnhookWindowsHookEx(queued_);
        tray_ = nullptr;
    }
    // A copy would remove the same two hooks a second time.
    FirstBubblePaint(const FirstBubblePaint&) = delete;
    FirstBubblePaint& operator=(const FirstBubblePaint&) = delete;

    // Nothing when the bubble never painted.
    std::optional<std::size_t> trayCalls() const { return trayCalls_; }

private:
    static void Note(HWND hwnd, UINT message) {
        // The first paint alone sets the count. A paint that was sent and one taken from the queue
        // both come through here, so whichever arrives first wins.
        if (message == WM_PAINT && hwnd && hwnd == AppState.talkHwnd && !trayCalls_) trayCalls_ = tray_->calls().size();
    }
    // Runs after the bubble has handled the message, so calls to the shell made during that paint
    // are included in the count.
    static LRESULT CALLBACK AfterSent(int code, WPARAM sent, LPARAM lParam) {
        const CWPRETSTRUCT& call = *reinterpret_cast<const CWPRETSTRUCT*>(lParam);
        if (code == HC_ACTION) Note(call.hwnd, call.message);
        return CallNextHookEx(nullptr, code, sent, lParam);
    }
    // Runs as the message is taken, before it is handled, so calls to the shell made during that
    // paint are not yet in the count.
    static LRESULT CALLBACK WhenTaken(int code, WPARAM removal, LPARAM lParam) {
        const MSG& msg = *reinterpret_cast<const MSG*>(lParam);
        if (code == HC_ACTION && removal == PM_REMOVE) Note(msg.hwnd, msg.message);
        return CallNextHookEx(nullptr, code, removal, lParam);
    }

    static inline const TrayIconRecorder* tray_ = nullptr;
    static inline std::optional<std::size_t> trayCalls_;
    HHOOK sent_ = nullptr, queued_ = nullptr;
};

TEST_F(FloatingWindows, TheTrayIconIsAddedOnceAfterTheFirstWordIsDrawn) {
    StartRun();
    TrayIconRecorder tray;
    // Declared after the recorder it refers to, and so destroyed before it.
    FirstBubblePaint firstPaint(tray);
    bool shown = false;
    RunMainWindow([&] {
        shown = TrayIconExists(AppState.mainHwnd);
        // Later paints of the character (a drag repaints it at every step) add nothing.
        for (int i = 0; i < 3; ++i) {
            // The character is repainted by force, in case its paint is what adds the icon.
            InvalidateRect(AppState.mainHwnd, nullptr, FALSE);
            UpdateWindow(AppState.mainHwnd);
        }
    });
    ASSERT_TRUE(firstPaint.trayCalls().has_value()) << "the bubble never painted";
    // 0 means that the shell had not been called at all when the bubble first painted.
    EXPECT_EQ(*firstPaint.trayCalls(), 0u) << "the shell was asked before the first word was drawn";
    EXPECT_TRUE(shown) << "the icon is in the tray once the words run";
    int added = 0;
    for (const TrayIconRecorder::Call& call : tray.calls()) added += call.message == NIM_ADD;
    EXPECT_EQ(added, 1);
}

TEST_F(FloatingWindows, ExitRemovesTheTrayIcon) {
    StartRun();
    TrayIconRecorder tray;
    HWND main = nullptr;
    // The handle is kept for the comparisons below, which are made after the run has ended.
    RunMainWindow([&] { main = AppState.mainHwnd; });
    const std::vector<TrayIconRecorder::Call>& calls = tray.calls();
    // With at least two calls, the first and the last are different ones.
    ASSERT_GE(calls.size(), 2u);
    const TrayIconRecorder::Call& added = calls.front();
    EXPECT_EQ(added.message, static_cast<DWORD>(NIM_ADD));
    EXPECT_EQ(added.size, static_cast<DWORD>(NOTIFYICONDATAW_V1_SIZE)) << "the layout every shell understands";
    EXPECT_EQ(added.hwnd, main);
    EXPECT_EQ(added.flags, static_cast<UINT>(NIF_MESSAGE | NIF_ICON | NIF_TIP));
    EXPECT_EQ(added.callbackMessage, WM_TRAY_NOTIFY);
    EXPECT_NE(added.icon, nullptr);
    EXPECT_EQ(added.tip, L"Orvela...");
    EXPECT_TRUE(added.result);
    // The last word of the run to the shell: the same icon, by its window and id, taken away.
    const TrayIconRecorder::Call& removed = calls.back();
    EXPECT_EQ(removed.message, static_cast<DWORD>(NIM_DELETE));
    EXPECT_EQ(removed.hwnd, main);
    // The shell knows an icon by its window and id together, so both must match those it was added
    // with.
    EXPECT_EQ(removed.id, added.id);
    EXPECT_EQ(removed.size, added.size);
    EXPECT_TRUE(removed.result) << "the shell knew the icon it was asked to remove";
}

}  // namespace
