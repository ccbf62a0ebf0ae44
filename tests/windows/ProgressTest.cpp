// What is due and how far the learner has come, in the running program: the tray tip,
// the bubble's word of the reviews due, and the gradings per day in the registry,
// including a stored record that cannot be read.
#include "res/resource.h"
#include "state/AppState.h"
#include "state/StudyState.h"
#include "study/GradingDays.h"
#include "study/MarkBuckets.h"
#include "tests/support/WinTestSupport.h"
#include "windows/MainWindow.h"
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

}  // namespace
