/*
 * Checks the menu, dialogs and icon compiled into the test program itself, without running the
 * application. The menu is loaded and searched by command and by position. Dialogs are looked at
 * twice: as raw template bytes for style and size, and as real windows for the texts they show.
 * What a test loads or creates it also destroys, because none of it is attached to a window that
 * would do so.
 */
#include "res/resource.h"
#include "tests/win/WinTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "by" says whether item is a position or a command id. An item that does not exist leaves the
// text empty, so the comparison fails.
std::wstring MenuText(HMENU menu, UINT item, UINT by) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, item, text, 128, by);
    return text;
}

TEST(Resources, PopupMenuHoldsEveryCommandWithItsKoreanText) {
    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDR_POPUP_MENU));
    ASSERT_NE(menu, nullptr);
    // A popup menu resource is a bar with one entry; the menu the user sees is that entry's
    // submenu.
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
        // A search by command also goes down into submenus, so the hide and level items are found
        // from the top.
        EXPECT_EQ(MenuText(popup, item.id, MF_BYCOMMAND), item.text) << item.id;
        // For a missing item GetMenuState returns all bits set, which fails this check as well.
        EXPECT_EQ(GetMenuState(popup, item.id, MF_BYCOMMAND) & (MF_CHECKED | MF_GRAYED | MF_DISABLED), 0u);
    }
    // Top level of the popup: submenu, item, separator, submenu, item, separator, item, separator, item.
    ASSERT_EQ(GetMenuItemCount(popup), 9);
    EXPECT_EQ(MenuText(popup, 0, MF_BYPOSITION), L"윈도우 숨기기");
    EXPECT_EQ(MenuText(popup, 3, MF_BYPOSITION), L"난이도 조절");
    for (int separator : {2, 5, 7}) EXPECT_TRUE(GetMenuState(popup, separator, MF_BYPOSITION) & MF_SEPARATOR);
    EXPECT_EQ(GetMenuItemID(GetSubMenu(popup, 3), 0), static_cast<UINT>(ID_LEVEL_HARD));
    // Takes the submenus with it, so popup needs no call of its own.
    DestroyMenu(menu);
}

// The fixed header of a DIALOGEX template.
#pragma pack(push, 1)
struct DialogExHeader {
    // Laid straight over the resource bytes, so order and widths must stay as they are: 4 + 12 + 2
    // + 8 = 26 bytes. Packing keeps the compiler from adding any.
    WORD version, signature;
    DWORD helpId, exStyle, style;
    WORD items;
    short x, y, cx, cy;
};
#pragma pack(pop)

TEST(Resources, DialogTemplatesHaveTheirStylesAndSizes) {
    // cx and cy are in dialog units, which depend on the dialog's font, not in pixels.
    struct Case { int id; DWORD style; DWORD exStyle; WORD items; short cx, cy; };
    const Case cases[] = {
        {IDD_MAIN, 0x80000048, WS_EX_TOPMOST, 0, 136, 113},
        {IDD_TALK, 0x8000024A, 0, 0, 118, 55},
        {IDD_INTERVAL, 0x80C800C8, 0, 4, 115, 41},
        {IDD_ABOUT, 0x80C800C8, 0, 16, 203, 198},
    };
    for (const Case& c : cases) {
        // The type is written out in its wide form because RT_DIALOG changes with the UNICODE
        // setting.
        HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(c.id), MAKEINTRESOURCEW(5) /* RT_DIALOG */);
        ASSERT_NE(found, nullptr) << c.id;
        // Points into the loaded module, so there is nothing to free.
        const auto* header = static_cast<const DialogExHeader*>(LockResource(LoadResource(nullptr, found)));
        // 0xFFFF marks an extended template. A plain one starts with its style instead, and the
        // fields below would then be read from the wrong places, so the test stops.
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

// FALSE leaves each message to the default handling, so the texts read are those of the template
// and not ones set by program code.
INT_PTR CALLBACK NoOpDialog(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

std::wstring Text(HWND hwnd) {
    wchar_t text[256] = {};
    GetWindowTextW(hwnd, text, 256);
    return text;
}

TEST(Resources, DialogsShowTheirKoreanTexts) {
    // Created modeless, so the call returns at once and the controls can be read without a message
    // loop.
    HWND interval = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_INTERVAL), nullptr, NoOpDialog, 0);
    ASSERT_NE(interval, nullptr);
    EXPECT_EQ(Text(interval), L"시간 설정");
    EXPECT_EQ(Text(GetDlgItem(interval, IDOK)), L"확인");
    EXPECT_EQ(Text(GetDlgItem(interval, IDCANCEL)), L"취소");
    // The edit box itself turns away typed characters that are not digits.
    EXPECT_TRUE(GetWindowLongW(GetDlgItem(interval, IDC_INTERVAL_EDIT), GWL_STYLE) & ES_NUMBER);
    DestroyWindow(interval);

    HWND about = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDD_ABOUT), nullptr, NoOpDialog, 0);
    ASSERT_NE(about, nullptr);
    // The version is spelled out here, so this line has to change along with the dialog's title.
    EXPECT_EQ(Text(about), L"Orvela...  버젼 1.97  (07'.1.17)");
    EXPECT_EQ(Text(GetDlgItem(about, IDOK)), L"확 인");
    // Searching backwards from position 0 can match nowhere else, so a result of 0 means "starts
    // with".
    const std::wstring link = Text(GetDlgItem(about, IDC_HOMEPAGE_LINK));
    EXPECT_EQ(link.rfind(L"http", 0), 0u) << "the link button shows the web page's address";
    // Without this style the Tab key passes over the link.
    EXPECT_FALSE(GetWindowLongW(GetDlgItem(about, IDC_HOMEPAGE_LINK), GWL_STYLE) & WS_TABSTOP);
    DestroyWindow(about);
}

TEST(Resources, TrayIconIsOne32By32Image) {
    // Zero sizes with LR_DEFAULTSIZE ask for the system's icon size. The icon is not loaded as
    // shared, so it is destroyed at the end.
    HICON icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDI_APP), IMAGE_ICON, 0, 0,
                                               LR_DEFAULTSIZE));
    ASSERT_NE(icon, nullptr);
    ICONINFO info{};
    // Hands over new bitmaps that the caller has to delete. A black-and-white icon has no colour
    // bitmap, hence the check before the second delete.
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP mask{};
    GetObjectW(info.hbmMask, sizeof mask, &mask);
    EXPECT_EQ(mask.bmWidth, 32);
    DeleteObject(info.hbmMask);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    DestroyIcon(icon);
}

}  // namespace
