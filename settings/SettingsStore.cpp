#include "settings/SettingsStore.h"

#include "settings/RegistryKey.h"

#include <commctrl.h>

#include <climits>
#include <cstring>
#include <string_view>
#include <iterator>

namespace {

struct TableRow {
    SettingId id;
    SettingInfo info;
};

constexpr std::int32_t kCtrlAlt = HOTKEYF_CONTROL | HOTKEYF_ALT;
constexpr std::int32_t kAny = INT32_MIN;
constexpr std::int32_t kAll = INT32_MAX;

// The one table of stored values. Positions have no fixed default: their readers
// pass one computed from the work area and the picture sizes. A stored value
// outside its range reads as the default, as a missing one does.
constexpr TableRow kSettings[] = {
    {SettingId::MainTop,    {POSITION_KEY, L"Main_Top",   1, kAny, kAll}},
    {SettingId::TalkTop,    {POSITION_KEY, L"Talk_Top",   1, kAny, kAll}},
    {SettingId::MainPosX,   {POSITION_KEY, L"Main_Pos_X", 0, kAny, kAll}},
    {SettingId::MainPosY,   {POSITION_KEY, L"Main_Pos_Y", 0, kAny, kAll}},
    {SettingId::TalkPosX,   {POSITION_KEY, L"Talk_Pos_X", 0, kAny, kAll}},
    {SettingId::TalkPosY,   {POSITION_KEY, L"Talk_Pos_Y", 0, kAny, kAll}},
    {SettingId::ShowMain,   {OPTION_KEY,   L"Show_Main",  1, kAny, kAll}},
    {SettingId::ShowTalk,   {OPTION_KEY,   L"Show_Talk",  1, kAny, kAll}},
    // 0 Hard, 1 Medium, 2 Easy: another number would check no level in the menu.
    {SettingId::Difficulty, {OPTION_KEY,   L"difference", 2, 0, 2}},
    {SettingId::TimeSet,    {OPTION_KEY,   L"TimeSet",    5, kAny, kAll}},
    {SettingId::DicCount,   {OPTION_KEY,   L"DicCount",   0, kAny, kAll}},
    // 1: the user put the bubble at Talk_Pos_X/Y; 0: it stands beside the character,
    // wherever that goes; -1: none stored, as by versions that kept no such mark.
    {SettingId::TalkPlaced, {POSITION_KEY, L"Talk_Placed", -1, kAny, kAll}},
    // A key as the system's hotkey control gives it: the virtual key in the low byte,
    // HOTKEYF_* in the next (an arrow carries HOTKEYF_EXT); bit 16 set: turned off.
    {SettingId::HotKeyNext,    {OPTION_KEY, L"HotKey_Next",    kCtrlAlt << 8 | HOTKEYF_EXT << 8 | VK_RIGHT, kAny, kAll}},
    {SettingId::HotKeyBack,    {OPTION_KEY, L"HotKey_Back",    kCtrlAlt << 8 | HOTKEYF_EXT << 8 | VK_LEFT, kAny, kAll}},
    {SettingId::HotKeyKnown,   {OPTION_KEY, L"HotKey_Known",   kCtrlAlt << 8 | 'K', kAny, kAll}},
    {SettingId::HotKeyUnknown, {OPTION_KEY, L"HotKey_Unknown", kCtrlAlt << 8 | 'J', kAny, kAll}},
    {SettingId::HotKeyReveal,  {OPTION_KEY, L"HotKey_Reveal",  kCtrlAlt << 8 | HOTKEYF_EXT << 8 | VK_DOWN, kAny, kAll}},
    {SettingId::HotKeySpeak,   {OPTION_KEY, L"HotKey_Speak",   kCtrlAlt << 8 | 'S', kAny, kAll}},
    {SettingId::HotKeyHide,    {OPTION_KEY, L"HotKey_Hide",    kCtrlAlt << 8 | 'H', kAny, kAll}},
    // A value of its own, not a fourth level: earlier builds read only the three.
    {SettingId::Recall,        {OPTION_KEY, L"Recall",         0, kAny, kAll}},
    // 1: each new word is read out as it appears.
    {SettingId::SpeakEachWord, {OPTION_KEY, L"Speak_Each_Word", 0, kAny, kAll}},
};
static_assert(std::size(kSettings) == 21);

constexpr bool RowsInIdOrder() {
    for (std::size_t i = 0; i < std::size(kSettings); ++i) {
        if (static_cast<std::size_t>(kSettings[i].id) != i) return false;
    }
    return true;
}
static_assert(RowsInIdOrder(), "Setting() indexes the table by SettingId");

}  // namespace

std::int32_t ReadSetting(HKEY root, const wchar_t* keyPath, const wchar_t* valueName,
                         std::int32_t defaultValue) {
    RegistryKey key;
    DWORD disposition = 0;
    // Creating the key on read is deliberate: the first read of a run leaves the
    // program's keys in place, empty, for the writes that follow.
    if (RegCreateKeyExW(root, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ, nullptr,
                        key.put(), &disposition) != ERROR_SUCCESS) {
        return defaultValue;
    }
    BYTE data[4] = {};
    DWORD size = sizeof data;
    DWORD type = REG_NONE;
    // Only a REG_DWORD is a number: the 4 bytes of a text "5" would read as 53,
    // and a text "0" as a flag that is set.
    if (RegQueryValueExW(key.get(), valueName, nullptr, &type, data, &size) != ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof data) {
        return defaultValue;
    }
    std::uint32_t bits = data[0] | (data[1] << 8) | (data[2] << 16) | (std::uint32_t(data[3]) << 24);
    std::int32_t value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

int WriteSetting(HKEY root, const wchar_t* keyPath, const wchar_t* valueName, std::int32_t value) {
    RegistryKey key;
    DWORD disposition = 0;
    if (RegCreateKeyExW(root, keyPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr,
                        key.put(), &disposition) != ERROR_SUCCESS) {
        return 0;
    }
    const DWORD data = static_cast<DWORD>(value);
    return RegSetValueExW(key.get(), valueName, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                          sizeof data) == ERROR_SUCCESS ? 1 : 0;
}

const SettingInfo& Setting(SettingId id) {
    return kSettings[static_cast<std::size_t>(id)].info;
}

std::int32_t ReadSetting(SettingId id) {
    return ReadSetting(id, Setting(id).defaultValue);
}

std::int32_t ReadSetting(SettingId id, std::int32_t layoutDefault) {
    const SettingInfo& s = Setting(id);
    const std::int32_t value = ReadSetting(HKEY_CURRENT_USER, s.keyPath, s.valueName, layoutDefault);
    return value < s.least || value > s.most ? layoutDefault : value;
}

bool SettingStored(SettingId id) {
    // Two reads with two defaults: only a stored value can come back from both.
    const SettingInfo& s = Setting(id);
    return ReadSetting(HKEY_CURRENT_USER, s.keyPath, s.valueName, 0) != 0 ||
           ReadSetting(HKEY_CURRENT_USER, s.keyPath, s.valueName, 1) != 1;
}

int WriteSetting(SettingId id, std::int32_t value) {
    const SettingInfo& s = Setting(id);
    return WriteSetting(HKEY_CURRENT_USER, s.keyPath, s.valueName, value);
}

std::wstring ReadOptionText(const wchar_t* valueName) {
    RegistryKey key;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, OPTION_KEY, 0, KEY_QUERY_VALUE, key.put()) != ERROR_SUCCESS) return {};
    wchar_t data[1025];
    DWORD size = sizeof data;
    DWORD type = 0;
    if (RegQueryValueExW(key.get(), valueName, nullptr, &type, reinterpret_cast<BYTE*>(data), &size) != ERROR_SUCCESS ||
        type != REG_SZ || size < sizeof(wchar_t) || size % sizeof(wchar_t) != 0) {
        return {};
    }
    std::wstring_view text(data, size / sizeof(wchar_t));
    // A text stored without its terminating NUL is still the whole text; one with a
    // second text after a NUL is not one name.
    if (text.back() == L'\0') text.remove_suffix(1);
    if (text.find(L'\0') != std::wstring_view::npos) return {};
    return std::wstring(text);
}

int WriteOptionText(const wchar_t* valueName, const std::wstring& text) {
    RegistryKey key;
    if (RegCreateKeyExW(HKEY_CURRENT_USER, OPTION_KEY, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_SET_VALUE, nullptr,
                        key.put(), nullptr) != ERROR_SUCCESS) {
        return 0;
    }
    return RegSetValueExW(key.get(), valueName, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS ? 1 : 0;
}
