#include "state/AppState.h"
#include "tests/support/WinTestSupport.h"
#include "windows/MainWindow.h"
#include "windows/Placement.h"
#include "windows/TalkWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

std::string Describe(const RECT& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

using Placement = ProgramTest;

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

TEST_F(Placement, PicturesLargerThanTheScreenNeverPushTheWindowsOffItsTopLeft) {
    const RECT area = WorkArea();
    WritePicture(L"BackPic.png", area.right - area.left + 120, area.bottom - area.top + 100);
    StartRun();
    RunMainWindow([area] {
        const RECT main = WindowRectOf(AppState.mainHwnd);
        EXPECT_EQ(main.left, area.left);
        EXPECT_EQ(main.top, area.top);
        const RECT talk = WindowRectOf(AppState.talkHwnd);
        EXPECT_EQ(talk.left, area.left) << "the whole bubble is on screen, so its words can be read";
        EXPECT_EQ(talk.top, area.top);
        EXPECT_EQ(talk.right - talk.left, kTalkWidth);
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
