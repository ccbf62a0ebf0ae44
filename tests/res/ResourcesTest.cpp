#include "Homepage.h"
#include "Version.h"
#include "res/resource.h"
#include "tests/support/WinTestSupport.h"
#include "ui/CommonControls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace testing_support;

namespace {

// The dialogs are measured as the program shows them: aware of the display's scale, as
// its manifest declares (per-monitor version 2), so at a scale above 100 % the fonts and
// the controls are the scaled ones. Where the call is missing the test measures at 100 %.
const bool g_scaleAware = [] {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    using SetContext = BOOL(WINAPI*)(HANDLE);
    const auto context = reinterpret_cast<SetContext>(
        reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDpiAwarenessContext")));
    if (context && context(reinterpret_cast<HANDLE>(-4) /* DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2 */)) return true;
    // Older systems (and Wine) know the system-aware form.
    using SetAware = BOOL(WINAPI*)();
    const auto aware = reinterpret_cast<SetAware>(reinterpret_cast<void*>(GetProcAddress(user32, "SetProcessDPIAware")));
    return aware && aware();
}();

std::wstring MenuText(HMENU menu, UINT item, UINT by) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, item, text, 128, by);
    return text;
}

TEST(Resources, PopupMenuHoldsEveryCommandWithItsKoreanText) {
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_POPUP_MENU));
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(GetMenuItemCount(menu), 1);
    EXPECT_EQ(MenuText(menu, 0, MF_BYPOSITION), L"PopUp Menu");
    HMENU popup = GetSubMenu(menu, 0);
    ASSERT_NE(popup, nullptr);

    struct Item { UINT id; const wchar_t* text; };
    const Item items[] = {
        {ID_HIDE_TALK, L"말풍선 숨기기"},          {ID_HIDE_MAIN, L"케릭터 윈도 숨기기"},
        {ID_TOPMOST, L"언제나 위로 표시"},         {ID_LEVEL_HARD, L"상 : 한자만 나옵니다"},
        {ID_LEVEL_MEDIUM, L"중 : 요미가나도 나옵니다"}, {ID_LEVEL_EASY, L"하 : 전부 나옵니다"},
        {ID_SET_INTERVAL, L"대기시간 조절"},       {ID_ABOUT, L"이 프로그램은?"},
        {ID_EXIT, L"종료"},
    };
    for (const Item& item : items) {
        EXPECT_EQ(MenuText(popup, item.id, MF_BYCOMMAND), item.text) << item.id;
        EXPECT_EQ(GetMenuState(popup, item.id, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED | MF_DISABLED), 0u);
    }
    // Top level of the popup: submenu, item, separator, submenu, item, separator, item, separator, item.
    ASSERT_EQ(GetMenuItemCount(popup), 9);
    EXPECT_EQ(MenuText(popup, 0, MF_BYPOSITION), L"윈도우 숨기기");
    EXPECT_EQ(MenuText(popup, 3, MF_BYPOSITION), L"난이도 조절");
    for (int separator : {2, 5, 7}) EXPECT_TRUE(GetMenuState(popup, separator, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(popup, 3), 0), static_cast<UINT>(ID_LEVEL_HARD));
    DestroyMenu(menu);
}

// The fixed header of a DIALOGEX template.
#pragma pack(push, 1)
struct DialogExHeader {
    WORD version, signature;
    DWORD helpId, exStyle, style;
    WORD items;
    short x, y, cx, cy;
};
#pragma pack(pop)

TEST(Resources, DialogTemplatesHaveTheirStylesAndSizes) {
    struct Case { int id; DWORD style; DWORD exStyle; WORD items; short cx, cy; };
    const Case cases[] = {
        {IDD_MAIN, 0x80000048, WS_EX_TOPMOST, 0, 136, 113},
        {IDD_TALK, 0x8000024A, 0, 0, 118, 55},
        {IDD_INTERVAL, 0x80C800C8, 0, 4, 115, 41},
        {IDD_ABOUT, 0x80C800C8, 0, 16, 203, 198},
    };
    for (const Case& c : cases) {
        HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(c.id), MAKEINTRESOURCEW(5) /* RT_DIALOG */);
        ASSERT_NE(found, nullptr) << c.id;
        const auto* header = static_cast<const DialogExHeader*>(LockResource(LoadResource(nullptr, found)));
        ASSERT_EQ(header->signature, 0xFFFF) << c.id;
        EXPECT_EQ(header->style, c.style) << c.id;
        EXPECT_EQ(header->exStyle, c.exStyle) << c.id;
        EXPECT_EQ(header->items, c.items) << c.id;
        EXPECT_EQ(header->x, 0);
        EXPECT_EQ(header->y, 0);
        EXPECT_EQ(header->cx, c.cx) << c.id;
        EXPECT_EQ(header->cy, c.cy) << c.id;
    }
}

INT_PTR CALLBACK NoOpDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

std::wstring Text(HWND hwnd) {
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return text;
}

TEST(Resources, DialogsShowTheirKoreanTexts) {
    HWND interval = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_INTERVAL), nullptr, NoOpDialog, 0);
    ASSERT_NE(interval, nullptr);
    EXPECT_EQ(Text(interval), L"시간 설정");
    EXPECT_EQ(Text(GetDlgItem(interval, IDOK)), L"확인");
    EXPECT_EQ(Text(GetDlgItem(interval, IDCANCEL)), L"취소");
    EXPECT_TRUE(GetWindowLongW(GetDlgItem(interval, IDC_INTERVAL_EDIT), GWL_STYLE) & ES_NUMBER);
    DestroyWindow(interval);

    HWND about = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUT), nullptr, NoOpDialog, 0);
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(Text(about), L"Orvela...  버젼 " ORVELA_VERSION_STRING_W L"  (07'.1.17)");
    EXPECT_EQ(Text(GetDlgItem(about, IDOK)), L"확 인");
    const std::wstring link = Text(GetDlgItem(about, IDC_HOMEPAGE_LINK));
    if (ORVELA_HAS_HOMEPAGE) {
        EXPECT_EQ(link, ORVELA_HOMEPAGE_URL_W) << "the link button shows the web page's address";
    } else {
        EXPECT_EQ(link, L"읽어보기.txt 열기") << "without a web page the button opens the read-me";
    }
    // The contact line leads into the button: to the web page, or to the read-me.
    bool contactLine = false;
    for (HWND control = GetWindow(about, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
        const std::wstring text = Text(control);
        EXPECT_EQ(text.find(L"example."), std::wstring::npos) << "a placeholder address in the About dialog";
        if (text == (ORVELA_HAS_HOMEPAGE ? L"문의와 의견은 아래 홈페이지로 보내 주세요"
                                         : L"문의와 도움말은 읽어보기.txt에 있습니다")) {
            contactLine = true;
        }
    }
    EXPECT_TRUE(contactLine);
    EXPECT_FALSE(GetWindowLongW(GetDlgItem(about, IDC_HOMEPAGE_LINK), GWL_STYLE) & WS_TABSTOP);
    DestroyWindow(about);
}

BOOL CALLBACK AddDialogId(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR ids) {
    if (IS_INTRESOURCE(name)) reinterpret_cast<std::vector<int>*>(ids)->push_back(static_cast<int>(
        reinterpret_cast<ULONG_PTR>(name)));
    return TRUE;
}

std::string Utf8(std::wstring text) {
    std::replace(text.begin(), text.end(), L'\n', L'|');  // one line per text in the printout
    std::string out(static_cast<std::size_t>(text.size() * 3 + 1), '\0');
    out.resize(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()),
                                                            out.data(), static_cast<int>(out.size()), nullptr,
                                                            nullptr)));
    return out;
}

// Every static text and button caption of every dialog fits its control, with room
// to spare, in the dialog's own font, so nothing is cut off, and no two controls
// overlap (a group box holds its texts, it overlaps none): the template's units
// round to pixels differently at each scale. Needs the Korean font set-up of the
// test prefix: without it Hangul measures as boxes. Prints what it measured.
TEST(Resources, EveryStaticTextFitsItsControlWithRoomToSpare) {
    std::vector<int> dialogs;
    EnumResourceNamesW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(5) /* RT_DIALOG */, AddDialogId,
                       reinterpret_cast<LONG_PTR>(&dialogs));
    ASSERT_GE(dialogs.size(), 4u);
    ASSERT_TRUE(UseHotKeyControl()) << "the key dialog holds the system's hotkey control";
    {
        HDC screen = GetDC(nullptr);
        std::printf("measured at %d DPI (%s)\n", GetDeviceCaps(screen, LOGPIXELSY),
                    g_scaleAware ? "aware of the scale" : "unaware");
        ReleaseDC(nullptr, screen);
    }
    int measured = 0, buttons = 0;
    for (int id : dialogs) {
        HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id), nullptr, NoOpDialog, 0);
        ASSERT_NE(dialog, nullptr) << id;
        std::vector<std::pair<RECT, std::wstring>> placed;  // every control but the group boxes
        for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
            wchar_t kind[32] = {};
            GetClassNameW(control, kind, 32);
            const bool groupBox = _wcsicmp(kind, L"Button") == 0 &&
                                  (GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK) == BS_GROUPBOX;
            if (groupBox) continue;
            RECT rect{};
            GetWindowRect(control, &rect);
            for (const auto& [other, otherText] : placed) {
                RECT both{};
                EXPECT_FALSE(IntersectRect(&both, &rect, &other))
                    << "dialog " << id << ": \"" << Utf8(Text(control)) << "\" overlaps \"" << Utf8(otherText)
                    << "\" by " << both.right - both.left << " x " << both.bottom - both.top << " px";
            }
            placed.push_back({rect, Text(control)});
        }
        for (HWND control = GetWindow(dialog, GW_CHILD); control; control = GetWindow(control, GW_HWNDNEXT)) {
            wchar_t className[32] = {};
            GetClassNameW(control, className, 32);
            bool wraps = false;
            if (_wcsicmp(className, L"Static") == 0) {
                const LONG type = GetWindowLongW(control, GWL_STYLE) & SS_TYPEMASK;
                if (type != SS_LEFT && type != SS_CENTER && type != SS_RIGHT && type != SS_LEFTNOWORDWRAP &&
                    type != SS_SIMPLE) {
                    continue;  // pictures and frames hold no text
                }
                wraps = type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT;
                ++measured;
            } else if (_wcsicmp(className, L"Button") == 0) {
                // Push buttons and group boxes write their caption on one line.
                const LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
                if (type != BS_PUSHBUTTON && type != BS_DEFPUSHBUTTON && type != BS_GROUPBOX) continue;
                ++buttons;
            } else {
                continue;
            }
            const TextFit fit = MeasureText(control, wraps);
            std::printf("dialog %d: control %ldx%ld, at %ld wide needs %ldx%ld, on one line %ldx%ld: %s\n", id,
                        fit.control.cx, fit.control.cy, fit.width, fit.needed.cx, fit.needed.cy, fit.oneLine.cx,
                        fit.oneLine.cy, Utf8(fit.text).c_str());
            EXPECT_TRUE(fit.fits()) << "dialog " << id << ": \"" << Utf8(fit.text) << "\" needs " << fit.needed.cx
                                    << " x " << fit.needed.cy << " px at " << fit.width << " px wide, in a control of "
                                    << fit.control.cx << " x " << fit.control.cy << " px";
        }
        DestroyWindow(dialog);
    }
    EXPECT_GE(measured, 12) << "the interval dialog's label and the About dialog's eleven texts";
    EXPECT_GE(buttons, 7) << "the two dialogs' buttons, the link among them, and the three group boxes";
}

// The icon group as the resource compiler stored it: LoadImage would scale any size to
// the one asked for, so only the group tells which images the icon holds.
#pragma pack(push, 2)
struct IconGroupEntry {
    BYTE width;   // 0 means 256
    BYTE height;
    BYTE colours;
    BYTE reserved;
    WORD planes;
    WORD bitCount;
    DWORD bytes;
    WORD id;      // the RT_ICON resource holding the image
};
struct IconGroupHeader {
    WORD reserved;
    WORD type;    // 1: icons
    WORD count;
};
#pragma pack(pop)

TEST(Resources, TrayIconHoldsTheSmallSizesOfEachScaleAndThe32By32Image) {
    const HMODULE module = GetModuleHandleW(nullptr);
    const HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(IDI_APP), RT_GROUP_ICON);
    ASSERT_NE(found, nullptr);
    const auto* group = static_cast<const BYTE*>(LockResource(LoadResource(module, found)));
    ASSERT_NE(group, nullptr);
    ASSERT_GE(SizeofResource(module, found), sizeof(IconGroupHeader));
    IconGroupHeader header{};
    std::memcpy(&header, group, sizeof header);
    EXPECT_EQ(header.type, 1);
    ASSERT_EQ(header.count, 4) << "16, 20 and 24 for the tray at 100, 125 and 150 %, and the drawn 32";
    ASSERT_GE(SizeofResource(module, found), sizeof header + header.count * sizeof(IconGroupEntry));
    // Each size the tray asks for is an image of its own, so the tray shows one drawn for
    // it rather than one Windows shrank.
    struct Wanted { int size; WORD bits; };
    const Wanted wanted[] = {{32, 4}, {16, 32}, {20, 32}, {24, 32}};
    for (int i = 0; i < header.count; ++i) {
        IconGroupEntry entry{};
        std::memcpy(&entry, group + sizeof header + i * sizeof entry, sizeof entry);
        EXPECT_EQ(entry.width, wanted[i].size) << i;
        EXPECT_EQ(entry.height, wanted[i].size) << i;
        EXPECT_EQ(entry.bitCount, wanted[i].bits) << i;
        // The image itself says the same: its width, its height doubled by the mask.
        const HRSRC image = FindResourceW(module, MAKEINTRESOURCEW(entry.id), RT_ICON);
        ASSERT_NE(image, nullptr);
        ASSERT_GE(SizeofResource(module, image), sizeof(BITMAPINFOHEADER));
        BITMAPINFOHEADER bitmap{};
        std::memcpy(&bitmap, LockResource(LoadResource(module, image)), sizeof bitmap);
        EXPECT_EQ(bitmap.biWidth, wanted[i].size) << i;
        EXPECT_EQ(bitmap.biHeight, 2 * wanted[i].size) << i;
        EXPECT_EQ(bitmap.biBitCount, wanted[i].bits) << i;
    }
}

}  // namespace
