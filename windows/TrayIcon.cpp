/*
 * Turns each tray operation into one NotifyTrayIcon call on a fresh record; Add comes first, since
 * the others address an existing icon by its owner and uID 0.
 */
#include "windows/TrayIcon.h"

#include "ui/Shell.h"

#include <algorithm>

namespace tray {

NOTIFYICONDATAW Record(HWND owner, UINT flags, HICON icon, std::u16string_view tip) {
    NOTIFYICONDATAW record{};
    record.cbSize = NOTIFYICONDATAW_V1_SIZE;
    record.hWnd = owner;
    record.uID = 0;
    record.uFlags = flags;
    if (flags & NIF_MESSAGE) record.uCallbackMessage = WM_TRAY_NOTIFY;
    if (flags & NIF_ICON) record.hIcon = icon;
    if (flags & NIF_TIP) {
        // At most 63 units are copied, so a 100-unit tip still ends in the NUL that the zeroed
        // record holds at szTip[63].
        const std::size_t units = std::min(tip.size(), kTrayTipUnits - 1);
        std::copy_n(tip.begin(), units, record.szTip);
    }
    return record;
}

bool Add(HWND owner, HICON icon, std::u16string_view tip) {
    NOTIFYICONDATAW record = Record(owner, NIF_MESSAGE | NIF_ICON | NIF_TIP, icon, tip);
    return NotifyTrayIcon(NIM_ADD, &record) != FALSE;
}

bool SetTip(HWND owner, std::u16string_view tip) {
    NOTIFYICONDATAW record = Record(owner, NIF_TIP, nullptr, tip);
    return NotifyTrayIcon(NIM_MODIFY, &record) != FALSE;
}

bool SetPicture(HWND owner, HICON icon) {
    // With NIF_ICON alone, the tip and callback message given by Add stay as they are.
    NOTIFYICONDATAW record = Record(owner, NIF_ICON, icon);
    return NotifyTrayIcon(NIM_MODIFY, &record) != FALSE;
}

bool Remove(HWND owner) {
    // No flags are needed: hWnd and uID alone identify the icon to delete.
    NOTIFYICONDATAW record = Record(owner, 0);
    return NotifyTrayIcon(NIM_DELETE, &record) != FALSE;
}

}  // namespace tray
