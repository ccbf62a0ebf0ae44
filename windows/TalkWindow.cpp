#include "windows/TalkWindow.h"

#include "app/AppState.h"
#include "settings/SettingsStore.h"
#include "ui/Dialogs.h"
#include "windows/ScopedHandles.h"

#include <cwchar>
#include <iterator>

namespace {

// Where each field is written and at which levels: the reading above the
// headword, the meaning below it, all inside textRect.
struct TextRow {
    const char16_t* (*field)(const WordEntry&);
    bool (*shownAt)(std::int32_t difficulty);
    LONG height;  // cell height in pixels
    int x;
    int y;
};

constexpr TextRow kTextRows[] = {
    {[](const WordEntry& w) -> const char16_t* { return w.hanja; },
     [](std::int32_t) { return true; }, 50, 10, 55},
    {[](const WordEntry& w) -> const char16_t* { return w.yomigana; },
     [](std::int32_t level) { return level != Hard; }, 20, 10, 30},
    {[](const WordEntry& w) -> const char16_t* { return w.meaning; },
     [](std::int32_t level) { return level == Easy; }, 20, 10, 110},
};

}  // namespace

TalkWindow& TalkWindow::Instance() {
    static TalkWindow window;  // zeroed static storage
    return window;
}

TalkWindow& TalkWindow::From(HWND hwnd) {
    TalkWindow& window = Instance();
    if (!window.hwnd) window.Construct(hwnd);
    return window;
}

void TalkWindow::Construct(HWND window) {
    hwnd = window;
    textRect = {10, 20, 300, 130};
    topmost = ReadSetting(SettingId::TalkTop);
    AppState.difficulty = ReadSetting(SettingId::Difficulty);
    AppState.wordIntervalMs = IntervalMsFromStoredSeconds(ReadSetting(SettingId::TimeSet));
    wcsncpy(textFont.lfFaceName, L"굴림", LF_FACESIZE - 1);
    imageFile = L"Talk.png";
    imageHelper.CheckImage(imageFile);
    const ImageSize size = imageHelper.GetImageSize(imageFile);
    width = static_cast<std::int32_t>(size.width);
    height = static_cast<std::int32_t>(size.height);
    // Only after the picture check: a message about the picture waits for the user,
    // and its loop would deliver ticks to a bubble not yet placed, moving the cursor
    // past words that nobody saw.
    SetTimer(hwnd, WORD_TIMER_ID, static_cast<UINT>(AppState.wordIntervalMs), nullptr);
}

void TalkWindow::PlaceAtStart() {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &AppState.workArea, 0);
    // By default the bubble's right edge touches the character's left edge and
    // their tops are level.
    const std::int32_t defaultX = AppState.workArea.right - width - AppState.mainWidth;
    const std::int32_t defaultY = AppState.workArea.bottom - AppState.mainHeight;
    const std::int32_t storedX = ReadSetting(SettingId::TalkPosX, defaultX);
    const std::int32_t storedY = ReadSetting(SettingId::TalkPosY, defaultY);
    UseStoredPosition(storedX, storedY, defaultX, defaultY);
    PlaceLayered();
    // The first word shows now, not one interval later.
    SendMessageW(hwnd, WM_TIMER, 0, 0);
}

void TalkWindow::ShowNextWord() {
    currentWord = NextWord();
    // Only the text area is repainted: the rest of the bubble does not change.
    InvalidateRect(hwnd, &textRect, TRUE);
}

void TalkWindow::Paint() {
    if (!AppState.showTalk) {
        ShowWindow(AppState.talkHwnd, SW_HIDE);
        return;
    }
    ShowWindow(AppState.talkHwnd, SW_SHOW);
    DrawContent(BeginPaint(hwnd, &paintStruct));
    EndPaint(hwnd, &paintStruct);
}

void TalkWindow::DrawContent(HDC target) {
    dc = target;
    imageHelper.PaintImage(dc, imageFile);
    SetBkMode(dc, TRANSPARENT);
    for (const TextRow& row : kTextRows) {
        if (!row.shownAt(AppState.difficulty)) continue;
        textFont.lfHeight = row.height;
        DrawTextWithFont(*this, row.x, row.y, reinterpret_cast<const wchar_t*>(row.field(currentWord)),
                         textFont);
    }
}

void TalkWindow::StopWordTimer() {
    KillTimer(hwnd, WORD_TIMER_ID);
}

void DrawTextWithFont(FloatingWindow& window, int x, int y, const wchar_t* text, const LOGFONTW& font) {
    ScopedFont made(font);
    ScopedSelect selected(window.dc, made.get());
    TextOutW(window.dc, x, y, text, lstrlenW(text));
}

INT_PTR CALLBACK TalkDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    TalkWindow& window = TalkWindow::From(hwnd);
    switch (message) {
    case WM_INITDIALOG:
        AppState.talkHwnd = hwnd;
        window.PlaceAtStart();
        break;
    case WM_TIMER:
        window.ShowNextWord();  // any timer id: the first word comes with id 0
        break;
    case WM_PAINT:
        window.Paint();
        break;
    case WM_DESTROY:
        window.StopWordTimer();
        break;
    case WM_CONTEXTMENU:
        window.ShowContextMenu(lParam);
        break;
    case WM_COMMAND:
        window.HandleCommand(wParam);
        break;
    case WM_LBUTTONDOWN:
        window.BeginDrag(lParam);
        break;
    case WM_MOUSEMOVE:
        window.DragMove();
        break;
    case WM_LBUTTONUP:
        window.EndDrag();
        break;
    case WM_CAPTURECHANGED:
        window.OnCaptureChanged();
        break;
    default:
        break;
    }
    return FALSE;
}
