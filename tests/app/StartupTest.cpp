/*
 * Runs the program's whole entry function and checks how a start that cannot go on ends: one
 * message box, a return value of 0, and settings in a known state. The first two tests pass in
 * their own platform functions to force an early failure; the others use the default platform and
 * take files away instead. The settings are cleared around each test, so a key or value found
 * afterwards comes from that test.
 */
#include "state/AppState.h"
#include "app/Startup.h"
#include "tests/support/WinTestSupport.h"
#include "windows/TalkWindow.h"

#include <gtest/gtest.h>

using namespace testing_support;

namespace {

int g_gdiplusStarts = 0;
int g_gdiplusStops = 0;

bool NotNt() { return false; }
bool Nt() { return true; }
// Counts the attempt and fails, leaving the token unset.
bool StartFails(ULONG_PTR*) { ++g_gdiplusStarts; return false; }
void CountStop(ULONG_PTR) { ++g_gdiplusStops; }

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        ClearSettings();
        g_gdiplusStarts = g_gdiplusStops = 0;
    }
    void TearDown() override { ClearSettings(); }
};

TEST_F(Startup, APlatformOtherThanNtIsToldSoAndNothingElseHappens) {
    MessageBoxWatcher boxes;
    const StartupPlatform platform{NotNt, StartFails, CountStop};
    EXPECT_EQ(RunOrvela(GetModuleHandleW(nullptr), platform), 0);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, L"이 프로그램은 유니코드 환경에서만 실행됩니다");
    EXPECT_EQ(boxes.boxes()[0].caption, L"알림");
    EXPECT_EQ(boxes.boxes()[0].owner, nullptr);
    EXPECT_EQ(g_gdiplusStarts, 0);
    EXPECT_EQ(AppState.instance, nullptr);
    EXPECT_FALSE(KeyExists(L"Software\\Lumivo"));
}

TEST_F(Startup, GdiplusThatCannotStartIsToldSoWithoutReadingSettings) {
    MessageBoxWatcher boxes;
    const StartupPlatform platform{Nt, StartFails, CountStop};
    EXPECT_EQ(RunOrvela(GetModuleHandleW(nullptr), platform), 0);
    // The return value is 0 here as well, so only the box tells this end from a normal one. The
    // assertion stops the test before an empty list is indexed.
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text, L"GDI+ 라이브러리를 초기화할 수 없습니다.");
    EXPECT_EQ(boxes.boxes()[0].caption, L"알림");
    EXPECT_EQ(g_gdiplusStarts, 1);
    // A start that failed has nothing to shut down, so the stop function must not be called.
    EXPECT_EQ(g_gdiplusStops, 0);
    EXPECT_FALSE(KeyExists(L"Software\\Lumivo"));
    EXPECT_TRUE(AppState.words.empty());
}

TEST_F(Startup, WithoutADictionaryTheRunReportsItEndsAndStoresItsIndexBackUnchanged) {
    WriteRunFiles();
    RemoveFile(L"jap_dic_uni.txt");
    // Stored before the run and expected again after it: 3 goes in and 3 comes back, though no
    // word was loaded.
    StoreDword(L"Software\\Lumivo\\Option", L"DicCount", 3);
    MessageBoxWatcher boxes;
    EXPECT_EQ(RunOrvela(GetModuleHandleW(nullptr)), 0);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].caption, L"에러!에러!에러!");
    EXPECT_EQ(TalkWindow::Instance().hwnd, nullptr) << "the loop ends before the first paint";
    EXPECT_EQ(StoredDword(L"Software\\Lumivo\\Option", L"DicCount"), 3u);
}

TEST_F(Startup, AMissingCharacterPictureIsReportedOnceAndTheRunEnds) {
    WriteRunFiles();
    RemoveFile(L"BackPic.png");
    // The bubble's picture is missing too, yet one box is expected: the run ends at the
    // character's picture, before the bubble's window is made.
    RemoveFile(L"Talk.png");
    MessageBoxWatcher boxes;
    EXPECT_EQ(RunOrvela(GetModuleHandleW(nullptr)), 0);
    ASSERT_EQ(boxes.boxes().size(), 1u);
    // Found in neither folder: the name, and the folders it was looked for in.
    wchar_t working[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, working);
    // rfind with position 0 matches only at the start, so this checks the beginning of the text
    // and leaves what follows the working folder open.
    EXPECT_EQ(boxes.boxes()[0].text.rfind(L"이미지 파일을 읽을 수 없습니다.\n파일: BackPic.png\n찾아본 폴더: " +
                                              std::wstring(working), 0),
              0u)
        << boxes.boxes()[0].text.size();
    EXPECT_EQ(boxes.boxes()[0].caption, L"에러");
    EXPECT_EQ(boxes.boxes()[0].owner, nullptr) << "the character window has no handle yet";
    EXPECT_EQ(TalkWindow::Instance().hwnd, nullptr);
    // SetUp cleared the settings, so the 4 is written by the run itself: the last index of a
    // five-entry list, with entry 0 next.
    EXPECT_EQ(StoredDword(L"Software\\Lumivo\\Option", L"DicCount"), 4u)
        << "no word shown: the place before the first, the last entry, so the next start begins with the first";
}

}  // namespace
