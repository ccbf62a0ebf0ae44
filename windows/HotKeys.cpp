/*
 * Ties the actions to system-wide keys: decodes the stored settings, registers the keys on one
 * window and carries out an action when its WM_HOTKEY arrives. RegisterHotKeys does this for the
 * whole table and ChangeHotKey for one action; both go through Register, which keeps g_registered
 * and g_state in step. Both arrays are indexed by the action's number, and Windows is given that
 * number plus one, which OnHotKey turns back. RegisterHotKeys must run first, as it sets g_window:
 * until then Register leaves an action off.
 */
#include "windows/HotKeys.h"

#include "state/AppState.h"
#include "windows/ShownWindows.h"
#include "windows/SpeechCommands.h"
#include "windows/StudyCommands.h"
#include "windows/TalkWindow.h"

#include <commctrl.h>

#include <iterator>


namespace {

// Checked while compiling: with a row out of place, kHotKeys[Index(action)] would read and write
// another action's setting.
constexpr bool TableInActionOrder() {
    for (std::size_t i = 0; i < kHotKeyCount; ++i) {
        if (static_cast<std::size_t>(kHotKeys[i].action) != i) return false;
    }
    return true;
}
static_assert(TableInActionOrder(), "the table is indexed by HotKeyAction");

// Lies just above the 16 bits of the key and marks it as off. Ctrl+Alt+→ is 0x0E27 when on and
// 0x10E27 when off.
constexpr std::int32_t kOffBit = 0x10000;

// The key each action has registered with the system, 0 when none; the window they are
// registered on; whether the dialog has them paused.
WORD g_registered[kHotKeyCount];
// An action that is Held has 0 in g_registered, as there is nothing to let go of.
HotKeyState g_state[kHotKeyCount];
HWND g_window;
bool g_paused;

std::size_t Index(HotKeyAction action) { return static_cast<std::size_t>(action); }

// RegisterHotKey's identifiers: 1 and up, one per action.
int IdOf(HotKeyAction action) { return static_cast<int>(Index(action)) + 1; }

// The two sets of flags number the modifiers differently, so they are translated one by one:
// Ctrl+Alt is 6 in HOTKEYF_* but 3 in MOD_*, where 6 would mean Ctrl+Shift.
UINT Modifiers(WORD key) {
    const BYTE flags = HIBYTE(key);
    // Held down, a key acts once: a grading must not repeat with the keyboard's repeat.
    UINT modifiers = MOD_NOREPEAT;
    if (flags & HOTKEYF_CONTROL) modifiers |= MOD_CONTROL;
    if (flags & HOTKEYF_ALT) modifiers |= MOD_ALT;
    if (flags & HOTKEYF_SHIFT) modifiers |= MOD_SHIFT;
    return modifiers;
}

// The same keystroke: HOTKEYF_EXT only tells an arrow from the number pad's.
bool SameKeystroke(WORD a, WORD b) {
    // 0x0E27 and 0x0627 count as equal: Modifiers drops the HOTKEYF_EXT bit, so RegisterHotKey
    // would be given the same key for both.
    return LOBYTE(a) == LOBYTE(b) && (HIBYTE(a) & ~HOTKEYF_EXT) == (HIBYTE(b) & ~HOTKEYF_EXT);
}

// Also clears a Held state, which has no registration behind it. Needs g_window to be still the
// window the key was registered on.
void Unregister(HotKeyAction action) {
    const std::size_t i = Index(action);
    if (g_registered[i] != 0 && g_window) UnregisterHotKey(g_window, IdOf(action));
    g_registered[i] = 0;
    g_state[i] = HotKeyState::Off;
}

// Lets go of the action's old key first, so its identifier is free again and the early return
// below finds g_state already Off.
HotKeyState Register(HotKeyAction action, const HotKeySetting& setting) {
    Unregister(action);
    const std::size_t i = Index(action);
    if (!setting.on || LOBYTE(setting.key) == 0 || !g_window) return HotKeyState::Off;
    // A keystroke another action already has would be taken by that one.
    for (std::size_t other = 0; other < kHotKeyCount; ++other) {
        if (other != i && g_registered[other] != 0 && SameKeystroke(g_registered[other], setting.key)) {
            return g_state[i] = HotKeyState::Held;
        }
    }
    // Any refusal by Windows is reported as Held, and g_registered stays 0.
    if (!RegisterHotKey(g_window, IdOf(action), Modifiers(setting.key), LOBYTE(setting.key))) {
        return g_state[i] = HotKeyState::Held;
    }
    g_registered[i] = setting.key;
    return g_state[i] = HotKeyState::Registered;
}

void TellHeld(const std::wstring& names) {
    const std::wstring text = L"다음 단축키는 다른 프로그램이 이미 쓰고 있어서 쓰지 않습니다.\n" + names +
                              L"\n나머지 단축키는 그대로 씁니다. 메뉴의 '단축키'에서 다른 키로 바꿀 수 있습니다.";
    MessageBoxW(g_window, text.c_str(), L"단축키", MB_OK | MB_ICONINFORMATION);
}

// Shows both windows when both are hidden, else hides both; stored as the menu's
// commands store them.
void HideOrShowWindows() {
    // With just one window showing, the first press hides it and the next brings back both.
    if (!AppState.showMain && !AppState.showTalk) {
        ShowBothWindows();
        return;
    }
    SetMainShown(false);
    SetTalkShown(false);
}

}  // namespace

HotKeySetting DecodeHotKey(std::int32_t stored, std::int32_t defaultValue) {
    const auto decode = [](std::int32_t value) {
        return HotKeySetting{static_cast<WORD>(value & 0xFFFF), (value & kOffBit) == 0};
    };
    // Bits above kOffBit, as in 0x20E27, give the default. 0x10E27 passes both checks and reads as
    // key 0x0E27, off.
    if ((stored & ~(kOffBit | 0xFFFF)) != 0) return decode(defaultValue);
    // Only the modifiers the control gives.
    if ((HIBYTE(static_cast<WORD>(stored)) & ~(HOTKEYF_SHIFT | HOTKEYF_CONTROL | HOTKEYF_ALT | HOTKEYF_EXT)) != 0) {
        return decode(defaultValue);
    }
    return decode(stored);
}

std::int32_t EncodeHotKey(const HotKeySetting& setting) {
    return static_cast<std::int32_t>(setting.key) | (setting.on ? 0 : kOffBit);
}

HotKeySetting ReadHotKey(HotKeyAction action) {
    const SettingId id = kHotKeys[Index(action)].setting;
    return DecodeHotKey(ReadSetting(id), Setting(id).defaultValue);
}

std::wstring HotKeyName(WORD key) {
    const BYTE vk = LOBYTE(key);
    if (vk == 0) return {};
    const BYTE flags = HIBYTE(key);
    std::wstring name;
    if (flags & HOTKEYF_CONTROL) name += L"Ctrl+";
    if (flags & HOTKEYF_ALT) name += L"Alt+";
    if (flags & HOTKEYF_SHIFT) name += L"Shift+";
    switch (vk) {
    case VK_LEFT: return name + L"←";
    case VK_RIGHT: return name + L"→";
    case VK_UP: return name + L"↑";
    case VK_DOWN: return name + L"↓";
    default: break;
    }
    if ((vk >= '0' && vk <= '9') || (vk >= 'A' && vk <= 'Z')) return name + static_cast<wchar_t>(vk);
    // VK_F5 is 0x74 and VK_F1 is 0x70, which gives 5.
    if (vk >= VK_F1 && vk <= VK_F24) return name + L"F" + std::to_wstring(vk - VK_F1 + 1);
    // Any other key by the keyboard layout's own name for it.
    wchar_t text[32] = {};
    // GetKeyNameTextW expects the layout of a key message's lParam: scan code from bit 16,
    // extended-key flag in bit 24. The flag tells keys such as Delete from their number pad twins.
    const LONG scan = static_cast<LONG>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16 |
                      ((flags & HOTKEYF_EXT) ? 1L << 24 : 0);
    if (GetKeyNameTextW(scan, text, static_cast<int>(std::size(text))) > 0) return name + text;
    return name + L"#" + std::to_wstring(vk);
}

HotKeyState HotKeyStateOf(HotKeyAction action) { return g_state[Index(action)]; }

void RegisterHotKeys(HWND window) {
    // Before g_window changes, since the old keys must be released on the window that holds them.
    UnregisterHotKeys();
    g_window = window;
    std::wstring held;
    for (const HotKeyInfo& info : kHotKeys) {
        const HotKeySetting setting = ReadHotKey(info.action);
        if (Register(info.action, setting) == HotKeyState::Held) {
            held += L"  " + HotKeyName(setting.key) + L" (" + info.name + L")\n";
        }
    }
    // Only after the loop: the message box runs its own message loop, and by then every key has
    // its final state and one box names them all.
    if (!held.empty()) TellHeld(held);
}

HotKeyState ChangeHotKey(HotKeyAction action, const HotKeySetting& setting) {
    // Stored whatever registering brings: a key that is held now is tried again at the next
    // RegisterHotKeys.
    WriteSetting(kHotKeys[Index(action)].setting, EncodeHotKey(setting));
    return Register(action, setting);
}

void UnregisterHotKeys() {
    for (const HotKeyInfo& info : kHotKeys) Unregister(info.action);
}

void PauseHotKeys(bool paused) { g_paused = paused; }

void OnHotKey(WPARAM id) {
    // A press during the pause is dropped, not kept for later. The range check also turns away the
    // negative identifiers Windows uses for its own hotkeys, which are huge as a WPARAM.
    if (g_paused || id < 1 || id > kHotKeyCount) return;
    const auto action = static_cast<HotKeyAction>(id - 1);
    // A message still queued for a key that has since been let go must not act.
    if (g_registered[Index(action)] == 0) return;
    TalkWindow& talk = TalkWindow::Instance();
    switch (action) {
    case HotKeyAction::Next: talk.StepWord(false); break;
    case HotKeyAction::Back: talk.StepWord(true); break;
    case HotKeyAction::Known:
    case HotKeyAction::Unknown:
        // A grading acts on the word on display: with the bubble hidden there is none.
        if (AppState.showTalk) GradeShownWord(action == HotKeyAction::Known ? Grade::Known : Grade::Unknown);
        break;
    case HotKeyAction::Reveal: talk.RevealHiddenRows(); break;
    case HotKeyAction::Hide: HideOrShowWindows(); break;
    case HotKeyAction::Speak: SpeakShownWord(); break;
    }
}
