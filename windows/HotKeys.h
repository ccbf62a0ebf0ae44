#pragma once
// Keys that work from anywhere: each action below is a system-wide hotkey of the
// character window, on by default, registered once the first word shows, changed in
// the key dialog (registered again at once) and unregistered when the window goes.
// A key that another program already holds is left out, and the learner is told once
// which; the rest work.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "settings/SettingsStore.h"

enum class HotKeyAction : std::uint8_t { Next, Back, Known, Unknown, Reveal, Speak, Hide };
inline constexpr std::size_t kHotKeyCount = 7;

struct HotKeyInfo {
    HotKeyAction action;
    SettingId setting;
    const wchar_t* name;  // what the key dialog and the messages call the action
};
// In the order of HotKeyAction, which is the dialog's order.
inline constexpr HotKeyInfo kHotKeys[kHotKeyCount] = {
    {HotKeyAction::Next,    SettingId::HotKeyNext,    L"다음 단어"},
    {HotKeyAction::Back,    SettingId::HotKeyBack,    L"앞 단어"},
    {HotKeyAction::Known,   SettingId::HotKeyKnown,   L"알아요"},
    {HotKeyAction::Unknown, SettingId::HotKeyUnknown, L"모르겠어요"},
    {HotKeyAction::Reveal,  SettingId::HotKeyReveal,  L"가린 줄 보기"},
    {HotKeyAction::Speak,   SettingId::HotKeySpeak,   L"소리 내어 읽기"},
    {HotKeyAction::Hide,    SettingId::HotKeyHide,    L"창 숨기기/보이기"},
};


// Posted by the character window's first paint: the keys are registered, and a key
// another program holds is told of, from the message loop rather than from a paint.
constexpr UINT WM_REGISTER_HOTKEYS = WM_APP + 101;

// A key as stored and as the system's hotkey control gives it: the virtual key in the
// low byte, HOTKEYF_* in the high byte; `on` false when the learner turned it off.
struct HotKeySetting {
    WORD key;
    bool on;
    bool operator==(const HotKeySetting&) const = default;
};
// A stored value with bits the program never writes reads as the action's default.
HotKeySetting DecodeHotKey(std::int32_t stored, std::int32_t defaultValue);
std::int32_t EncodeHotKey(const HotKeySetting& setting);
HotKeySetting ReadHotKey(HotKeyAction action);

// "Ctrl+Alt+→", "Ctrl+Shift+F5"; empty for no key.
std::wstring HotKeyName(WORD key);

enum class HotKeyState : std::uint8_t {
    Off,         // turned off, or no key
    Registered,  // works from anywhere
    Held,        // another program holds the key (or another action of this one)
};
HotKeyState HotKeyStateOf(HotKeyAction action);

// Registers every key that is on, and tells the learner once, by name, which keys
// another program holds. Registered again, it first lets go of the keys it holds.
void RegisterHotKeys(HWND window);
// A key changed in the dialog: stored, and registered at once in place of the old one.
HotKeyState ChangeHotKey(HotKeyAction action, const HotKeySetting& setting);
void UnregisterHotKeys();

// WM_HOTKEY's identifier: the action acts on the word on display. With the bubble
// hidden the grading keys do nothing; while the key dialog is open no key acts.
void OnHotKey(WPARAM id);
// Set while the key dialog is open, whose controls take the keys being chosen.
void PauseHotKeys(bool paused);
