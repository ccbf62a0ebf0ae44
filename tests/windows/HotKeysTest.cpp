// The keys that work from anywhere, in the running program: keystrokes sent as input
// reach the character window's WM_HOTKEY through the system, a key another process
// holds is told of once, the key dialog changes a key at once, and exit lets them go.
#include "res/resource.h"
#include "state/AppState.h"
#include "state/StudyState.h"
#include "tests/support/WinTestSupport.h"
#include "windows/HotKeys.h"
#include "windows/MainWindow.h"
#include "windows/TalkWindow.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

using HotKeys = ProgramTest;

// The hot-key control's format: modifier flags in the high byte, the key in the low one, so
// kCtrlAlt | 'K' is 0x64B. RegisterHotKey takes MOD_ flags instead, whose bits differ, and the two
// must not be mixed.
constexpr WORD kCtrlAlt = (HOTKEYF_CONTROL | HOTKEYF_ALT) << 8;

// The arrow keys share scan codes with the number pad, and the extended flag tells them apart. Add
// other extended keys, such as Home, before pressing them in a test.
bool Extended(BYTE vk) { return vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN; }

// Ctrl+Alt+`vk` pressed and let go, as the keyboard sends it: through the system's
// input queue, where registered keys are taken out as WM_HOTKEY.
void PressCtrlAlt(BYTE vk) {
    std::vector<INPUT> keys;
    const auto add = [&keys](WORD key, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = flags;
        keys.push_back(input);
    };
    const DWORD extended = Extended(vk) ? KEYEVENTF_EXTENDEDKEY : 0;
    add(VK_CONTROL, 0);
    add(VK_MENU, 0);
    add(vk, extended);
    add(vk, extended | KEYEVENTF_KEYUP);
    add(VK_MENU, KEYEVENTF_KEYUP);
    add(VK_CONTROL, KEYEVENTF_KEYUP);
    // All six events go in one call, so other input cannot fall between them. The modifiers are
    // let go last, in reverse order, which leaves nothing held down for the next press.
    SendInput(static_cast<UINT>(keys.size()), keys.data(), sizeof(INPUT));
}

// Held counts as well as Registered, so true means that registering has been tried. Only Next is
// looked at; a test that needs another key's state has to wait for that itself.
bool KeysRegistered() {
    return PumpUntil([] { return HotKeyStateOf(HotKeyAction::Next) != HotKeyState::Off; });
}

std::u16string Shown() { return TalkWindow::Instance().currentWord.hanja; }

// One run in which each step starts from the state the last one left, so the order matters.
// SendInput only queues the keys, and WM_HOTKEY arrives as a posted message, which is why the
// effects are awaited with PumpUntil.
TEST_F(HotKeys, EachKeyActsThroughTheSystemsInputQueue) {
    StoreDword(kOption, L"difference", 0);  // headword only, so that revealing shows more
    StartRun();
    RunMainWindow([] {
        ASSERT_TRUE(KeysRegistered());
        for (const HotKeyInfo& info : kHotKeys) {
            EXPECT_EQ(HotKeyStateOf(info.action), HotKeyState::Registered) << "on by default";
        }
        TalkWindow& talk = TalkWindow::Instance();
        const std::u16string first = Shown();

        PressCtrlAlt(VK_RIGHT);
        EXPECT_TRUE(PumpUntil([&] { return Shown() != first; })) << "Ctrl+Alt+→: the next word";
        const std::u16string second = Shown();
        PressCtrlAlt(VK_LEFT);
        EXPECT_TRUE(PumpUntil([&] { return Shown() == first; })) << "Ctrl+Alt+←: the word before";
        PressCtrlAlt(VK_RIGHT);
        EXPECT_TRUE(PumpUntil([&] { return Shown() == second; })) << "forward again, as the wheel goes";

        PressCtrlAlt(VK_DOWN);
        EXPECT_TRUE(PumpUntil([&] { return talk.revealed; })) << "Ctrl+Alt+↓: the hidden rows";
        PressCtrlAlt(VK_RIGHT);
        EXPECT_TRUE(PumpUntil([&] { return Shown() != second; }));
        EXPECT_FALSE(talk.revealed) << "hidden again from the next word";

        // Taken before the press, because grading leaves the word up while the notice shows and
        // moves on when NOTICE_TIMER_ID fires. Sending that timer message by hand, here and after
        // J, spares the wait.
        const std::u16string graded = Shown();
        PressCtrlAlt('K');
        EXPECT_TRUE(PumpUntil([] { return Study.marks.knownEntries == 1; })) << "Ctrl+Alt+K: 알아요";
        EXPECT_EQ(Shown(), graded) << "the notice shows on the word graded";
        EXPECT_NE(std::wstring(talk.notice), L"");
        SendMessageW(AppState.talkHwnd, WM_TIMER, NOTICE_TIMER_ID, 0);
        const std::u16string unknown = Shown();
        EXPECT_NE(unknown, graded) << "the next word once the notice ends";
        PressCtrlAlt('J');
        EXPECT_TRUE(PumpUntil([] { return Study.marks.relearning.size() == 1; })) << "Ctrl+Alt+J: 모르겠어요";
        EXPECT_EQ(std::wstring(talk.notice), std::wstring(unknown.begin(), unknown.end()) + L" — 곧 다시 나와요");
        SendMessageW(AppState.talkHwnd, WM_TIMER, NOTICE_TIMER_ID, 0);

        PressCtrlAlt('H');
        EXPECT_TRUE(PumpUntil([] { return !IsWindowVisible(AppState.mainHwnd) && !IsWindowVisible(AppState.talkHwnd); }))
            << "Ctrl+Alt+H hides both windows";
        EXPECT_EQ(StoredDword(kOption, L"Show_Main"), 0u);
        EXPECT_EQ(StoredDword(kOption, L"Show_Talk"), 0u);
        // With the bubble hidden there is no word on display to grade.
        const std::size_t known = Study.marks.knownEntries;
        talk.notice[0] = L'\0';
        // K has no effect to wait for. H follows it through the same queue, so once both windows
        // are back K has been dealt with too.
        PressCtrlAlt('K');
        PressCtrlAlt('H');
        EXPECT_TRUE(PumpUntil([] { return IsWindowVisible(AppState.mainHwnd) && IsWindowVisible(AppState.talkHwnd); }))
            << "and shows them again";
        EXPECT_EQ(Study.marks.knownEntries, known) << "Ctrl+Alt+K with the bubble hidden grades nothing";
        EXPECT_EQ(std::wstring(talk.notice), L"") << "and says nothing";
        EXPECT_EQ(StoredDword(kOption, L"Show_Talk"), 1u);
    });
    // Let go at exit: another program may take them now.
    for (BYTE vk : {BYTE(VK_RIGHT), BYTE('K'), BYTE('H')}) {
        // Registering fails while anyone still holds the combination, so success shows the run let
        // go of it. It is given back at once, or a later run would find its key held.
        ASSERT_TRUE(RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, vk)) << "key " << int(vk) << " still held";
        UnregisterHotKey(nullptr, 1);
    }
}

// A second process holding Ctrl+Alt+K until told to let go.
struct KeyHolder {
    // Both events are manual-reset and start unset. They have to exist before the process starts,
    // because hold_hotkey opens them by name and does not create them.
    HANDLE held = CreateEventW(nullptr, TRUE, FALSE, L"OrvelaTestKeyHeld");
    HANDLE release = CreateEventW(nullptr, TRUE, FALSE, L"OrvelaTestKeyRelease");
    PROCESS_INFORMATION process{};
    KeyHolder() {
        // 3 is MOD_ALT (1) with MOD_CONTROL (2), and 75 is the code of 'K'. The string is not
        // const because CreateProcessW may write to its command line.
        std::wstring line = L"hold_hotkey.exe 3 75 OrvelaTestKeyHeld OrvelaTestKeyRelease";  // Ctrl+Alt, K
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        // The event is set only after the key is registered. If registering fails, the process
        // exits with 2, the wait runs out after 10 seconds and started is false.
        started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                                 &process) &&
                  WaitForSingleObject(held, 10000) == WAIT_OBJECT_0;
    }
    ~KeyHolder() {
        // Tells the process to let go, then waits for it to end, so that the key is free for the
        // next test. Without the signal it would keep the key for up to a minute. hProcess is null
        // when the process was never created.
        SetEvent(release);
        if (process.hProcess) {
            WaitForSingleObject(process.hProcess, 10000);
            CloseHandle(process.hProcess);
            CloseHandle(process.hThread);
        }
        CloseHandle(held);
        CloseHandle(release);
    }
    bool started = false;
};

TEST_F(HotKeys, AKeyAnotherProgramHoldsIsToldOnceByNameAndTheRestWork) {
    KeyHolder holder;
    ASSERT_TRUE(holder.started);
    StartRun();
    MessageBoxWatcher boxes;
    RunMainWindow([] {
        ASSERT_TRUE(KeysRegistered());
        EXPECT_TRUE(PumpUntil([] { return HotKeyStateOf(HotKeyAction::Known) == HotKeyState::Held; }));
        const std::u16string first = Shown();
        PressCtrlAlt(VK_RIGHT);
        EXPECT_TRUE(PumpUntil([&] { return Shown() != first; })) << "the other keys work";
        PressCtrlAlt('K');
        // The condition is never true, so this just pumps messages for a while, giving a wrongly
        // delivered key time to show up.
        PumpUntil([] { return false; }, 300);
        EXPECT_EQ(Study.marks.knownEntries, 0u) << "the key went to the program holding it";
    });
    ASSERT_EQ(boxes.boxes().size(), 1u) << "told once";
    EXPECT_EQ(boxes.boxes()[0].owner, AppState.mainHwnd);
    const std::wstring& text = boxes.boxes()[0].text;
    EXPECT_NE(text.find(L"Ctrl+Alt+K (알아요)"), std::wstring::npos) << "by name";
    EXPECT_EQ(text.find(L"Ctrl+Alt+→"), std::wstring::npos) << "only the key that is held";
    EXPECT_EQ(boxes.boxes()[0].caption, L"단축키");
}

// Message boxes are of class #32770 too, and the one about a held key has this same caption, so
// use this only when that box cannot be open.
HWND HotKeyDialogWindow() { return FindWindowW(L"#32770", L"단축키"); }

// As the control tells its dialog of a key chosen in it.
void ChooseKey(HWND dialog, HotKeyAction action, WORD key) {
    // Control ids run on from the first in the order of HotKeyAction, so reordering the enum means
    // reordering the dialog's controls.
    const int id = IDC_HOTKEY_KEY_FIRST + static_cast<int>(action);
    const HWND control = GetDlgItem(dialog, id);
    SendMessageW(control, HKM_SETHOTKEY, key, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE), reinterpret_cast<LPARAM>(control));
}

std::wstring ItemText(HWND dialog, int id) {
    wchar_t text[64] = {};
    GetDlgItemTextW(dialog, id, text, 64);
    return text;
}

// The texts the key dialog writes at run time fit their controls as the template's do:
// each action's name beside its box, and what became of a key (held by another program,
// not in this build).
TEST_F(HotKeys, TheKeyDialogsTextsFitTheirControls) {
    StartRun();
    RunMainWindow([] {
        ASSERT_TRUE(KeysRegistered());
        // Held elsewhere (here by the test's own thread), and chosen in the dialog.
        ASSERT_TRUE(RegisterHotKey(nullptr, 9, MOD_CONTROL | MOD_ALT, 'Q'));
        std::vector<TextFit> fits;
        WhenReady([&] {
            const HWND dialog = HotKeyDialogWindow();
            if (!dialog) return false;
            ChooseKey(dialog, HotKeyAction::Known, kCtrlAlt | 'Q');
            const int box = GetSystemMetrics(SM_CXMENUCHECK) + GetSystemMetrics(SM_CXEDGE) * 2;
            for (std::size_t i = 0; i < kHotKeyCount; ++i) {
                fits.push_back(MeasureText(GetDlgItem(dialog, IDC_HOTKEY_ON_FIRST + static_cast<int>(i)), false, box));
                fits.push_back(MeasureText(GetDlgItem(dialog, IDC_HOTKEY_STATE_FIRST + static_cast<int>(i)), false));
            }
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return true;
        });
        SendMessageW(AppState.mainHwnd, WM_COMMAND, ID_HOTKEYS, 0);
        int stated = 0;
        for (const TextFit& fit : fits) {
            // Counts the state texts that begin with 다른. Expecting exactly one also proves that
            // the dialog was measured, as an empty list would pass this loop unnoticed.
            if (!fit.text.empty() && fit.text.find(L"다른") == 0) ++stated;
            EXPECT_TRUE(fit.fits()) << fit.needed.cx << " px needed at " << fit.width << " px";
        }
        EXPECT_EQ(stated, 1) << "the held key says so";
        UnregisterHotKey(nullptr, 9);
    });
}

TEST_F(HotKeys, TheKeyDialogChangesAKeyAtOnceAndTurnsOneOff) {
    StartRun();
    RunMainWindow([] {
        ASSERT_TRUE(KeysRegistered());
        std::vector<std::wstring> names, keys;
        bool stoppedWhileOpen = false;
        std::u16string before;
        int ticks = 0;
        WhenReady([&] {
            const HWND dialog = HotKeyDialogWindow();
            if (!dialog) return false;
            // The callback runs repeatedly while the dialog is open. Its first call reads the
            // defaults before changing anything, then makes the changes; later calls only let time
            // pass.
            if (ticks++ == 0) {
                for (std::size_t i = 0; i < kHotKeyCount; ++i) {
                    names.push_back(ItemText(dialog, IDC_HOTKEY_ON_FIRST + static_cast<int>(i)));
                    keys.push_back(HotKeyName(static_cast<WORD>(SendDlgItemMessageW(
                        dialog, IDC_HOTKEY_KEY_FIRST + static_cast<int>(i), HKM_GETHOTKEY, 0, 0))));
                }
                ChooseKey(dialog, HotKeyAction::Next, kCtrlAlt | 'N');
                SendDlgItemMessageW(dialog, IDC_HOTKEY_ON_FIRST + static_cast<int>(HotKeyAction::Back), BM_CLICK, 0,
                                    0);
                // Keys do nothing while the learner is choosing them.
                before = Shown();
                PressCtrlAlt('N');
                return false;
            }
            if (ticks < 15) return false;  // some 300 ms for the key to come through
            stoppedWhileOpen = Shown() == before;
            // Closing with cancel does not undo the changes, which took effect as they were made;
            // the stored values are checked below.
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return true;
        });
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_HOTKEYS, 0);
        EXPECT_EQ(names, (std::vector<std::wstring>{L"다음 단어", L"앞 단어", L"알아요", L"모르겠어요", L"가린 줄 보기",
                                                    L"소리 내어 읽기", L"창 숨기기/보이기"}));
        EXPECT_EQ(keys, (std::vector<std::wstring>{L"Ctrl+Alt+→", L"Ctrl+Alt+←", L"Ctrl+Alt+K", L"Ctrl+Alt+J",
                                                   L"Ctrl+Alt+↓", L"Ctrl+Alt+S", L"Ctrl+Alt+H"}));
        EXPECT_TRUE(stoppedWhileOpen);
        EXPECT_EQ(StoredDword(kOption, L"HotKey_Next"), static_cast<std::uint32_t>(kCtrlAlt | 'N'));
        // 0x10000 is the off bit and the rest is the key: 0x600 for Ctrl+Alt, 0x800 for the
        // extended flag and 0x25 for VK_LEFT, together 0x10E25.
        EXPECT_EQ(StoredDword(kOption, L"HotKey_Back"), static_cast<std::uint32_t>(0x10000 | kCtrlAlt |
                                                                                   HOTKEYF_EXT << 8 | VK_LEFT))
            << "turned off, its key kept for turning it on again";

        const std::u16string first = Shown();
        PressCtrlAlt(VK_RIGHT);
        PumpUntil([] { return false; }, 300);
        EXPECT_EQ(Shown(), first) << "the old key is let go";
        PressCtrlAlt('N');
        EXPECT_TRUE(PumpUntil([&] { return Shown() != first; })) << "the new key works at once";
        PressCtrlAlt(VK_LEFT);
        PumpUntil([] { return false; }, 300);
        // The word that N brought up is still on display. A working back key would have returned
        // to first.
        EXPECT_NE(Shown(), first) << "a key turned off does nothing";
    });
    ASSERT_TRUE(RegisterHotKey(nullptr, 1, MOD_CONTROL | MOD_ALT, 'N')) << "the changed key is let go at exit";
    UnregisterHotKey(nullptr, 1);
}

TEST(HotKeyValues, StoredValuesReadAsTheKeyAndWhetherItIsOn) {
    // The fallback is K while the stored samples carry J or no key, so a K in the result means the
    // stored value was refused.
    const std::int32_t fallback = kCtrlAlt | 'K';
    struct Case { std::int32_t stored; WORD key; bool on; };
    // One bad bit rejects the whole value, and the J in it is not kept. 0x1000 lies above the four
    // flags, 1 to 8, of the high byte, and -1 has all bits set. 0 is valid and means no key, so it
    // does not turn into the fallback.
    const Case cases[] = {
        {kCtrlAlt | 'J', kCtrlAlt | 'J', true},
        {0x10000 | kCtrlAlt | 'J', kCtrlAlt | 'J', false},
        {0, 0, true},                                   // no key: nothing registered
        {0x20000 | kCtrlAlt | 'J', kCtrlAlt | 'K', true},  // bits never written: the default
        {-1, kCtrlAlt | 'K', true},
        {0x1000 | 'J', kCtrlAlt | 'K', true},             // modifiers the control never gives
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeHotKey(c.stored, fallback), (HotKeySetting{c.key, c.on})) << std::hex << c.stored;
    }
    for (const HotKeySetting setting : {HotKeySetting{kCtrlAlt | 'J', true}, HotKeySetting{kCtrlAlt | 'J', false}}) {
        EXPECT_EQ(DecodeHotKey(EncodeHotKey(setting), fallback), setting);
    }
}

TEST(HotKeyValues, NamesSayTheModifiersAndTheKey) {
    struct Case { WORD key; const wchar_t* name; };
    // The arrow carries HOTKEYF_EXT, as an extended key does in the control's format, and the name
    // leaves it out. << binds tighter than |, so only the flags are shifted.
    const Case cases[] = {
        {kCtrlAlt | HOTKEYF_EXT << 8 | VK_RIGHT, L"Ctrl+Alt+→"},
        {(HOTKEYF_CONTROL | HOTKEYF_SHIFT) << 8 | VK_F5, L"Ctrl+Shift+F5"},
        {HOTKEYF_ALT << 8 | '7', L"Alt+7"},
        {0, L""},
    };
    for (const Case& c : cases) EXPECT_EQ(HotKeyName(c.key), c.name);
}

}  // namespace
