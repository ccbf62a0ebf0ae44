#include "state/AppState.h"
#include "tests/support/WinTestSupport.h"
#include "windows/MainWindow.h"
#include "windows/Placement.h"
#include "windows/TalkWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

using Placement = ProgramTest;

// Puts the cursor at `to` and returns once Windows has reported it there for a
// while: Wine answers from its own record of the last move for a moment and then
// asks the X server, which may not have seen that move yet.
void MoveCursor(POINT to) {
    SetCursorPos(to.x, to.y);
    int steady = 0;
    for (int polls = 0; polls < 500 && steady < 15; ++polls) {
        Sleep(20);
        POINT at{};
        GetCursorPos(&at);
        if (at.x == to.x && at.y == to.y) {
            ++steady;
        } else {
            steady = 0;
            SetCursorPos(to.x, to.y);
        }
    }
    if (steady < 15) ADD_FAILURE() << "the cursor never stayed at " << to.x << ", " << to.y;
}

// Presses, moves and releases the left button on a window as a drag does, with the
// press point 30, 40 inside it; the window's top-left corner ends at `to`.
void Drag(HWND window, POINT to) {
    SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
    MoveCursor({to.x + 30, to.y + 40});
    SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, 0);
    SendMessageW(window, WM_LBUTTONUP, 0, MAKELPARAM(30, 40));
}

void ExpectBesideTheCharacter(const char* when) {
    const RECT main = WindowRectOf(AppState.mainHwnd), talk = WindowRectOf(AppState.talkHwnd);
    EXPECT_EQ(talk.right, main.left) << when << ": the bubble's right edge on the character's left edge";
    EXPECT_EQ(talk.top, main.top) << when << ": their tops level";
}

// A press that wanders no further than the system's drag distance is a click, on
// either window: nothing moves and the bubble is not placed. One pixel further it is a
// drag, and the window follows with the press point under the cursor.
TEST_F(Placement, APressIsAClickUntilThePointerGoesBeyondTheDragDistance) {
    StartRun();
    RunMainWindow([] {
        const int dragX = GetSystemMetrics(SM_CXDRAG), dragY = GetSystemMetrics(SM_CYDRAG);
        struct Step { HWND window; int dx, dy; bool drag; };
        const Step steps[] = {
            {AppState.talkHwnd, dragX, dragY, false}, {AppState.mainHwnd, dragX, 0, false},
            {AppState.mainHwnd, dragX + 1, 0, true}, {AppState.talkHwnd, 0, dragY + 1, true},
        };
        for (const Step& step : steps) {
            const RECT before = WindowRectOf(step.window);
            const LPARAM at = MAKELPARAM(30 + step.dx, 40 + step.dy);
            SendMessageW(step.window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
            MoveCursor({before.left + 30 + step.dx, before.top + 40 + step.dy});
            SendMessageW(step.window, WM_MOUSEMOVE, MK_LBUTTON, at);
            SendMessageW(step.window, WM_LBUTTONUP, 0, at);
            const RECT after = WindowRectOf(step.window);
            const int index = static_cast<int>(&step - steps);
            EXPECT_EQ(after.left - before.left, step.drag ? step.dx : 0) << "step " << index;
            EXPECT_EQ(after.top - before.top, step.drag && step.window == AppState.talkHwnd ? step.dy : 0)
                << "step " << index;
            if (index == 2) {
                ExpectBesideTheCharacter("after the clicks and the character's drag");
                EXPECT_EQ(StoredDword(kPosition, L"Talk_Placed"), 0u) << "a click places nothing";
            }
        }
        EXPECT_EQ(StoredDword(kPosition, L"Talk_Placed"), 1u) << "the bubble's own drag places it";
    });
}

TEST_F(Placement, TheBubbleGoesAlongWithADraggedCharacterUntilTheUserMovesTheBubbleItself) {
    StartRun();
    RunMainWindow([] {
        const RECT area = WorkArea();
        HWND main = AppState.mainHwnd, talk = AppState.talkHwnd;
        // Every step of the character's drag takes the bubble along.
        SendMessageW(main, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
        MoveCursor({700, area.bottom - 100});
        SendMessageW(main, WM_MOUSEMOVE, MK_LBUTTON, 0);
        ExpectBesideTheCharacter("during the drag");
        MoveCursor({630, area.bottom - 300});
        SendMessageW(main, WM_MOUSEMOVE, MK_LBUTTON, 0);
        ExpectBesideTheCharacter("at the next step");
        SendMessageW(main, WM_LBUTTONUP, 0, 0);
        const RECT afterDrag = WindowRectOf(talk);
        EXPECT_EQ(StoredDword(kPosition, L"Talk_Pos_X"), static_cast<DWORD>(afterDrag.left))
            << "stored where it now stands";
        EXPECT_EQ(StoredDword(kPosition, L"Talk_Pos_Y"), static_cast<DWORD>(afterDrag.top));
        EXPECT_EQ(StoredDword(kPosition, L"Talk_Placed"), 0u);

        // A click on the bubble puts it nowhere: it still goes along.
        SendMessageW(talk, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
        SendMessageW(talk, WM_LBUTTONUP, 0, MAKELPARAM(30, 40));
        EXPECT_EQ(StoredDword(kPosition, L"Talk_Placed"), 0u) << "after a click";
        Drag(main, {500, area.bottom - kMainHeight});
        ExpectBesideTheCharacter("after a click on the bubble");

        // Once the user has put the bubble somewhere, it stays there.
        Drag(talk, {200, 150});
        EXPECT_EQ(StoredDword(kPosition, L"Talk_Placed"), 1u);
        EXPECT_EQ(StoredDword(kPosition, L"Talk_Pos_X"), 200u);
        EXPECT_EQ(StoredDword(kPosition, L"Talk_Pos_Y"), 150u);
        Drag(main, {800, area.bottom - kMainHeight});
        EXPECT_EQ(WindowRectOf(main).left, 800);
        EXPECT_EQ(WindowRectOf(talk).left, 200);
        EXPECT_EQ(WindowRectOf(talk).top, 150);
        EXPECT_EQ(StoredDword(kPosition, L"Talk_Pos_X"), 200u) << "the character's drag leaves it alone";
        EXPECT_EQ(StoredDword(kPosition, L"Talk_Placed"), 1u);
    });
}

// What an earlier run stored about the bubble, and where this start puts it.
enum class StoredBubble { Nothing, EarlierDefault, Elsewhere };

struct StoredPlaces {
    const char* name;
    StoredBubble bubble;
    std::optional<DWORD> placedMark;  // Talk_Placed; nothing for an earlier version's values
    bool beside;                      // the bubble beside the character, else at its stored place
};

void PrintTo(const StoredPlaces& c, std::ostream* out) { *out << c.name; }

class AtTheNextStart : public ProgramTest, public ::testing::WithParamInterface<StoredPlaces> {};

TEST_P(AtTheNextStart, TheBubbleIsBesideTheCharacterUnlessTheUserPutItElsewhere) {
    const StoredPlaces& c = GetParam();
    const RECT area = WorkArea();
    // The character dragged to the middle in the earlier run.
    const LONG mainX = (area.left + area.right) / 2;
    StoreDword(kPosition, L"Main_Pos_X", static_cast<DWORD>(mainX));
    StoreDword(kPosition, L"Main_Pos_Y", static_cast<DWORD>(area.bottom - kMainHeight));
    POINT stored{};
    if (c.bubble == StoredBubble::EarlierDefault) {
        // Where versions without the mark put the bubble by themselves, and stored it
        // at a click on it: beside the character's corner.
        stored = {area.right - kMainWidth - kTalkWidth, area.bottom - kMainHeight};
    } else if (c.bubble == StoredBubble::Elsewhere) {
        stored = {area.left + 100, area.top + 120};
    }
    if (c.bubble != StoredBubble::Nothing) {
        StoreDword(kPosition, L"Talk_Pos_X", static_cast<DWORD>(stored.x));
        StoreDword(kPosition, L"Talk_Pos_Y", static_cast<DWORD>(stored.y));
    }
    if (c.placedMark) StoreDword(kPosition, L"Talk_Placed", *c.placedMark);
    StartRun();
    RunMainWindow([&] {
        EXPECT_EQ(WindowRectOf(AppState.mainHwnd).left, mainX);
        if (c.beside) {
            ExpectBesideTheCharacter("at start");
        } else {
            const RECT talk = WindowRectOf(AppState.talkHwnd);
            EXPECT_EQ(talk.left, stored.x);
            EXPECT_EQ(talk.top, stored.y);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(
    Table, AtTheNextStart,
    ::testing::Values(StoredPlaces{"NothingStored", StoredBubble::Nothing, std::nullopt, true},
                      StoredPlaces{"AnEarlierVersionsDefaultPlace", StoredBubble::EarlierDefault, std::nullopt, true},
                      StoredPlaces{"AnEarlierVersionsUserPlace", StoredBubble::Elsewhere, std::nullopt, false},
                      StoredPlaces{"MarkedAsGoingAlong", StoredBubble::Elsewhere, 0u, true},
                      StoredPlaces{"MarkedAsPutThere", StoredBubble::EarlierDefault, 1u, false},
                      StoredPlaces{"MarkedAsPutThereByAnyNonzero", StoredBubble::Elsewhere, 7u, false}),
    [](const ::testing::TestParamInfo<StoredPlaces>& info) { return std::string(info.param.name); });

struct StoredTop {
    const char* name;
    LONG x;       // Main_Pos_X, from the work area's left edge
    LONG y;       // Main_Pos_Y, from the work area's top edge or, with fromBottom, its bottom edge
    bool fromBottom;
};

void PrintTo(const StoredTop& c, std::ostream* out) { *out << c.name; }

class StoredCharacterTops : public ProgramTest, public ::testing::WithParamInterface<StoredTop> {};

TEST_P(StoredCharacterTops, LeaveTheCharacterOnTheBottomEdgeAtItsStoredX) {
    const StoredTop& c = GetParam();
    const RECT area = WorkArea();
    StoreDword(kPosition, L"Main_Pos_X", static_cast<DWORD>(area.left + c.x));
    StoreDword(kPosition, L"Main_Pos_Y", static_cast<DWORD>(c.fromBottom ? area.bottom + c.y : area.top + c.y));
    StartRun();
    RunMainWindow([&] {
        const RECT main = WindowRectOf(AppState.mainHwnd);
        EXPECT_EQ(main.left, area.left + c.x);
        EXPECT_EQ(main.bottom, area.bottom);
        // Beside it, or at the left edge over it when there is no room at its left.
        const RECT talk = WindowRectOf(AppState.talkHwnd);
        EXPECT_EQ(talk.right, std::max(main.left, area.left + kTalkWidth));
        EXPECT_EQ(talk.top, main.top);
    });
    EXPECT_EQ(StoredDword(kPosition, L"Main_Pos_X"), static_cast<DWORD>(area.left + c.x)) << "nothing was stored";
}

INSTANTIATE_TEST_SUITE_P(
    Table, StoredCharacterTops,
    ::testing::Values(StoredTop{"AtTheOrigin", 0, 0, false},
                      StoredTop{"FromAScreen120PixelsShorter", 600, -120 - kMainHeight, true},
                      StoredTop{"BelowTheBottomEdge", 600, 40, true},
                      StoredTop{"AboveTheTopEdge", 600, -500, false}),
    [](const ::testing::TestParamInfo<StoredTop>& info) { return std::string(info.param.name); });

struct CharacterSize {
    const char* name;
    int width, height;
};

void PrintTo(const CharacterSize& c, std::ostream* out) { *out << c.name; }

class CharacterPictures : public ProgramTest, public ::testing::WithParamInterface<CharacterSize> {};

TEST_P(CharacterPictures, GiveBothWindowsDefaultPlacesWhollyOnTheWorkArea) {
    const CharacterSize& c = GetParam();
    WritePicture(L"BackPic.png", c.width, c.height);
    StartRun();
    RunMainWindow([&] {
        const RECT area = WorkArea();
        const RECT main = WindowRectOf(AppState.mainHwnd), talk = WindowRectOf(AppState.talkHwnd);
        EXPECT_EQ(main.right, area.right);
        EXPECT_EQ(main.bottom, area.bottom);
        EXPECT_EQ(talk.right, main.left) << "beside the character";
        EXPECT_TRUE(talk.left >= area.left && talk.top >= area.top && talk.right <= area.right &&
                    talk.bottom <= area.bottom)
            << "the bubble at " << Describe(talk) << " on a work area of " << Describe(area);
        EXPECT_EQ(talk.top, c.height < kTalkHeight ? area.bottom - kTalkHeight : main.top);
    });
}

INSTANTIATE_TEST_SUITE_P(Table, CharacterPictures,
                         ::testing::Values(CharacterSize{"TallerThanTheBubble", kMainWidth, kMainHeight},
                                           CharacterSize{"ShorterThanTheBubble", 96, 100},
                                           CharacterSize{"OnePixel", 1, 1}),
                         [](const ::testing::TestParamInfo<CharacterSize>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(Placement, AStoredPositionWithOnlyACornerOnScreenComesBackToTheDefault) {
    const RECT area = WorkArea();
    // What a 1280 x 800 screen showed of a character stored at 1270, 790: nothing to grab.
    StoreDword(kPosition, L"Main_Pos_X", static_cast<DWORD>(area.right - 10));
    StoreDword(kPosition, L"Main_Pos_Y", static_cast<DWORD>(area.bottom - 10));
    StoreDword(kPosition, L"Talk_Pos_X", static_cast<DWORD>(area.right - 40));
    StoreDword(kPosition, L"Talk_Pos_Y", 100);
    StartRun();
    RunMainWindow([area] {
        const RECT main = WindowRectOf(AppState.mainHwnd);
        EXPECT_EQ(main.right, area.right);
        EXPECT_EQ(main.bottom, area.bottom);
        const RECT talk = WindowRectOf(AppState.talkHwnd);
        EXPECT_EQ(talk.right, main.left);
        EXPECT_EQ(talk.top, main.top);
    });
    // Nothing was stored: the user did not move anything.
    EXPECT_EQ(StoredDword(kPosition, L"Main_Pos_X"), static_cast<DWORD>(area.right - 10));
    EXPECT_EQ(StoredDword(kPosition, L"Talk_Pos_X"), static_cast<DWORD>(area.right - 40));
}

// A character larger than the screen is drawn smaller, to fit it: the window
// stands wholly on the work area, in its corner, and the bubble beside it is on
// screen too, so its words can be read.
TEST_F(Placement, PicturesLargerThanTheScreenAreDrawnSmallerToFitIt) {
    const RECT area = WorkArea();
    WritePicture(L"BackPic.png", area.right - area.left + 120, area.bottom - area.top + 100);
    StartRun();
    RunMainWindow([area] {
        const auto inside = [&area](const RECT& rect) {
            return rect.left >= area.left && rect.top >= area.top && rect.right <= area.right &&
                   rect.bottom <= area.bottom;
        };
        const RECT main = WindowRectOf(AppState.mainHwnd);
        EXPECT_TRUE(inside(main)) << main.left << "," << main.top << " " << main.right << "," << main.bottom;
        EXPECT_EQ(main.right, area.right) << "in its corner";
        EXPECT_EQ(main.bottom, area.bottom);
        const RECT talk = WindowRectOf(AppState.talkHwnd);
        EXPECT_TRUE(inside(talk)) << talk.left << "," << talk.top << " " << talk.right << "," << talk.bottom;
        EXPECT_EQ(talk.right - talk.left, kTalkWidth) << "the bubble's own picture keeps its size";
    });
}

// The work area as the test prefix had it, put back whatever the case does.
class WorkAreaChange : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        original_ = WorkArea();
    }
    void TearDown() override {
        SystemParametersInfoW(SPI_SETWORKAREA, 0, &original_, 0);
        ProgramTest::TearDown();
    }
    static void SetWorkArea(RECT area) { ASSERT_TRUE(SystemParametersInfoW(SPI_SETWORKAREA, 0, &area, 0)); }

    RECT original_{};
};

TEST_F(WorkAreaChange, TheCharacterFollowsTheBottomEdgeAndNothingIsStored) {
    StartRun();
    RunMainWindow([this] {
        const RECT before = WindowRectOf(AppState.mainHwnd);
        ASSERT_EQ(before.bottom, original_.bottom);
        // A taskbar made 100 px taller.
        RECT taller = original_;
        taller.bottom -= 100;
        SetWorkArea(taller);
        SendMessageW(AppState.mainHwnd, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
        const RECT main = WindowRectOf(AppState.mainHwnd);
        EXPECT_EQ(main.bottom, taller.bottom) << "the character stands on the new bottom edge";
        EXPECT_EQ(main.left, before.left) << "and moves only up";
        RECT talk = WindowRectOf(AppState.talkHwnd);
        EXPECT_EQ(talk.right, main.left) << "a bubble in its default place stays beside the character";
        EXPECT_EQ(talk.top, main.top);
        // Another setting changing moves nothing.
        SetWorkArea(original_);
        SendMessageW(AppState.mainHwnd, WM_SETTINGCHANGE, SPI_SETDESKWALLPAPER, 0);
        EXPECT_EQ(WindowRectOf(AppState.mainHwnd).bottom, taller.bottom);
        // The taskbar back as it was; a bubble the user put elsewhere stays there.
        MoveWindow(AppState.talkHwnd, 100, 120, kTalkWidth, kTalkHeight, FALSE);
        TalkWindow::Instance().placed = 1;  // as the end of a drag of the bubble leaves it
        SendMessageW(AppState.mainHwnd, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
        EXPECT_EQ(WindowRectOf(AppState.mainHwnd).bottom, original_.bottom);
        talk = WindowRectOf(AppState.talkHwnd);
        EXPECT_EQ(talk.left, 100);
        EXPECT_EQ(talk.top, 120);
        // The drag that follows keeps to the new edge.
        SetWorkArea(taller);
        SendMessageW(AppState.mainHwnd, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
        SendMessageW(AppState.mainHwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(30, 40));
        SetCursorPos(300, 100);
        SendMessageW(AppState.mainHwnd, WM_MOUSEMOVE, MK_LBUTTON, 0);
        EXPECT_EQ(WindowRectOf(AppState.mainHwnd).bottom, taller.bottom);
        EXPECT_FALSE(StoredDword(kPosition, L"Main_Pos_X")) << "moves made for the user are not stored";
        EXPECT_FALSE(StoredDword(kPosition, L"Talk_Pos_X"));
        SendMessageW(AppState.mainHwnd, WM_LBUTTONUP, 0, 0);
        EXPECT_EQ(StoredDword(kPosition, L"Main_Pos_Y"), static_cast<DWORD>(taller.bottom - kMainHeight));
    });
}

TEST_F(WorkAreaChange, ATaskbarMovedToTheRightTakesTheCornerWithIt) {
    StoreDword(kPosition, L"Talk_Pos_X", 200);  // the bubble where the user put it
    StoreDword(kPosition, L"Talk_Pos_Y", 150);
    StartRun();
    RunMainWindow([this] {
        RECT narrower = original_;
        narrower.right -= 60;
        SetWorkArea(narrower);
        SendMessageW(AppState.mainHwnd, WM_SETTINGCHANGE, SPI_SETWORKAREA, 0);
        const RECT main = WindowRectOf(AppState.mainHwnd);
        EXPECT_EQ(main.right, narrower.right) << "the character keeps to the corner";
        EXPECT_EQ(main.bottom, narrower.bottom);
        const RECT talk = WindowRectOf(AppState.talkHwnd);
        EXPECT_EQ(talk.left, 200);
        EXPECT_EQ(talk.top, 150);
    });
}

TEST_F(WorkAreaChange, ALowerResolutionBringsBothWindowsBackWithinReach) {
    // Both where the user put them, at the right of the screen.
    StoreDword(kPosition, L"Main_Pos_X", static_cast<DWORD>(original_.right - 280));
    StoreDword(kPosition, L"Talk_Pos_X", static_cast<DWORD>(original_.right - 380));
    StoreDword(kPosition, L"Talk_Pos_Y", 300);
    StartRun();
    RunMainWindow([this] {
        // The screen becomes 800 x 600: neither window has a useful part left on it.
        ASSERT_EQ(WindowRectOf(AppState.talkHwnd).left, original_.right - 380);
        const RECT smaller{original_.left, original_.top, original_.left + 800, original_.top + 600};
        SetWorkArea(smaller);
        SendMessageW(AppState.mainHwnd, WM_DISPLAYCHANGE, 24, MAKELPARAM(800, 600));
        const RECT main = WindowRectOf(AppState.mainHwnd);
        EXPECT_EQ(main.right, smaller.right) << Describe(main);
        EXPECT_EQ(main.bottom, smaller.bottom) << Describe(main);
        const RECT talk = WindowRectOf(AppState.talkHwnd);
        EXPECT_EQ(talk.right, main.left) << Describe(talk);
        EXPECT_EQ(talk.top, main.top) << Describe(talk);
        EXPECT_EQ(StoredDword(kPosition, L"Main_Pos_X"), static_cast<DWORD>(original_.right - 280))
            << "the user's places are kept for a larger screen";
        EXPECT_EQ(StoredDword(kPosition, L"Talk_Pos_X"), static_cast<DWORD>(original_.right - 380));
        EXPECT_EQ(StoredDword(kPosition, L"Talk_Pos_Y"), 300u);
    });
}

}  // namespace
