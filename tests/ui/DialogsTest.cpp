/*
 * Drives the interval dialog and the about dialog inside the running program, as a user would, and
 * checks what they leave in AppState, the settings store and the word timer. A modal dialog blocks
 * the call that opens it, so each test first hands WhenReady a callback and opens the dialog
 * afterwards. The callback returns false to be called again, and true once it has found the
 * dialog, read it and given it input. Values are captured in local variables while the dialog is
 * up and compared after the opening call has returned.
 */
#include "Homepage.h"
#include "Version.h"
#include "state/AppState.h"
#include "res/resource.h"
#include "settings/SettingsStore.h"
#include "tests/support/WinTestSupport.h"
#include "ui/Dialogs.h"
#include "ui/ProgramFiles.h"
#include "windows/TalkWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

class Dialogs : public ProgramTest {
protected:
    // GoogleTest calls only this override, so the base set-up has to be called by hand, and before
    // StartRun.
    void SetUp() override {
        ProgramTest::SetUp();
        StartRun();
    }
};

// Holds up to 63 characters and cuts longer text. The buffer starts zeroed, so a control that
// cannot be read gives an empty string.
std::wstring ItemText(HWND dialog, int id) {
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, id, text, 64);
    return text;
}

// The cases run in order in one program and build on each other: "shown" is what the case before
// left in force. Entering 12 and then cancelling 7 means the next dialog opens with 12 again, so
// cases cannot be reordered or dropped singly.
TEST_F(Dialogs, TheIntervalDialogShowsSecondsAndStoresWhatWasEntered) {
    RunMainWindow([] {
        struct Case {
            const wchar_t* shown;  // what the box holds when the dialog opens
            const wchar_t* typed;
            WPARAM button;         // IDOK, IDCANCEL, or the close box (0)
            std::int32_t ms;       // the interval in force: the word timer's period
            // In seconds, while the interval above is in milliseconds.
            DWORD stored;
        };
        // Has to exist before the first dialog opens, so that it sees the timer being set again.
        SetTimerRecorder timers;
        // Zero is raised to 1 second. The huge number is held at 2147483 seconds, the largest
        // whole number whose milliseconds, 2147483000, still fit a signed 32-bit integer.
        const Case cases[] = {
            {L"5", L"12", IDOK, 12000, 12},
            {L"12", L"7", IDCANCEL, 12000, 12},
            {L"12", L"3", 0, 12000, 12},
            {L"12", L"0", IDOK, 1000, 1},
            {L"1", L"1", IDOK, 1000, 1},
            {L"1", L"12", IDOK, 12000, 12},
            {L"12", L"99999999999", IDOK, 2147483000, 2147483},
            {L"2147483", L"2", IDOK, 2000, 2},
        };
        for (const Case& c : cases) {
            std::wstring shown;
            HWND owner = nullptr;
            bool ownerDisabled = false;
            // The captures by reference hold because the SendMessageW below does not return until
            // the dialog has closed.
            WhenReady([&] {
                HWND dialog = FindWindowW(L"#32770", L"시간 설정");
                if (!dialog) return false;
                shown = ItemText(dialog, IDC_INTERVAL_EDIT);
                owner = GetWindow(dialog, GW_OWNER);
                // A modal dialog disables its owner and enables it again on closing, so this can
                // only be seen while the dialog is up.
                ownerDisabled = !IsWindowEnabled(AppState.talkHwnd);
                SetDlgItemTextW(dialog, IDC_INTERVAL_EDIT, c.typed);
                if (c.button) {
                    // Posted rather than sent, so the callback can return before the dialog starts
                    // to close.
                    PostMessageW(dialog, WM_COMMAND, c.button, 0);
                } else {
                    PostMessageW(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
                }
                return true;
            });
            SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_SET_INTERVAL, 0);
            EXPECT_EQ(shown, c.shown);
            EXPECT_EQ(owner, AppState.talkHwnd) << "owned by the window whose menu was used";
            EXPECT_TRUE(ownerDisabled);
            EXPECT_EQ(AppState.wordIntervalMs, c.ms) << c.typed;
            EXPECT_EQ(timers.LastWindowTimer(WORD_TIMER_ID), static_cast<UINT>(c.ms)) << c.typed;
            EXPECT_EQ(StoredDword(kOption, L"TimeSet"), c.stored) << "written however the dialog closed";
        }
    });
}

// The dialog opens with the number selected in its box: typing a number and
// Enter sets it, as a person does without reaching for the mouse.
TEST_F(Dialogs, TheIntervalDialogTakesATypedNumberAndEnter) {
    RunMainWindow([] {
        HWND focus = nullptr, edit = nullptr;
        // Starting values that would fail the checks below, in case the box never answers.
        DWORD selStart = 1, selEnd = 0;
        WhenReady([&] {
            HWND dialog = FindWindowW(L"#32770", L"시간 설정");
            if (!dialog) return false;
            edit = GetDlgItem(dialog, IDC_INTERVAL_EDIT);
            focus = GetFocus();
            // Sent, so the selection is read before the posted 7 replaces it.
            SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&selStart), reinterpret_cast<LPARAM>(&selEnd));
            // Typing over the selected "5" leaves "7" and an interval of 7000. Without the
            // selection the box would hold both digits.
            PostMessageW(focus, WM_CHAR, L'7', 0);
            // Goes through the queue because the dialog's message loop is what turns Enter into
            // the default button; sent straight to the edit box it would skip that step.
            PostMessageW(focus, WM_KEYDOWN, VK_RETURN, 0);
            return true;
        });
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_SET_INTERVAL, 0);
        EXPECT_EQ(focus, edit) << "the number has the focus";
        EXPECT_EQ(selStart, 0u);
        EXPECT_EQ(selEnd, 1u) << "the whole of \"5\" is selected";
        EXPECT_EQ(AppState.wordIntervalMs, 7000);
    });
    EXPECT_EQ(StoredDword(kOption, L"TimeSet"), 7u);
}

// What a paste brings: blanks around the number and full-width digits are a
// number; a sign, letters or nothing are refused with a message, and the box
// shows the interval in force again, which stays.
TEST_F(Dialogs, TheIntervalBoxTakesDigitsAndRefusesTheRest) {
    RunMainWindow([] {
        struct Case {
            const wchar_t* typed;
            std::int32_t ms;  // 0: refused
        };
        // Accepted values come first, ending with full-width 15, so each refusal runs with 15
        // seconds in force and has to show "15" again. "1 0" is refused because a blank may stand
        // around the digits but not between them.
        const Case cases[] = {
            {L"10 ", 10000}, {L"\t 12\r\n", 12000}, {L"\uFF17", 7000}, {L"\uFF11\uFF15", 15000},
            {L"-3", 0}, {L"abc", 0}, {L"", 0}, {L"1 0", 0}, {L"+5", 0},
        };
        for (const Case& c : cases) {
            const std::int32_t before = AppState.wordIntervalMs;
            std::wstring shownAfterRefusal;
            bool refusedDialogOpen = false;
            // A new watcher for each case, so its list of boxes starts empty.
            MessageBoxWatcher boxes(300, [&] {});
            int step = 0;
            HWND dialog = nullptr;
            WhenReady([&] {
                // The handle is looked up once and kept. The refusal message has the same caption
                // and, like other message boxes, the same window class, so a second search could
                // find the message instead of the dialog.
                if (!dialog) dialog = FindWindowW(L"#32770", L"시간 설정");
                if (!dialog) return false;
                // The first call that finds the dialog types and presses OK; later calls only wait
                // for the refusal to be over.
                if (step++ == 0) {
                    SetDlgItemTextW(dialog, IDC_INTERVAL_EDIT, c.typed);
                    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                    // An accepted number closes the dialog, so the work is done. A refused one
                    // needs further calls to read the box and cancel.
                    return c.ms != 0;
                }
                // Refused: once the message has been answered, the dialog is still there.
                if (!boxes.boxes().empty() && IsWindow(dialog) && IsWindowEnabled(dialog)) {
                    refusedDialogOpen = true;
                    shownAfterRefusal = ItemText(dialog, IDC_INTERVAL_EDIT);
                    PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                    return true;
                }
                return false;
            });
            SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_SET_INTERVAL, 0);
            // Narrowed character by character, which is enough for a failure message about plain
            // digits and letters.
            const std::wstring typed(c.typed);
            if (c.ms != 0) {
                EXPECT_EQ(AppState.wordIntervalMs, c.ms) << std::string(typed.begin(), typed.end());
                EXPECT_TRUE(boxes.boxes().empty());
                continue;
            }
            EXPECT_EQ(AppState.wordIntervalMs, before) << "the interval in force stays";
            EXPECT_TRUE(refusedDialogOpen);
            EXPECT_EQ(shownAfterRefusal, std::to_wstring(before / 1000));
            ASSERT_EQ(boxes.boxes().size(), 1u);
            EXPECT_EQ(boxes.boxes()[0].caption, L"시간 설정");
            EXPECT_EQ(boxes.boxes()[0].text, L"단어 간격은 초를 숫자로만 적어 주세요 (예: 5).\n지금 간격을 그대로 둡니다.");
            EXPECT_EQ(boxes.boxes()[0].owner, dialog);
        }
    });
}

TEST_F(Dialogs, TheRestartedTimerTicksWithTheNewInterval) {
    // Stored before the program starts. With 100 seconds in force, a change of word during the
    // wait can only come from the new period of 1 second.
    StoreDword(kOption, L"TimeSet", 100);  // far longer than the test runs
    RunMainWindow([] {
        WhenReady([] {
            HWND dialog = FindWindowW(L"#32770", L"시간 설정");
            if (!dialog) return false;
            SetDlgItemTextW(dialog, IDC_INTERVAL_EDIT, L"1");
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            return true;
        });
        SendMessageW(AppState.mainHwnd, WM_COMMAND, ID_SET_INTERVAL, 0);
        // Read after the dialog has closed, so a word change from before that does not count.
        const std::int32_t before = AppState.wordIndex;
        // Timer messages are delivered through the message loop, so the wait has to pump messages
        // rather than sleep.
        EXPECT_TRUE(PumpUntil([before] { return AppState.wordIndex != before; }, 10000))
            << "the word timer runs at the period set";
    });
}

// Filled by the two openers below, which have no other way to hand back the address. Tests that
// use them clear it first.
std::vector<std::wstring> g_opened;
// Stands in for the real opener and reports success, so no browser or editor is started.
bool RecordOpen(const wchar_t* address) {
    g_opened.push_back(address);
    return true;
}
// Records the address before failing, which lets a test see that the click has been handled.
bool FailToOpen(const wchar_t* address) {
    g_opened.push_back(address);
    return false;
}

TEST_F(Dialogs, TheAboutDialogClosesOnOkEnterEscAndTheCloseBox) {
    RunMainWindow([] {
        struct Case { const char* what; UINT message; WPARAM wParam; };
        const Case cases[] = {
            {"OK button", WM_COMMAND, IDOK},
            {"Enter", WM_KEYDOWN, VK_RETURN},
            {"Esc", WM_KEYDOWN, VK_ESCAPE},
            {"close box", WM_SYSCOMMAND, SC_CLOSE},
        };
        for (const Case& c : cases) {
            HWND dialog = nullptr;
            HWND owner = nullptr;
            bool stayedOpen = false;
            int ticksSincePosted = 0;
            WhenReady([&] {
                // The first successful look-up sends the input under test; the calls after it wait
                // for the window to vanish.
                if (!dialog) {
                    dialog = FindWindowW(L"#32770", L"Orvela...  버젼 " ORVELA_VERSION_STRING_W L"  (07'.1.17)");
                    if (!dialog) return false;
                    owner = GetWindow(dialog, GW_OWNER);
                    PostMessageW(dialog, c.message, c.wParam, 0);
                    return false;
                }
                if (!IsWindow(dialog)) return true;
                // Gives the dialog fifty more calls to close before the case counts as failed.
                // Without a limit, a dialog that ignored the input would block the test for good.
                if (++ticksSincePosted < 50) return false;
                // Still open a second later: close it so the case can report that.
                stayedOpen = true;
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                return true;
            });
            SendMessageW(AppState.mainHwnd, WM_COMMAND, ID_ABOUT, 0);
            EXPECT_FALSE(stayedOpen) << c.what << " does not close the dialog";
            EXPECT_FALSE(IsWindow(dialog)) << c.what;
            EXPECT_EQ(owner, AppState.mainHwnd) << c.what;
        }
    });
}

TEST_F(Dialogs, TheLinkButtonOpensTheWebPageAndLeavesTheDialogOpen) {
    g_opened.clear();
    // The dialog receives the address of this object, so it has to outlive the DialogBoxParamW
    // call.
    const LinkOpener recording{RecordOpen};
    RunMainWindow([&] {
        bool openAfterClicks = false;
        int step = 0;
        HWND dialog = nullptr;
        WhenReady([&] {
            if (!dialog) dialog = FindWindowW(L"#32770", L"Orvela...  버젼 " ORVELA_VERSION_STRING_W L"  (07'.1.17)");
            if (!dialog) return false;
            // Two calls click and the third looks and closes. The second click shows that the
            // dialog still works after the first.
            switch (step++) {
            case 0:
            case 1:
                SendMessageW(GetDlgItem(dialog, IDC_HOMEPAGE_LINK), BM_CLICK, 0, 0);
                return false;
            default:
                openAfterClicks = IsWindow(dialog) && IsWindowVisible(dialog);
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
                return true;
            }
        });
        // As the menu's command opens it, with the opener handed in.
        DialogBoxParamW(AppState.instance, MAKEINTRESOURCEW(IDD_ABOUT), AppState.talkHwnd, AboutDialogProc,
                        reinterpret_cast<LPARAM>(&recording));
        EXPECT_TRUE(openAfterClicks);
    });
    // The maker's web page when the build has one, else the read-me beside the program.
    const std::wstring target =
        ORVELA_HAS_HOMEPAGE ? std::wstring(ORVELA_HOMEPAGE_URL_W) : ProgramFolder() + L"읽어보기.txt";
    ASSERT_EQ(g_opened.size(), 2u);
    EXPECT_EQ(g_opened[0], target);
    EXPECT_EQ(g_opened[1], target);
}

// When nothing takes the address (no such read-me, no program for it), the click
// says so instead of seeming to do nothing; the dialog stays.
TEST_F(Dialogs, TheLinkButtonSaysSoWhenNothingOpens) {
    g_opened.clear();
    const LinkOpener failing{FailToOpen};
    // Declared outside the window's run, so its boxes can still be read at the end.
    MessageBoxWatcher boxes;
    RunMainWindow([&] {
        bool openAfterMessage = false;
        HWND dialog = nullptr;
        int step = 0;
        WhenReady([&] {
            if (!dialog) dialog = FindWindowW(L"#32770", L"Orvela...  버젼 " ORVELA_VERSION_STRING_W L"  (07'.1.17)");
            if (!dialog) return false;
            if (step++ == 0) {
                // Posted, because this click ends in a modal message: a sent one would not return
                // until the message was answered, and the callback would hang in it.
                PostMessageW(dialog, WM_COMMAND, IDC_HOMEPAGE_LINK, 0);
                return false;
            }
            // An empty list means the click has not been handled yet; a disabled dialog means its
            // message is open.
            if (g_opened.empty() || !IsWindowEnabled(dialog)) return false;  // the message is still up
            openAfterMessage = IsWindow(dialog);
            PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            return true;
        });
        DialogBoxParamW(AppState.instance, MAKEINTRESOURCEW(IDD_ABOUT), AppState.talkHwnd, AboutDialogProc,
                        reinterpret_cast<LPARAM>(&failing));
        EXPECT_TRUE(openAfterMessage);
    });
    ASSERT_EQ(g_opened.size(), 1u);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    const std::wstring first = ORVELA_HAS_HOMEPAGE ? L"홈페이지를 열 수 없습니다.\n" : L"읽어보기.txt를 열 수 없습니다.\n";
    // Only the first line and the address after it are compared; whatever follows them in the
    // message is left open.
    EXPECT_EQ(boxes.boxes()[0].text.substr(0, first.size() + g_opened[0].size()), first + g_opened[0]);
    EXPECT_EQ(boxes.boxes()[0].caption, L"Orvela");
}

}  // namespace
