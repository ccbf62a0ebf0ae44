#pragma once
// The character window's one icon in the tray. Every call hands the shell a record
// built for that call alone, in the first layout, which every shell understands: no
// field is left over from an earlier call.

#include <windows.h>
#include <shellapi.h>

#include <cstddef>
#include <string_view>

// The tray icon's callback message, sent to the icon's owner.
constexpr UINT WM_TRAY_NOTIFY = WM_APP + 100;
// The first layout's tip holds this many units with its NUL.
constexpr std::size_t kTrayTipUnits = 64;

namespace tray {

// The record for the icon of `owner`: the fields `flags` names are set (the callback
// message, the picture, the tip cut to kTrayTipUnits), every other one is zero.
NOTIFYICONDATAW Record(HWND owner, UINT flags, HICON icon = nullptr, std::u16string_view tip = {});

bool Add(HWND owner, HICON icon, std::u16string_view tip);
bool SetTip(HWND owner, std::u16string_view tip);
bool SetPicture(HWND owner, HICON icon);
bool Remove(HWND owner);

}  // namespace tray
