#include "windows/TalkWindow.h"

#include "interval/WordInterval.h"
#include "state/AppState.h"
#include "settings/SettingsStore.h"
#include "ui/WindowDpi.h"
#include "windows/Placement.h"
#include "windows/TextRow.h"
#include "words/TextLayout.h"

#include <cwchar>

namespace {

// The reading from the middle level on, the meaning at the easy one; any other
// stored level draws as the middle one.
bool ShownAt(TextField field, std::int32_t difficulty) {
    switch (field) {
        case TextField::Hanja: return true;
        case TextField::Yomigana: return difficulty != Hard;
        case TextField::Meaning: return difficulty == Easy;
    }
    return false;
}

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
    topmost = ReadSetting(SettingId::TalkTop);
    AppState.difficulty = ReadSetting(SettingId::Difficulty);
    AppState.wordIntervalMs = IntervalMsFromStoredSeconds(ReadSetting(SettingId::TimeSet),
                                                          Setting(SettingId::TimeSet).defaultValue);
    wcsncpy(textFont.lfFaceName, L"굴림", LF_FACESIZE - 1);
    UsePicture(L"Talk.png");
    imageHelper.CheckImage(AppState.mainHwnd, imageFile);
    TakeTalkScale(WindowDpi(hwnd));
    // Only after the picture check: a message about the picture waits for the user,
    // and its loop would deliver ticks to a bubble not yet placed, moving the cursor
    // past words that nobody saw.
    SetTimer(hwnd, WORD_TIMER_ID, static_cast<UINT>(AppState.wordIntervalMs), nullptr);
}

void TalkWindow::PlaceAtStart() {
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &AppState.workArea, 0);
    const POINT beside = DefaultPosition();
    const std::int32_t storedX = ReadSetting(SettingId::TalkPosX, beside.x);
    const std::int32_t storedY = ReadSetting(SettingId::TalkPosY, beside.y);
    const std::int32_t mark = ReadSetting(SettingId::TalkPlaced);
    if (mark >= 0) {
        placed = mark != 0;
    } else {
        // Stored by a version that kept no mark, which stored the bubble's place at
        // every click on it as well: the place those versions chose by themselves
        // (level beside the character's corner) or the one beside the character now
        // is no place the user chose.
        const POINT earlierDefault = KeepTopLeftInside(
            {AppState.workArea.right - width - AppState.mainWidth, AppState.workArea.bottom - AppState.mainHeight},
            AppState.workArea);
        const bool atEarlierDefault = storedX == earlierDefault.x && storedY == earlierDefault.y;
        placed = !atEarlierDefault && !(storedX == beside.x && storedY == beside.y);
    }
    if (placed) {
        UseStoredPosition(storedX, storedY, beside);
    } else {
        windowRect.left = beside.x;
        windowRect.top = beside.y;
    }
    PlaceLayered();
    // The first word shows now, not one interval later.
    SendMessageW(hwnd, WM_TIMER, 0, 0);
}

void TalkWindow::TakeTalkScale(int newDpi) {
    TakeScale(newDpi);
    const TextArea area = ScaledTextArea(dpi);
    textRect = {area.left, area.top, area.right, area.bottom};
}

void TalkWindow::OnDpiChanged(int newDpi, const RECT& suggested) {
    TakeTalkScale(newDpi);
    const POINT beside = DefaultPosition();
    PlaceScaled(placed ? POINT{suggested.left, suggested.top} : beside, beside);
}

POINT TalkWindow::DefaultPosition() const {
    // Where the character stands; before it has a window, where it stands by default.
    RECT character{AppState.workArea.right - AppState.mainWidth, AppState.workArea.bottom - AppState.mainHeight,
                   AppState.workArea.right, AppState.workArea.bottom};
    if (IsWindow(AppState.mainHwnd)) GetWindowRect(AppState.mainHwnd, &character);
    // Beside a character larger than the screen this is the work area's top-left
    // corner: the bubble is then drawn over the character, but it can be read.
    return PlaceBeside(character, {width, height}, AppState.workArea);
}

void TalkWindow::KeepBesideCharacter() {
    if (placed || !hwnd || !IsWindow(hwnd)) return;
    const POINT beside = DefaultPosition();
    SetWindowPos(hwnd, nullptr, beside.x, beside.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TalkWindow::StorePlace() {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    WriteSetting(SettingId::TalkPosX, rect.left);
    WriteSetting(SettingId::TalkPosY, rect.top);
    WriteSetting(SettingId::TalkPlaced, placed ? 1 : 0);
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
    imageHelper.PaintImage(dc, imageFile, dpi);
    SetBkMode(dc, TRANSPARENT);
    // A list without a single word would leave the bubble blank: say why, at any level.
    const bool emptyList = AppState.words.empty();
    for (const TextRowLayout& normal : kTextRows) {
        const TextRowLayout row = ScaledRow(normal, dpi);
        std::u16string_view text = FieldText(currentWord, row.field);
        bool shown = ShownAt(row.field, AppState.difficulty);
        if (emptyList && row.field == TextField::Meaning) {
            text = reinterpret_cast<const char16_t*>(kEmptyListNotice);
            shown = true;
        }
        if (shown) DrawTextWithFont(dc, row, text, textFont, textRect);
    }
}

bool TalkWindow::PictureCoversWindow() const {
    if (!imageHelper.CoversItsRectangle(imageFile)) return false;
    // A picture replaced by a smaller one while the program runs leaves part of the window bare.
    const ImageSize size = imageHelper.GetImageSize(imageFile, dpi);
    return static_cast<std::int32_t>(size.width) >= width && static_cast<std::int32_t>(size.height) >= height;
}

void TalkWindow::StopWordTimer() {
    KillTimer(hwnd, WORD_TIMER_ID);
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
    case WM_ERASEBKGND:
        // A word change repaints the text area: the picture drawn over it hides whatever
        // the background brush would put there first, so that fill is left out.
        if (window.PictureCoversWindow()) {
            SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 1);
            return TRUE;
        }
        break;
    case WM_DPICHANGED:
        window.OnDpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, 0);  // handled: not resized from the template
        return TRUE;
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
