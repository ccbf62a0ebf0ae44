#include "windows/TalkWindow.h"

#include "interval/WordInterval.h"
#include "state/AppState.h"
#include "state/StudyState.h"
#include "settings/SettingsStore.h"
#include "study/Progress.h"
#include "study/ShownHistory.h"
#include "ui/WindowDpi.h"
#include "win32/WideText.h"
#include "windows/OpenPopups.h"
#include "windows/Placement.h"
#include "windows/ScopedHandles.h"
#include "windows/TextRow.h"
#include "windows/WordVoice.h"
#include "words/TextLayout.h"

#include <windowsx.h>

#include <cstdlib>
#include <optional>
#include <cwchar>
#include <iterator>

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

// The review mark: a short line at the text area's top right corner, right of
// where a reading usually ends; inside the text area, so a word change repaints
// it with the rest.
constexpr TextRowLayout kReviewMarkRow{TextField::Meaning, 14, 268, kTextArea.top};
// While a notice speaks of the word on display: the headword smaller, and the
// notice in bold between it and the meaning, as large as the reading row, so
// that the word, its reading, its meaning and what follows all show at once.
constexpr TextRowLayout kNoticeHanjaRow{TextField::Hanja, 30, 10, 55};
constexpr TextRowLayout kNoticeRow{TextField::Meaning, 20, 10, 86};
static_assert(kNoticeHanjaRow.y + kNoticeHanjaRow.height <= kNoticeRow.y &&
                  kNoticeRow.y + kNoticeRow.height <= kTextRows[2].y,
              "the notice lies between the smaller headword and the meaning");

// How long a notice shows, and how long a word stays once the mouse has left
// the bubble after the word timer came due under it.
constexpr UINT kNoticeMs = 2500;
// A hint says what to do: long enough to read twice.
constexpr UINT kHintMs = 8000;
constexpr UINT kStayAfterLeaveMs = 1000;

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
    // Owned by the character and a tool window, as the character is one: Windows gives
    // neither a taskbar button. (Wine's desktop goes by ownership alone: the character has
    // an owner of its own for it, see RunMainLoop.)
    SetWindowLongW(hwnd, GWL_EXSTYLE, GetWindowLongW(hwnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW);
    topmostSetting = SettingId::TalkTop;
    topmost = ReadSetting(topmostSetting);
    AppState.difficulty = ReadSetting(SettingId::Difficulty);
    AppState.recall = ReadSetting(SettingId::Recall);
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
    // The first word shows now, not one interval later, and the bubble is never seen
    // without it: chosen before the window is shown, drawn as soon as it is.
    SendMessageW(hwnd, WM_TIMER, 0, 0);
    PlaceLayered();
    UpdateWindow(hwnd);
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
    // A list swapped in without its study state (start-up always sets it up).
    if (Study.marks.words != &AppState.words || Study.marks.firstOf.size() != AppState.words.size()) {
        SetUpStudyList(Study.marks, AppState.words);
    }
    const std::int32_t today = Today();
    TellReviewsDue(today);
    const ShownWord shown = NextStudyWord(Study.marks, AppState.cursor, AppState.wordIndex, today);
    RememberShown(Study.history, shown);
    Show(shown);
}

void TalkWindow::TellReviewsDue(std::int32_t today) {
    // Once a learning day, before its first review: at the start, or at the day's turn.
    if (Study.dueToldDay == today) return;
    const std::size_t due = ReviewsDueToday(Study.marks, today);
    if (due == 0) return;
    Study.dueToldDay = today;
    ShowNotice((L"오늘 복습할 단어가 " + std::to_wstring(due) + L"개 있어요").c_str());
}

void TalkWindow::Show(const ShownWord& shown) {
    // A grading's notice speaks of the word it came with, and goes when that word does.
    if (gradeNotice) EndNotice();
    revealed = false;
    if (AppState.recall) {
        SetTimer(hwnd, REVEAL_TIMER_ID, static_cast<UINT>(AppState.wordIntervalMs / 2), nullptr);
    } else {
        KillTimer(hwnd, REVEAL_TIMER_ID);
    }
    Study.shown = shown;
    const bool aWord = shown.kind == ShownKind::Word || shown.kind == ShownKind::Review;
    currentWord = aWord && shown.index < AppState.words.size() ? AppState.words[shown.index] : WordEntry{};
    InvalidateText();
    OnWordShown(currentWord, aWord);
}

void TalkWindow::InvalidateText() {
    // Only the text area is repainted: the rest of the bubble does not change.
    InvalidateRect(hwnd, &textRect, TRUE);
}

void TalkWindow::Repaint() { InvalidateText(); }

void TalkWindow::OnTimer(UINT_PTR id) {
    // While a menu or dialog of the program is open the word holds, so that what
    // the learner chooses there acts on the word they saw when it opened.
    const bool held = MenuOrDialogOpen();
    if (id == NOTICE_TIMER_ID) {
        if (held) return;  // the timer comes again
        const bool next = gradeNotice;
        EndNotice();
        if (next) ShowNextWord();
        return;
    }
    if (id == HINT_TIMER_ID) {
        KillTimer(hwnd, HINT_TIMER_ID);
        hint[0] = hint[1] = nullptr;
        InvalidateText();
        return;
    }
    if (id == REVEAL_TIMER_ID) {
        KillTimer(hwnd, REVEAL_TIMER_ID);
        RevealHiddenRows();
        return;
    }
    if (gradeNotice) return;  // the next word comes when the notice ends
    if (hovering || held) {
        // The word under the mouse stays; the change comes once the mouse has left.
        tickWaiting = true;
        return;
    }
    if (tickWaiting) {
        tickWaiting = false;
        RestartWordTimer();
    }
    ShowNextWord();  // any other id: the first word comes with id 0
}

void TalkWindow::RestartWordTimer() {
    KillTimer(hwnd, WORD_TIMER_ID);
    SetTimer(hwnd, WORD_TIMER_ID, static_cast<UINT>(AppState.wordIntervalMs), nullptr);
}

void TalkWindow::ShowNotice(const wchar_t* text) {
    if (notice[0] != L'\0') EndNotice();
    wcsncpy(notice, text, std::size(notice) - 1);
    notice[std::size(notice) - 1] = L'\0';
    SetTimer(hwnd, NOTICE_TIMER_ID, kNoticeMs, nullptr);
    InvalidateText();
}

void TalkWindow::ShowGradeNotice(const wchar_t* text) {
    ShowNotice(text);
    gradeNotice = true;
    KillTimer(hwnd, WORD_TIMER_ID);
    tickWaiting = false;
}

void TalkWindow::EndNotice() {
    KillTimer(hwnd, NOTICE_TIMER_ID);
    notice[0] = L'\0';
    if (gradeNotice) {
        // The word timer waited for the notice: the word on display now gets its whole interval.
        gradeNotice = false;
        RestartWordTimer();
    }
    InvalidateText();
}

bool TalkWindow::ShowsEveryRow() const { return hovering || revealed || gradeNotice; }


void TalkWindow::ShowHint(const wchar_t* first, const wchar_t* second) {
    hint[0] = first;
    hint[1] = second;
    SetTimer(hwnd, HINT_TIMER_ID, kHintMs, nullptr);
    InvalidateText();
}

void TalkWindow::OnMouseMove(LPARAM point) {
    NoteDragDistance(point);
    DragMove();
    if (hovering) return;
    hovering = true;
    TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, hwnd, 0};
    TrackMouseEvent(&track);
    if (AppState.difficulty != Easy || AppState.recall) InvalidateText();  // the back of the card
}

void TalkWindow::OnMouseLeave() {
    if (!hovering) return;
    hovering = false;
    if (AppState.difficulty != Easy || AppState.recall) InvalidateText();
    // Due while the mouse rested here, the word goes a second after the mouse did;
    // otherwise the word timer starts again, so the word never goes sooner than that.
    KillTimer(hwnd, WORD_TIMER_ID);
    SetTimer(hwnd, WORD_TIMER_ID,
             tickWaiting ? kStayAfterLeaveMs : static_cast<UINT>(AppState.wordIntervalMs), nullptr);
}

void TalkWindow::OnWheel(WPARAM wParam) {
    wheelDelta += GET_WHEEL_DELTA_WPARAM(wParam);
    bool moved = false;
    while (std::abs(wheelDelta) >= WHEEL_DELTA) {
        const bool back = wheelDelta > 0;  // turned away from the user
        wheelDelta += back ? -WHEEL_DELTA : WHEEL_DELTA;
        StepOnce(back);
        moved = true;
    }
    if (moved) {
        tickWaiting = false;
        RestartWordTimer();
    }
}

void TalkWindow::StepOnce(bool back) {
    const std::optional<ShownWord> word = back ? StepBack(Study.history) : StepForward(Study.history);
    if (word) {
        Show(*word);
    } else if (!back) {
        ShowNextWord();
    }
}

void TalkWindow::StepWord(bool back) {
    StepOnce(back);
    tickWaiting = false;
    RestartWordTimer();
}

void TalkWindow::RevealHiddenRows() {
    if (revealed) return;
    revealed = true;
    if (AppState.difficulty != Easy || AppState.recall) InvalidateText();
}

void TalkWindow::OnDoubleClick(LPARAM point) {
    // The second press of the pair, which may start a drag as any press does.
    BeginDrag(point);
    markOnRelease = true;
}

bool TalkWindow::OnLeftRelease() {
    const bool mark = markOnRelease && !dragMoved;
    markOnRelease = false;
    StorePlaceAfterPress(EndDrag());
    return mark;
}

void TalkWindow::OnCaptureLost() {
    if (OnCaptureChanged()) StorePlaceAfterPress(true);
}

void TalkWindow::StorePlaceAfterPress(bool afterDrag) {
    if (afterDrag && MovedByDrag()) placed = 1;
    StorePlace();
}

void TalkWindow::Paint() {
    if (!AppState.showTalk) {
        ShowWindow(AppState.talkHwnd, SW_HIDE);
        return;
    }
    ShowWindow(AppState.talkHwnd, SW_SHOW);
    PAINTSTRUCT paint{};
    const HDC window = BeginPaint(hwnd, &paint);
    // The picture and the rows are drawn off screen and copied in one. Drawn straight into
    // the window they show as they come whenever a paint takes more than a moment (a font
    // loaded for the first row, a busy machine): Wine then puts each call on the screen, and
    // Windows without composition always does, so the picture stood there without its word.
    const OffscreenCanvas canvas(window, width, height);
    if (canvas.dc()) {
        // What the window's erase would have put under a picture that leaves part of it bare.
        if (!PictureCoversWindow()) SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.dc()), 0);
        DrawContent(canvas.dc());
        const RECT& part = paint.rcPaint;
        BitBlt(window, part.left, part.top, part.right - part.left, part.bottom - part.top, canvas.dc(), part.left,
               part.top, SRCCOPY);
    } else {
        DrawContent(window);
    }
    EndPaint(hwnd, &paint);
}

void TalkWindow::DrawContent(HDC dc) {
    imageHelper.PaintImage(dc, imageFile, dpi);
    SetBkMode(dc, TRANSPARENT);
    // A list without a single word would leave the bubble blank: say why, at any level.
    const bool emptyList = AppState.words.empty();
    const bool allKnown = Study.shown.kind == ShownKind::AllKnown;
    const bool noticeShown = notice[0] != L'\0';
    for (const TextRowLayout& normal : kTextRows) {
        const bool smaller = noticeShown && normal.field == TextField::Hanja;
        const TextRowLayout row = ScaledRow(smaller ? kNoticeHanjaRow : normal, dpi);
        std::u16string_view text = FieldText(currentWord, row.field);
        // Recall shows the headword alone until the word is revealed; otherwise the level decides.
        bool shown = (AppState.recall ? row.field == TextField::Hanja : ShownAt(row.field, AppState.difficulty)) ||
                     ShowsEveryRow();
        if (emptyList && row.field == TextField::Meaning) {
            text = Units(kEmptyListNotice);
            shown = true;
        } else if (hint[0] && row.field != TextField::Hanja) {
            text = Units(row.field == TextField::Yomigana ? hint[0] : hint[1]);
            shown = true;
        } else if (allKnown && row.field != TextField::Hanja) {
            text = Units(row.field == TextField::Meaning ? kAllKnownNotice : kAllKnownHint);
            shown = true;
        }
        if (shown) DrawTextWithFont(dc, row, text, textFont, textRect);
    }
    if (noticeShown) {
        LOGFONTW bold = textFont;
        bold.lfWeight = FW_BOLD;
        DrawTextWithFont(dc, ScaledRow(kNoticeRow, dpi), Units(notice), bold, textRect);
    } else if (Study.shown.kind == ShownKind::Review) {
        DrawTextWithFont(dc, ScaledRow(kReviewMarkRow, dpi), Units(kReviewMark), textFont, textRect);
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
