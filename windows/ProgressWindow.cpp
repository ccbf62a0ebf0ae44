/*
 * Shows one word list's study progress in a modal dialog, all through the single object g_window.
 * ShowProgressWindow runs the dialog, and its procedure passes set-up, drawing and list choices on
 * to that object. Init collects the lists, Show works the figures out into view and invalidates
 * both charts, and DrawChart later paints them from view without counting again. A chosen index of
 * 0 means the live state in Study; a higher index means a list read from storage. view.hwnd tells
 * whether the dialog is open, so it is cleared once the dialog has returned.
 */
#include "windows/ProgressWindow.h"

#include "lists/ListFiles.h"
#include "lists/ReadWordList.h"
#include "res/resource.h"
#include "settings/StudyStore.h"
#include "state/AppState.h"
#include "state/StudyState.h"
#include "windows/ScopedHandles.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// Another list's state, read when it is chosen: its words, marks and gradings.
struct OtherList {
    WordList words;
    StudyList marks;
    std::vector<DayGradings> gradings;
};

class ProgressWindow {
public:
    void Init(HWND window);
    void Choose(int index);
    // The figures again, for the list in use or the other list chosen.
    void Show();
    void DrawChart(const DRAWITEMSTRUCT& item) const;

    ProgressView view{};
    // Must stay parallel to view.lists and the combo box: one index picks from all three.
    std::vector<WordListRef> lists;  // the lists, in the order of view.lists

private:
    void SetFigure(int id, const std::wstring& text) const { SetDlgItemTextW(view.hwnd, id, text.c_str()); }
};

ProgressWindow g_window;

std::wstring Count(std::size_t n) { return std::to_wstring(n) + L" 단어"; }

// Starts from an empty view, so nothing chosen in an earlier showing carries over.
void ProgressWindow::Init(HWND window) {
    view = ProgressView{};
    view.hwnd = window;
    lists = {Study.list};
    view.lists = {Study.listName.empty() ? ListNameOf(Study.list) : Study.listName};
    // Reads no list file: the names come from the lists' own (lists/ListFiles.h).
    for (const std::wstring& list : ListsWithProgress()) {
        const WordListRef ref = ResolveList(list);
        // The list in use is already entry 0, so it is not offered a second time.
        if (SameList(ref, Study.list)) continue;
        lists.push_back(ref);
        view.lists.push_back(ListNameOf(ref));
    }
    const HWND combo = GetDlgItem(window, IDC_PROGRESS_LIST);
    for (const std::wstring& name : view.lists) SendMessageW(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // CB_SETCURSEL sends no CBN_SELCHANGE, so the first figures need the direct call to Show.
    SendMessageW(combo, CB_SETCURSEL, 0, 0);
    Show();
}

// CB_GETCURSEL gives -1 when nothing is selected; the range check drops that before it can index
// lists.
void ProgressWindow::Choose(int index) {
    if (index < 0 || index >= static_cast<int>(lists.size())) return;
    view.chosen = index;
    Show();
}

void ProgressWindow::Show() {
    // Taken once, so loading the marks and counting them use the same day even if midnight passes
    // in between.
    const std::int32_t today = Today();
    if (view.chosen == 0) {
        view.progress = CountProgress(Study.marks, Study.gradings, today);
        view.restarted = Study.gradingsRestarted;
    } else {
        // Read as a start reads it, each time it is chosen: it may have changed meanwhile.
        OtherList other;
        const WordListRef& list = lists[static_cast<std::size_t>(view.chosen)];
        // The order matters: the marks are set up from the words, the stored marks are loaded into
        // them, and the gradings are filled in before CountProgress reads both.
        ReadWordList(list.file.c_str(), other.words);
        SetUpStudyList(other.marks, other.words);
        LoadMarks(other.marks, ReadStoredMarks(list.name), today);
        view.restarted = ReadGradingDays(list.name, other.gradings) == StoredState::Unreadable;
        view.progress = CountProgress(other.marks, other.gradings, today);
    }
    const ListProgress& p = view.progress;
    SetFigure(IDC_PROGRESS_KNOWN, std::to_wstring(p.known) + L" / " + std::to_wstring(p.words));
    SetFigure(IDC_PROGRESS_LEARNED, Count(p.learned));
    SetFigure(IDC_PROGRESS_RELEARNING, Count(p.relearning));
    SetFigure(IDC_PROGRESS_DUE_TODAY, Count(p.dueToday));
    SetFigure(IDC_PROGRESS_DUE_WEEK, Count(p.dueNextWeek));
    SetFigure(IDC_PROGRESS_STREAK, std::to_wstring(p.daysInARow) + L"일");
    // The empty text clears a note left by the list shown before.
    SetFigure(IDC_PROGRESS_NOTE, view.restarted ? L"지난 기록을 읽을 수 없어 오늘부터 새로 셉니다" : L"");
    InvalidateRect(GetDlgItem(view.hwnd, IDC_PROGRESS_DUE_CHART), nullptr, TRUE);
    InvalidateRect(GetDlgItem(view.hwnd, IDC_PROGRESS_PAST_CHART), nullptr, TRUE);
}

// ETO_OPAQUE with no text paints the rectangle in the background colour, so there is no brush to
// create or delete. An empty or inverted rectangle draws nothing, which covers a zero part and a
// slot too narrow for its gaps.
void Fill(HDC dc, const RECT& rect, COLORREF colour) {
    if (rect.right <= rect.left || rect.bottom <= rect.top) return;
    SetBkColor(dc, colour);
    ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
}

void Text(HDC dc, const std::wstring& text, RECT rect, UINT align) {
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect, align | DT_SINGLELINE | DT_NOPREFIX);
}

SIZE Extent(HDC dc, const std::wstring& text) {
    SIZE size{};
    GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    return size;
}

// One bar per day, stacked from the bottom: each day's parts (count, colour), drawn in
// whole pixels of the chart's own size so that it is crisp at every scale. A day's total
// is written over its bar where the slot has room for it; the labels go under the slots
// named in `labels`.
struct Bar {
    std::array<std::uint32_t, 2> parts;
};
// With labels given, bars must not be empty, as the label positions divide by the number of slots.
void DrawBars(HDC dc, const RECT& frame, const std::vector<Bar>& bars, const std::array<COLORREF, 2>& colours,
              const std::vector<std::pair<std::size_t, std::wstring>>& labels) {
    Fill(dc, frame, RGB(255, 255, 255));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int line = metrics.tmHeight;
    const int pad = std::max(1, line / 4);
    // Leaves one text line and the padding above for the tallest bar's total, and the same below
    // for the labels.
    const RECT plot{frame.left + pad, frame.top + line + pad, frame.right - pad, frame.bottom - line - pad};
    const int slots = static_cast<int>(bars.size());
    // Starts at 1 so that a chart with no counts at all does not divide by zero.
    std::uint32_t most = 1;
    for (const Bar& bar : bars) most = std::max(most, bar.parts[0] + bar.parts[1]);
    const int height = plot.bottom - plot.top;
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    Fill(dc, {plot.left, plot.bottom, plot.right, plot.bottom + 1}, RGB(160, 160, 160));  // the base line
    for (int i = 0; i < slots; ++i) {
        // Both edges come from the full width, so rounding never adds up and neighbouring slots
        // meet exactly. With 14 slots over 100 pixels, slot 6 runs from 42 to 50 and the last one
        // ends at 100.
        const int left = plot.left + (plot.right - plot.left) * i / slots;
        const int right = plot.left + (plot.right - plot.left) * (i + 1) / slots;
        const int gap = std::max(1, (right - left) / 5);
        int bottom = plot.bottom;
        std::uint32_t total = 0;
        for (std::size_t part = 0; part < 2; ++part) {
            const std::uint32_t value = bars[static_cast<std::size_t>(i)].parts[part];
            total += value;
            // Scaled from the running total, not the part alone, so the stack's height is rounded
            // once. With height 100, most 8 and parts 3 and 2, the tops lie 37 and 62 pixels above
            // the base. The product is 64-bit because height times a large count can pass 32 bits.
            const int top = plot.bottom - static_cast<int>(static_cast<long long>(height) * total / most);
            Fill(dc, {left + gap, top, right - gap, bottom}, colours[part]);
            bottom = top;
        }
        const std::wstring number = std::to_wstring(total);
        if (total > 0 && Extent(dc, number).cx <= right - left) {
            // bottom is now the top of the stack, so the total sits directly on the bar.
            Text(dc, number, {left - line, bottom - line, right + line, bottom}, DT_CENTER | DT_BOTTOM);
        }
    }
    SetTextColor(dc, RGB(90, 90, 90));
    for (const auto& [slot, text] : labels) {
        const int left = plot.left + (plot.right - plot.left) * static_cast<int>(slot) / slots;
        const int right = plot.left + (plot.right - plot.left) * static_cast<int>(slot + 1) / slots;
        RECT place{frame.left, plot.bottom + 1, frame.right, frame.bottom};
        UINT align = DT_CENTER;
        if (slot == 0) {
            place.left = left;
            align = DT_LEFT;
        } else if (slot + 1 == bars.size()) {
            place.right = right;
            align = DT_RIGHT;
        } else {
            // The widest rectangle centred on the slot that stays in the frame: in a frame from 0
            // to 200 with the middle at 150, half is 50 and the label gets 100 to 200.
            const int middle = (left + right) / 2;
            const int half = std::min(middle - frame.left, frame.right - middle);
            place.left = middle - half;
            place.right = middle + half;
        }
        Text(dc, text, place, align | DT_TOP);
    }
}

void ProgressWindow::DrawChart(const DRAWITEMSTRUCT& item) const {
    const HDC dc = item.hDC;
    // The dialog's font is selected before anything is measured, since the chart's layout follows
    // the text height.
    const HGDIOBJ font = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(view.hwnd, WM_GETFONT, 0, 0)));
    const ListProgress& p = view.progress;
    std::vector<Bar> bars;
    // Any other control id is drawn as the past chart, so another owner-drawn control would need
    // its own case here.
    if (item.CtlID == IDC_PROGRESS_DUE_CHART) {
        // The second part is 0 and adds no height, so each day shows as a single bar.
        for (const std::uint32_t due : p.dueByDay) bars.push_back({{due, 0}});
        DrawBars(dc, item.rcItem, bars, {kDueBarColour, kDueBarColour},
                 {{0, L"오늘"}, {7, L"7일 뒤"}, {kDueChartDays - 1, L"13일 뒤"}});
    } else {
        for (const DayGradings& day : p.pastDays) bars.push_back({{day.known, day.unknown}});
        DrawBars(dc, item.rcItem, bars, {kKnownBarColour, kUnknownBarColour},
                 {{0, L"29일 전"}, {kPastChartDays - 1, L"오늘"}});
        // The key to the colours, in the top corner.
        TEXTMETRICW metrics{};
        GetTextMetricsW(dc, &metrics);
        // Two thirds of the ascent, centred in the text line: an ascent of 12 and a height of 16
        // give a box of 8 with 4 pixels above and below.
        const int box = metrics.tmAscent * 2 / 3;
        int x = item.rcItem.left + metrics.tmAveCharWidth;
        const int y = item.rcItem.top + 1;
        SetTextColor(dc, RGB(0, 0, 0));
        for (const auto& [colour, name] : {std::pair{kKnownBarColour, L"알아요"}, std::pair{kUnknownBarColour, L"모르겠어요"}}) {
            Fill(dc, {x, y + (metrics.tmHeight - box) / 2, x + box, y + (metrics.tmHeight - box) / 2 + box}, colour);
            x += box + metrics.tmAveCharWidth / 2;
            SetBkMode(dc, TRANSPARENT);
            const std::wstring text = name;
            Text(dc, text, {x, y, item.rcItem.right, y + metrics.tmHeight}, DT_LEFT | DT_TOP);
            x += Extent(dc, text).cx + metrics.tmAveCharWidth * 2;
        }
    }
    // The device context belongs to the sender of WM_DRAWITEM and must go back with its own font.
    SelectObject(dc, font);
}

}  // namespace

const ProgressView& ShownProgress() { return g_window.view; }

void ShowProgressWindow(HWND owner) {
    DialogBoxParamW(AppState.instance, MAKEINTRESOURCEW(IDD_PROGRESS), owner, ProgressDialogProc, 0);
    g_window.view.hwnd = nullptr;
}

// Needs the ID_HOTKEYS item in the menu already, which is why ShowPopupMenu calls AddHotKeyItem
// first; without that item nothing is added.
void AddProgressItem(HMENU popup) {
    for (int i = 0, count = GetMenuItemCount(popup); i < count; ++i) {
        if (GetMenuItemID(popup, i) == ID_HOTKEYS) {
            InsertMenuW(popup, i, MF_BYPOSITION | MF_STRING, ID_SHOW_PROGRESS, L"학습 현황");
            return;
        }
    }
}

// Another list's figures stay as they were read when it was chosen.
void FollowProgress() {
    if (g_window.view.hwnd && g_window.view.chosen == 0) g_window.Show();
}

INT_PTR CALLBACK ProgressDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        g_window.Init(hwnd);
        return TRUE;
    case WM_DRAWITEM:
        g_window.DrawChart(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        // A dialog procedure's return value only says the message was handled; the message's own
        // result goes through DWLP_MSGRESULT.
        SetWindowLongPtrW(hwnd, DWLP_MSGRESULT, TRUE);
        return TRUE;
    case WM_COMMAND:
        // Esc and the close box both arrive as IDCANCEL, Enter as IDOK.
        if (wParam == IDCANCEL || wParam == IDOK) {
            EndDialog(hwnd, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDC_PROGRESS_LIST && HIWORD(wParam) == CBN_SELCHANGE) {
            g_window.Choose(static_cast<int>(SendDlgItemMessageW(hwnd, IDC_PROGRESS_LIST, CB_GETCURSEL, 0, 0)));
        }
        return TRUE;
    default:
        return FALSE;
    }
}
