#include "settings/SettingsStore.h"

#include "settings/RegistryKey.h"

#include <commctrl.h>

#include <cstring>
#include <iterator>

namespace {

struct TableRow {
    SettingId id;
    SettingInfo info;
};

constexpr std::int32_t kCtrlAlt = HOTKEYF_CONTROL | HOTKEYF_ALT;

// The one table of stored values. Positions have no fixed default: their readers
// pass one computed from the work area and the picture sizes.
constexpr TableRow kSettings[] = {
    {SettingId::MainTop,    {POSITION_KEY, L"Main_Top",   1}},
    {SettingId::TalkTop,    {POSITION_KEY, L"Talk_Top",   1}},
    {SettingId::MainPosX,   {POSITION_KEY, L"Main_Pos_X", 0}},
    {SettingId::MainPosY,   {POSITION_KEY, L"Main_Pos_Y", 0}},
    {SettingId::TalkPosX,   {POSITION_KEY, L"Talk_Pos_X", 0}},
    {SettingId::TalkPosY,   {POSITION_KEY, L"Talk_Pos_Y", 0}},
    {SettingId::ShowMain,   {OPTION_KEY,   L"Show_Main",  1}},
    {SettingId::ShowTalk,   {OPTION_KEY,   L"Show_Talk",  1}},
    {SettingId::Difficulty, {OPTION_KEY,   L"difference", 2}},
    {SettingId::TimeSet,    {OPTION_KEY,   L"TimeSet",    5}},
    {SettingId::DicCount,   {OPTION_KEY,   L"DicCount",   0}},
    // 1: the user put the bubble at Talk_Pos_X/Y; 0: it stands beside the character,
    // wherever that goes; -1: none stored, as by versions that kept no such mark.
    {SettingId::TalkPlaced, {POSITION_KEY, L"Talk_Placed", -1}},
    // A key as the system's hotkey control gives it: the virtual key in the low byte,
    // HOTKEYF_* in the next (an arrow carries HOTKEYF_EXT); bit 16 set: turned off.
    {SettingId::HotKeyNext,    {OPTION_KEY, L"HotKey_Next",    kCtrlAlt << 8 | HOTKEYF_EXT << 8 | VK_RIGHT}},
    {SettingId::HotKeyBack,    {OPTION_KEY, L"HotKey_Back",    kCtrlAlt << 8 | HOTKEYF_EXT << 8 | VK_LEFT}},
    {SettingId::HotKeyKnown,   {OPTION_KEY, L"HotKey_Known",   kCtrlAlt << 8 | 'K'}},
    {SettingId::HotKeyUnknown, {OPTION_KEY, L"HotKey_Unknown", kCtrlAlt << 8 | 'J'}},
    {SettingId::HotKeyReveal,  {OPTION_KEY, L"HotKey_Reveal",  kCtrlAlt << 8 | HOTKEYF_EXT << 8 | VK_DOWN}},
    {SettingId::HotKeySpeak,   {OPTION_KEY, L"HotKey_Speak",   kCtrlAlt << 8 | 'S'}},
    {SettingId::HotKeyHide,    {OPTION_KEY, L"HotKey_Hide",    kCtrlAlt << 8 | 'H'}},
    // A value of its own, not a fourth level: earlier builds read only the three.
    {SettingId::Recall,        {OPTION_KEY, L"Recall",         0}},
};
static_assert(std::size(kSettings) == 20);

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
    // The type is not checked: any 4 bytes of data are taken as the number.
    if (RegQueryValueExW(key.get(), valueName, nullptr, nullptr, data, &size) != ERROR_SUCCESS ||
        size != sizeof data) {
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
    const SettingInfo& s = Setting(id);
    return ReadSetting(HKEY_CURRENT_USER, s.keyPath, s.valueName, s.defaultValue);
}

std::int32_t ReadSetting(SettingId id, std::int32_t layoutDefault) {
    const SettingInfo& s = Setting(id);
    return ReadSetting(HKEY_CURRENT_USER, s.keyPath, s.valueName, layoutDefault);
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
