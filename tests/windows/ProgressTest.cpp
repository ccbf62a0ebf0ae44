// What is due and how far the learner has come, in the running program: the tray tip,
// the bubble's word of the reviews due, and the gradings per day in the registry,
// including a stored record that cannot be read.
#include "res/resource.h"
#include "state/AppState.h"
#include "state/StudyState.h"
#include "study/GradingDays.h"
#include "study/MarkBuckets.h"
#include "tests/TestText.h"
#include "tests/support/WinTestSupport.h"
#include "windows/MainWindow.h"
#include "windows/ProgressWindow.h"
#include "windows/StudyCommands.h"
#include "windows/TalkWindow.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using namespace testing_support;

namespace {

using Progress = ProgramTest;

constexpr wchar_t kFullList[] = L"Software\\Lumivo\\Lists\\jap_dic_uni.txt";
constexpr wchar_t kFullBuckets[] = L"Software\\Lumivo\\Lists\\jap_dic_uni.txt\\MarkBuckets";

// Marks of the run files' words 漢字<n>/かな<n>, each in its bucket as a start reads them.
void StoreMarks(const std::vector<std::pair<int, StoredMark>>& marks) {
    std::map<std::uint32_t, std::vector<BucketMark>> buckets;
    for (const auto& [n, mark] : marks) {
        const std::u16string hanja = u"漢字" + std::u16string(1, static_cast<char16_t>(u'0' + n));
        const std::u16string yomigana = u"かな" + std::u16string(1, static_cast<char16_t>(u'0' + n));
        buckets[MarkBucketOf(hanja, yomigana)].push_back({hanja, yomigana, mark});
    }
    for (const auto& [bucket, records] : buckets) {
        const std::vector<std::uint8_t> bytes = EncodeMarkBucket(records);
        const std::u16string name = MarkBucketName(bucket);
        StoreRaw(kFullBuckets, std::wstring(name.begin(), name.end()).c_str(), REG_BINARY, bytes.data(),
                 static_cast<DWORD>(bytes.size()));
    }
}

std::optional<std::vector<DayGradings>> StoredGradings() {
    const auto values = StoredValues(kFullList);
    const auto found = values.find(L"Gradings");
    if (found == values.end()) return std::nullopt;
    return DecodeGradingDays(found->second.type, found->second.bytes.data(), found->second.bytes.size());
}

std::wstring LastTip(const TrayIconRecorder& tray) {
    std::wstring tip;
    for (const TrayIconRecorder::Call& call : tray.calls()) {
        if (call.flags & NIF_TIP) tip = call.tip;
    }
    return tip;
}

// The tip from the list's name on (which depends on the level lists beside the test).
std::wstring TipProgress(const TrayIconRecorder& tray) {
    const std::wstring tip = LastTip(tray);
    const std::size_t at = tip.find(L" · ");
    return at == std::wstring::npos ? tip : tip.substr(at);
}

TEST_F(Progress, TheTipAndTheBubbleTellOfTheReviewsDueOnce) {
    const std::int32_t today = Today();
    // Two reviews due (one a day overdue), one waiting for tomorrow.
    StoreMarks({{1, {1, today - 1}}, {2, {1, today - 2}}, {3, {1, today}}});
    StoreDword(kOption, L"TimeSet", 600);
    StartRun();
    TrayIconRecorder tray;
    RunMainWindow([&] {
        TalkWindow& talk = TalkWindow::Instance();
        EXPECT_EQ(std::wstring(talk.notice), L"오늘 복습할 단어가 2개 있어요") << "before the first review";
        EXPECT_EQ(Study.shown.kind, ShownKind::Review);
        ASSERT_TRUE(PumpUntil([&] { return !LastTip(tray).empty(); }));
        EXPECT_EQ(TipProgress(tray), L" · 오늘 복습 1 · 알아요 3 / 5") << "the first review is on display";
        // It goes by without a grading, and waits for tomorrow; the next review comes.
        talk.notice[0] = L'\0';
        SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
        SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
        EXPECT_EQ(Study.shown.kind, ShownKind::Review);
        EXPECT_EQ(TipProgress(tray), L" · 오늘 복습 0 · 알아요 3 / 5");
        for (int i = 0; i < 4; ++i) SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
        EXPECT_EQ(std::wstring(talk.notice), L"") << "told once a day";
        EXPECT_EQ(TipProgress(tray), L" · 오늘 복습 0 · 알아요 3 / 5");
    });
}

TEST_F(Progress, NothingDueSaysNothing) {
    StartRun();
    TrayIconRecorder tray;
    RunMainWindow([&] {
        EXPECT_EQ(std::wstring(TalkWindow::Instance().notice), L"");
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_MARK_KNOWN, 0);
        EXPECT_EQ(TipProgress(tray), L" · 오늘 복습 0 · 알아요 1 / 5");
    });
}

TEST_F(Progress, EachGradingIsCountedForItsDayAndStored) {
    const std::int32_t today = Today();
    const std::vector<std::uint8_t> earlier = EncodeGradingDays({{today - 3, 4, 1}});
    StoreRaw(kFullList, L"Gradings", REG_BINARY, earlier.data(), static_cast<DWORD>(earlier.size()));
    StoreDword(kOption, L"TimeSet", 600);
    StartRun();
    RunMainWindow([&] {
        EXPECT_EQ(Study.gradings, (std::vector<DayGradings>{{today - 3, 4, 1}})) << "read with the list";
        // Each grading's notice ends before the next word is graded.
        for (int i = 0; i < 2; ++i) {
            SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_MARK_KNOWN, 0);
            SendMessageW(AppState.talkHwnd, WM_TIMER, NOTICE_TIMER_ID, 0);
        }
        const std::vector<DayGradings> expected = {{today - 3, 4, 1}, {today, 2, 0}};
        EXPECT_EQ(Study.gradings, expected);
        EXPECT_EQ(StoredGradings(), expected) << "written with each grading";
        // A grading that changes nothing is no grading: a word known and not due.
        TalkWindow::Instance().StepWord(true);
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_MARK_KNOWN, 0);
        EXPECT_EQ(StoredGradings(), expected);
    });
}

const std::vector<std::uint8_t> kDamaged = {1, 0, 9, 0, 1, 2, 3};

TEST_F(Progress, AnUnreadableRecordIsToldOfAndLeftAsItIsWithoutAGrading) {
    StoreRaw(kFullList, L"Gradings", REG_BINARY, kDamaged.data(), static_cast<DWORD>(kDamaged.size()));
    MessageBoxWatcher boxes;  // the list's record is read at start
    StartRun();
    RunMainWindow([] { EXPECT_TRUE(Study.gradingsRestarted); });
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_NE(boxes.boxes()[0].text.find(L"오늘부터 새로 셉니다"), std::wstring::npos);
    EXPECT_EQ(StoredValues(kFullList).at(L"Gradings").bytes, kDamaged);
}

TEST_F(Progress, AnUnreadableRecordToldOfStartsAfreshAtTheNextGrading) {
    StoreRaw(kFullList, L"Gradings", REG_BINARY, kDamaged.data(), static_cast<DWORD>(kDamaged.size()));
    MessageBoxWatcher boxes;
    StartRun();
    std::size_t toldBeforeGrading = 0;
    RunMainWindow([&] {
        EXPECT_TRUE(Study.gradings.empty()) << "the charts of the past cost, nothing more";
        toldBeforeGrading = boxes.boxes().size();
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_MARK_KNOWN, 0);
    });
    EXPECT_EQ(toldBeforeGrading, 1u);
    EXPECT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(StoredGradings(), (std::vector<DayGradings>{{Today(), 1, 0}}));
    EXPECT_EQ(StoredBucketMarks(kFullBuckets).size(), 1u) << "the mark is stored as ever";
}

HWND ProgressDialog() { return FindWindowW(L"#32770", L"학습 현황"); }

std::wstring Figure(HWND dialog, int id) {
    wchar_t text[128] = {};
    GetDlgItemTextW(dialog, id, text, 128);
    return text;
}

// The bar slots of a chart with pixels of `colour`, and the tallest bar's height: the
// chart drawn by the window's own drawing (WM_DRAWITEM) onto a bitmap of its size.
struct BarsSeen {
    int slotsWithBars = 0;
    int tallestSlot = -1;
    int tallest = 0;
};
BarsSeen SeenBars(HWND dialog, int id, int slots, COLORREF colour) {
    const HWND chart = GetDlgItem(dialog, id);
    RECT client{};
    GetClientRect(chart, &client);
    HDC screen = GetDC(chart);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, client.right, client.bottom);
    HGDIOBJ old = SelectObject(dc, bitmap);
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_STATIC;
    item.CtlID = static_cast<UINT>(id);
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = chart;
    item.hDC = dc;
    item.rcItem = client;
    SendMessageW(dialog, WM_DRAWITEM, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&item));
    // Below the chart's top line of text (the past's key to the colours), where the bars stand.
    SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(dialog, WM_GETFONT, 0, 0)));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    BarsSeen seen;
    for (int slot = 0; slot < slots; ++slot) {
        const int x = client.right * (2 * slot + 1) / (2 * slots);  // the slot's middle
        int height = 0;
        for (int y = metrics.tmHeight + 1; y < client.bottom; ++y) height += GetPixel(dc, x, y) == colour;
        if (height > 0) ++seen.slotsWithBars;
        if (height > seen.tallest) {
            seen.tallest = height;
            seen.tallestSlot = slot;
        }
    }
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
    ReleaseDC(chart, screen);
    return seen;
}

TEST_F(Progress, TheWindowShowsTheFiguresAndTheChartsAndFollowsAGrading) {
    const std::int32_t today = Today();
    // 漢字0 learned; 漢字1 due today; 漢字2 due tomorrow; 漢字3 in 3 days.
    StoreMarks({{0, {7, today - 200}}, {1, {1, today - 1}}, {2, {1, today}}, {3, {2, today}}});
    const std::vector<std::uint8_t> days = EncodeGradingDays({{today - 2, 3, 1}, {today - 1, 2, 0}});
    StoreRaw(kFullList, L"Gradings", REG_BINARY, days.data(), static_cast<DWORD>(days.size()));
    StoreDword(kOption, L"TimeSet", 600);
    StartRun();
    RunMainWindow([&] {
        // The review at start goes by ungraded (tomorrow's now), and 漢字4, a new word, shows.
        while (Study.shown.kind != ShownKind::Word) SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
        std::vector<std::wstring> before, after;
        BarsSeen due, past, pastUnknown;
        bool followed = false;
        int step = 0;
        const std::vector<int> figures = {IDC_PROGRESS_KNOWN,     IDC_PROGRESS_LEARNED,  IDC_PROGRESS_RELEARNING,
                                          IDC_PROGRESS_DUE_TODAY, IDC_PROGRESS_DUE_WEEK, IDC_PROGRESS_STREAK};
        WhenReady([&] {
            const HWND dialog = ProgressDialog();
            if (!dialog) return false;
            switch (step++) {
            case 0:
                for (int id : figures) before.push_back(Figure(dialog, id));
                due = SeenBars(dialog, IDC_PROGRESS_DUE_CHART, kDueChartDays, kDueBarColour);
                past = SeenBars(dialog, IDC_PROGRESS_PAST_CHART, kPastChartDays, kKnownBarColour);
                pastUnknown = SeenBars(dialog, IDC_PROGRESS_PAST_CHART, kPastChartDays, kUnknownBarColour);
                // A key that grades while the window is open.
                SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_MARK_KNOWN, 0);
                return false;
            default:
                for (int id : figures) after.push_back(Figure(dialog, id));
                followed = ShownProgress().progress.pastDays.back().known == 1;
                PostMessageW(dialog, WM_KEYDOWN, VK_ESCAPE, 0);
                return true;
            }
        });
        SendMessageW(AppState.mainHwnd, WM_COMMAND, ID_SHOW_PROGRESS, 0);
        EXPECT_FALSE(ProgressDialog()) << "Esc ends it";
        EXPECT_EQ(before, (std::vector<std::wstring>{L"4 / 5", L"1 단어", L"0 단어", L"0 단어", L"3 단어", L"2일"}));
        EXPECT_EQ(after, (std::vector<std::wstring>{L"5 / 5", L"1 단어", L"0 단어", L"0 단어", L"4 단어", L"3일"}));
        EXPECT_TRUE(followed);
        // Tomorrow: 漢字1 (shown, not graded) and 漢字2; in 3 days: 漢字3.
        EXPECT_EQ(due.slotsWithBars, 2);
        EXPECT_EQ(due.tallestSlot, 1);
        EXPECT_EQ(past.slotsWithBars, 2) << "two days graded 알아요";
        EXPECT_EQ(past.tallestSlot, static_cast<int>(kPastChartDays) - 3);
        EXPECT_EQ(pastUnknown.slotsWithBars, 1) << "모르겠어요 stacked on the day it was graded";
        EXPECT_EQ(pastUnknown.tallestSlot, static_cast<int>(kPastChartDays) - 3);
        EXPECT_EQ(past.tallest, 3 * pastUnknown.tallest) << "three 알아요 under one 모르겠어요";
    });
}

TEST_F(Progress, AnotherListWithMarksIsOneChoiceAway) {
    WriteBytes(L"jap_dic_n5.txt", test_text::Utf16Le(u"漢字1;かな1;뜻1\r\n漢字3;かな3;뜻3\r\n山;やま;산\r\n"));
    const std::vector<std::uint8_t> bucket = EncodeMarkBucket({{u"山", u"やま", {7, Today() - 100}}});
    const std::u16string name = MarkBucketName(MarkBucketOf(u"山", u"やま"));
    StoreRaw(L"Software\\Lumivo\\Lists\\jap_dic_n5.txt\\MarkBuckets", std::wstring(name.begin(), name.end()).c_str(),
             REG_BINARY, bucket.data(), static_cast<DWORD>(bucket.size()));
    StartRun();
    RunMainWindow([&] {
        std::vector<std::wstring> lists;
        std::wstring known, learned;
        WhenReady([&] {
            const HWND dialog = ProgressDialog();
            if (!dialog) return false;
            lists = ShownProgress().lists;
            const HWND combo = GetDlgItem(dialog, IDC_PROGRESS_LIST);
            SendMessageW(combo, CB_SETCURSEL, 1, 0);
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDC_PROGRESS_LIST, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
            known = Figure(dialog, IDC_PROGRESS_KNOWN);
            learned = Figure(dialog, IDC_PROGRESS_LEARNED);
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return true;
        });
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_SHOW_PROGRESS, 0);
        ASSERT_EQ(lists.size(), 2u);
        EXPECT_EQ(lists[1], L"N5");
        EXPECT_EQ(known, L"1 / 3");
        EXPECT_EQ(learned, L"1 단어");
    });
    RemoveFile(L"jap_dic_n5.txt");
}

// The texts the window writes at run time fit their controls, at their widest: a list of
// 100,000 words, all known, and the note of a past that starts afresh.
TEST_F(Progress, TheWindowsWidestFiguresFitTheirControls) {
    StartRun();
    RunMainWindow([&] {
        std::vector<TextFit> fits;
        WhenReady([&] {
            const HWND dialog = ProgressDialog();
            if (!dialog) return false;
            const std::pair<int, const wchar_t*> widest[] = {
                {IDC_PROGRESS_KNOWN, L"100000 / 100000"}, {IDC_PROGRESS_LEARNED, L"100000 단어"},
                {IDC_PROGRESS_RELEARNING, L"100000 단어"}, {IDC_PROGRESS_DUE_TODAY, L"100000 단어"},
                {IDC_PROGRESS_DUE_WEEK, L"100000 단어"}, {IDC_PROGRESS_STREAK, L"400일"},
                {IDC_PROGRESS_NOTE, L"지난 기록을 읽을 수 없어 오늘부터 새로 셉니다"},
            };
            for (const auto& [id, text] : widest) {
                SetDlgItemTextW(dialog, id, text);
                fits.push_back(MeasureText(GetDlgItem(dialog, id), false));
            }
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
            return true;
        });
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_SHOW_PROGRESS, 0);
        ASSERT_EQ(fits.size(), 7u);
        for (const TextFit& fit : fits) {
            EXPECT_TRUE(fit.fits()) << std::string(fit.text.begin(), fit.text.end()).size() << " units need "
                                    << fit.needed.cx << " px at " << fit.width << " px";
        }
    });
}

}  // namespace
