/*
 * Opens the running program's menus, sends their commands and checks the results. Tests put the
 * values they need in the settings store before StartRun, so that the run begins from them, and
 * then work on the live windows inside RunMainWindow. A menu holds the call that opened it until
 * it closes, so WhenReady has to be armed first; its callback reads the open menu or sends it
 * keys. Results are looked for in AppState, in the window objects and in the stored values.
 */
#include "state/AppState.h"
#include "res/resource.h"
#include "settings/SettingsStore.h"
#include "tests/support/WinTestSupport.h"
#include "windows/MainWindow.h"
#include "windows/TalkWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace testing_support;

namespace {

// The order is free, as the marks end up in a map. An id missing from a menu would read as
// checked, because GetMenuState then returns all bits set, so list only items that each menu
// opened here has.
constexpr UINT kCheckable[] = {ID_LEVEL_HARD, ID_LEVEL_MEDIUM, ID_LEVEL_EASY, ID_TOPMOST, ID_HIDE_TALK, ID_HIDE_MAIN};

using Commands = ProgramTest;

// Opens a window's menu the way the message does and reads its check marks
// while it is on screen.
std::map<UINT, bool> ChecksShown(FloatingWindow& window, const std::function<void()>& open) {
    std::map<UINT, bool> checks;
    // Armed before open(), which does not return until the menu has closed. Returning false means
    // look again later, until both the menu handle and its window exist.
    WhenReady([&] {
        if (!window.popupMenu || !OpenMenuWindow()) return false;
        for (UINT id : kCheckable) checks[id] = (GetMenuState(window.popupMenu, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
        // Closes the menu with no command chosen, so that reading the marks changes nothing and
        // open() can return.
        EndMenu();
        return true;
    });
    open();
    EXPECT_EQ(window.menu, nullptr) << "the menu is destroyed once it has closed";
    return checks;
}

// The windows get different always-on-top values: Talk_Top is stored as 0, while Main_Top is left
// out and falls back to on. A menu that read the other window's flag would fail on ID_TOPMOST. A
// hide item is checked when its window is hidden, so Show_Main 0 gives a checked ID_HIDE_MAIN.
TEST_F(Commands, ContextMenusShowTheStateAndTheirOwnWindowsAlwaysOnTop) {
    StoreDword(kOption, L"difference", 0);
    StoreDword(kOption, L"Show_Main", 0);
    StoreDword(kPosition, L"Talk_Top", 0);
    StartRun();
    RunMainWindow([] {
        struct Case { const char* what; FloatingWindow* window; std::function<void()> open; bool topmost; };
        const Case cases[] = {
            {"the bubble's menu", &TalkWindow::Instance(),
             [] { SendMessageW(AppState.talkHwnd, WM_CONTEXTMENU, 0, MAKELPARAM(200, 150)); }, false},
            {"the character's menu", &MainWindow::Instance(),
             [] { SendMessageW(AppState.mainHwnd, WM_CONTEXTMENU, 0, MAKELPARAM(200, 150)); }, true},
            // The tray acts on the character, so it shows the character's marks.
            {"the tray menu", &MainWindow::Instance(),
             [] { SendMessageW(AppState.mainHwnd, WM_TRAY_NOTIFY, 0, WM_RBUTTONDOWN); }, true},
        };
        for (const Case& c : cases) {
            // A menu that never opened leaves the map empty, and operator[] then gives false for
            // each id. The EXPECT_TRUE lines below catch that; the EXPECT_FALSE lines alone would
            // pass.
            auto checks = ChecksShown(*c.window, c.open);
            EXPECT_TRUE(checks[ID_LEVEL_HARD]) << c.what;
            EXPECT_FALSE(checks[ID_LEVEL_MEDIUM]) << c.what;
            EXPECT_FALSE(checks[ID_LEVEL_EASY]) << c.what;
            EXPECT_EQ(checks[ID_TOPMOST], c.topmost) << c.what;
            EXPECT_FALSE(checks[ID_HIDE_TALK]) << c.what;
            EXPECT_TRUE(checks[ID_HIDE_MAIN]) << c.what;
        }
    });
}

TEST_F(Commands, WithBothWindowsHiddenTheTrayMenuSaysSo) {
    StoreDword(kOption, L"Show_Main", 0);
    StoreDword(kOption, L"Show_Talk", 0);
    StoreDword(kOption, L"difference", 1);
    StoreDword(kPosition, L"Main_Top", 0);
    StartRun();
    RunMainWindow([] {
        auto tray = ChecksShown(MainWindow::Instance(), [] {
            SendMessageW(AppState.mainHwnd, WM_TRAY_NOTIFY, 0, WM_RBUTTONDOWN);
        });
        // The whole map is compared, so an empty one fails too. Difference 1 checks medium alone,
        // Main_Top 0 leaves always-on-top unchecked, and the two Show_ zeros check both hide
        // items.
        const std::map<UINT, bool> expected = {{ID_LEVEL_HARD, false}, {ID_LEVEL_MEDIUM, true},
                                               {ID_LEVEL_EASY, false}, {ID_TOPMOST, false},
                                               {ID_HIDE_TALK, true},   {ID_HIDE_MAIN, true}};
        EXPECT_EQ(tray, expected);
    });
}

// A stored level the menu has none for is the default level: checked, and the
// meaning shown, rather than no level checked and the meaning hidden.
TEST_F(Commands, AStoredLevelOutsideTheThreeIsTheDefaultLevel) {
    StoreDword(kOption, L"difference", 7);
    StartRun();
    RunMainWindow([] {
        // 7 lies outside the levels 0 to 2 and becomes 2, which is Easy: the state itself is
        // corrected and the menu follows it.
        EXPECT_EQ(AppState.difficulty, 2);
        auto checks = ChecksShown(TalkWindow::Instance(), [] {
            SendMessageW(AppState.talkHwnd, WM_CONTEXTMENU, 0, MAKELPARAM(200, 150));
        });
        EXPECT_FALSE(checks[ID_LEVEL_HARD] || checks[ID_LEVEL_MEDIUM]);
        EXPECT_TRUE(checks[ID_LEVEL_EASY]);
    });
}

TEST_F(Commands, TheMenuOpensAtTheClickOrFromTheKeyboardAtTheWindowsCorner) {
    StoreDword(kPosition, L"Talk_Pos_X", 100);
    StoreDword(kPosition, L"Talk_Pos_Y", 120);
    StartRun();
    RunMainWindow([] {
        struct Case { LPARAM point; POINT expected; };
        // WM_CONTEXTMENU carries screen coordinates, or -1, -1 when it comes from the keyboard.
        // The second case therefore expects the bubble's stored corner, 100, 120.
        const Case cases[] = {{MAKELPARAM(300, 200), {300, 200}}, {MAKELPARAM(-1, -1), {100, 120}}};
        for (const Case& c : cases) {
            RECT menuRect{};
            WhenReady([&] {
                HWND menu = OpenMenuWindow();
                if (!menu) return false;
                // Measured before EndMenu, since the menu's window is gone afterwards. If no menu
                // opened, the rectangle stays all zero and the checks fail.
                menuRect = WindowRectOf(menu);
                EndMenu();
                return true;
            });
            SendMessageW(AppState.talkHwnd, WM_CONTEXTMENU, 0, c.point);
            EXPECT_EQ(menuRect.left, c.expected.x);
            EXPECT_EQ(menuRect.top, c.expected.y);
        }
    });
}

TEST_F(Commands, EachCommandChangesTheStateAtOnceAndStoresIt) {
    StartRun();
    RunMainWindow([] {
        HWND talk = AppState.talkHwnd, main = AppState.mainHwnd;
        struct Case {
            const char* what;
            HWND target;
            WPARAM command;
            const wchar_t* key;
            const wchar_t* name;
            DWORD stored;
            std::function<bool()> holds;
        };
        // Rows run in order and lean on each other. The hide and on-top commands are toggles, so
        // the same id is sent twice, storing 0 and then 1. The row that takes the bubble off top
        // needs Main_Top not yet stored, and the one that takes the character off top needs
        // Talk_Top back at 1.
        const Case cases[] = {
            {"hard from the bubble", talk, ID_LEVEL_HARD, kOption, L"difference", 0, [] { return AppState.difficulty == Hard; }},
            {"medium from the character", main, ID_LEVEL_MEDIUM, kOption, L"difference", 1, [] { return AppState.difficulty == Medium; }},
            {"easy", talk, ID_LEVEL_EASY, kOption, L"difference", 2, [] { return AppState.difficulty == Easy; }},
            {"hide the bubble", talk, ID_HIDE_TALK, kOption, L"Show_Talk", 0,
             [=] { return AppState.showTalk == 0 && !IsWindowVisible(talk); }},
            {"show it again", main, ID_HIDE_TALK, kOption, L"Show_Talk", 1,
             [=] { return AppState.showTalk == 1 && IsWindowVisible(talk); }},
            {"hide the character", talk, ID_HIDE_MAIN, kOption, L"Show_Main", 0,
             [=] { return AppState.showMain == 0 && !IsWindowVisible(main); }},
            {"show it again", talk, ID_HIDE_MAIN, kOption, L"Show_Main", 1,
             [=] { return AppState.showMain == 1 && IsWindowVisible(main); }},
            // The bubble is owned by the character, and where an owned window stands in
            // the z-order follows its owner's under Wine: only its flag is checked here.
            {"bubble not on top", talk, ID_TOPMOST, kPosition, L"Talk_Top", 0,
             [=] { return TalkWindow::Instance().topmost == 0 && IsTopMost(main) &&
                          MainWindow::Instance().topmost == 1 && !StoredDword(kPosition, L"Main_Top"); }},
            {"bubble on top again", talk, ID_TOPMOST, kPosition, L"Talk_Top", 1,
             [=] { return TalkWindow::Instance().topmost == 1 && IsTopMost(talk); }},
            {"character not on top", main, ID_TOPMOST, kPosition, L"Main_Top", 0,
             [=] { return !IsTopMost(main) && MainWindow::Instance().topmost == 0 &&
                          StoredDword(kPosition, L"Talk_Top") == 1u; }},
            {"character on top again", main, ID_TOPMOST, kPosition, L"Main_Top", 1, [=] { return IsTopMost(main); }},
        };
        for (const Case& c : cases) {
            SendMessageW(c.target, WM_COMMAND, c.command, 0);
            EXPECT_TRUE(c.holds()) << c.what;
            EXPECT_EQ(StoredDword(c.key, c.name), c.stored) << c.what;
        }
    });
}

TEST_F(Commands, NothingButTheMenusOwnCommandsDoesAnything) {
    StartRun();
    RunMainWindow([] {
        // The high word is 1 in both MAKEWPARAM entries, as BN_CLICKED is 0. A menu item sends 0
        // there, so even known menu ids must have no effect with it.
        const WPARAM ignored[] = {IDOK, IDCANCEL, MAKEWPARAM(ID_LEVEL_HARD, 1), MAKEWPARAM(ID_EXIT, BN_CLICKED + 1),
                                  40012, 40014};
        for (HWND target : {AppState.talkHwnd, AppState.mainHwnd}) {
            for (WPARAM command : ignored) SendMessageW(target, WM_COMMAND, command, 0);
        }
        // Lets posted messages take effect before the checks, or a late close or quit would go
        // unseen.
        FlushPosted();
        EXPECT_TRUE(IsWindowVisible(AppState.talkHwnd));
        EXPECT_TRUE(IsWindowVisible(AppState.mainHwnd));
        EXPECT_EQ(AppState.difficulty, Easy);
        EXPECT_FALSE(TakeQuitRequest());
        EXPECT_FALSE(StoredDword(kOption, L"difference"));
    });
}

TEST_F(Commands, ExitFromTheTrayMenuEndsTheRunAndStoresTheIndex) {
    StartRun();
    bool stillRunning = false;
    RunMainWindow([&] {
        // The timer message is sent by hand to move the index on, so that the 1 stored at exit
        // cannot be mistaken for a start value of 0.
        SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);  // index 1 on display
        WhenReady([] {
            HWND menu = OpenMenuWindow();
            if (!menu) return false;
            // The last item, "종료": Up from no selection wraps to the bottom.
            PostMessageW(menu, WM_KEYDOWN, VK_UP, 0);
            PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
            return true;
        });
        SendMessageW(AppState.mainHwnd, WM_TRAY_NOTIFY, 0, WM_RBUTTONDOWN);
        FlushPosted();  // the menu's command, whose quit request ends this loop before the run's own
        stillRunning = IsWindow(AppState.mainHwnd) && !TakeQuitRequest();
        // A quit request taken above no longer reaches the run's own loop, so another one is
        // posted to end it.
        PostQuitMessage(0);
    });
    EXPECT_FALSE(stillRunning);
    EXPECT_FALSE(IsWindow(AppState.mainHwnd));
    EXPECT_EQ(StoredDword(kOption, L"DicCount"), 1u);
}

TEST_F(Commands, AlwaysOnTopFromTheTrayMenuActsOnTheCharacter) {
    StartRun();
    RunMainWindow([] {
        WhenReady([] {
            HWND menu = OpenMenuWindow();
            if (!menu) return false;
            // With nothing selected, the first Down lands on the top item and the second on the
            // one below it, so the test depends on the menu's order.
            PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);  // 윈도우 숨기기
            PostMessageW(menu, WM_KEYDOWN, VK_DOWN, 0);  // 언제나 위로 표시
            PostMessageW(menu, WM_KEYDOWN, VK_RETURN, 0);
            return true;
        });
        SendMessageW(AppState.mainHwnd, WM_TRAY_NOTIFY, 0, WM_RBUTTONDOWN);
        FlushPosted();  // the menu posts its command as it closes
        EXPECT_EQ(StoredDword(kPosition, L"Main_Top"), 0u);
        EXPECT_FALSE(StoredDword(kPosition, L"Talk_Top"));
        EXPECT_FALSE(IsTopMost(AppState.mainHwnd));
        EXPECT_TRUE(IsTopMost(AppState.talkHwnd));
    });
}

TEST_F(Commands, TheTrayIconReactsToPressesOnly) {
    StartRun();
    RunMainWindow([] {
        bool menuOpened = false;
        // This watch stays armed over all the messages below, and a menu opened by any one of them
        // would set the flag.
        WhenReady([&] {
            if (!OpenMenuWindow()) return false;
            menuOpened = true;
            EndMenu();
            return true;
        }, 300, false);
        for (LPARAM ignored : {WM_RBUTTONUP, WM_LBUTTONUP, WM_MOUSEMOVE, WM_LBUTTONDBLCLK, WM_MBUTTONDOWN}) {
            SendMessageW(AppState.mainHwnd, WM_TRAY_NOTIFY, 0, ignored);
        }
        ShowWindow(AppState.mainHwnd, SW_MINIMIZE);
        SendMessageW(AppState.mainHwnd, WM_TRAY_NOTIFY, 0, WM_LBUTTONDOWN);
        EXPECT_FALSE(IsIconic(AppState.mainHwnd)) << "a left press restores a minimised character";
        // A menu opens inside the call that asks for it, where the watch above sees it.
        EXPECT_FALSE(menuOpened);
        // The watch holds a reference to menuOpened, so it has to end before this scope does.
        StopWaiting();
    });
}

}  // namespace
