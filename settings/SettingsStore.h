#pragma once
// The settings store: every option is one signed 32-bit REG_DWORD under
// HKEY_CURRENT_USER, read once at start and written the moment it changes; the
// few that name something (the voice) are REG_SZ text.
// Nothing is cached; each call opens the key, makes one access and closes it.

#include <windows.h>
#include <cstdint>
#include <string>

#define POSITION_KEY L"Software\\Lumivo\\Position\\"
#define OPTION_KEY L"Software\\Lumivo\\Option\\"

// The stored value, or defaultValue when the key cannot be opened or no usable
// value is stored: missing, of another type than REG_DWORD, or not of 4 bytes.
std::int32_t ReadSetting(HKEY root, const wchar_t* keyPath, const wchar_t* valueName,
                         std::int32_t defaultValue);

// 1 when the value was set, 0 when it was not. Callers keep their in-memory value
// either way.
int WriteSetting(HKEY root, const wchar_t* keyPath, const wchar_t* valueName, std::int32_t value);

// Every value the program stores, with its key and the default a read passes.
enum class SettingId {
    MainTop, TalkTop, MainPosX, MainPosY, TalkPosX, TalkPosY,
    ShowMain, ShowTalk, Difficulty, TimeSet, DicCount, TalkPlaced,
    // The keys that work from anywhere (windows/HotKeys.h), one per action.
    HotKeyNext, HotKeyBack, HotKeyKnown, HotKeyUnknown, HotKeyReveal, HotKeySpeak, HotKeyHide,
    Recall,
    SpeakEachWord,
};

struct SettingInfo {
    const wchar_t* keyPath;
    const wchar_t* valueName;
    std::int32_t defaultValue;  // unused for the positions: their default comes from the screen layout
    std::int32_t least, most;   // the values the program can use; others read as the default
};

const SettingInfo& Setting(SettingId id);

// The same operations by table entry, always under HKEY_CURRENT_USER; a stored
// value outside the entry's range reads as the default.
std::int32_t ReadSetting(SettingId id);
std::int32_t ReadSetting(SettingId id, std::int32_t layoutDefault);
int WriteSetting(SettingId id, std::int32_t value);
// Whether a usable value is stored for the setting, one ReadSetting takes rather
// than its default.
bool SettingStored(SettingId id);

// The voice chosen in the menu, by its token id (a registry path of up to a few
// hundred characters).
constexpr wchar_t kVoiceValue[] = L"Voice";

// The REG_SZ value `valueName` under the Option key; empty when it is missing or is
// not one text (a NUL inside) of at most 1024 characters.
std::wstring ReadOptionText(const wchar_t* valueName);
// 1 when the value was set, 0 when it was not.
int WriteOptionText(const wchar_t* valueName, const std::wstring& text);
