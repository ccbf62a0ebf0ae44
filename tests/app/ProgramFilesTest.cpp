/*
 * Starts the program from an empty working folder and checks which copy of the word list and of
 * the two pictures it picks up. Each copy is marked by its folder: the list by its headwords, a
 * picture by its size. The fixture makes the folder and clears the program's own, a case writes
 * its files and starts the run, and the loaded words and window sizes show where the files came
 * from. The current directory is shared by the whole process, so the fixture has to put it back.
 */
#include "state/AppState.h"
#include "tests/TestText.h"
#include "tests/support/WinTestSupport.h"
#include "ui/ProgramFiles.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;

namespace {

constexpr wchar_t kList[] = L"jap_dic_uni.txt";
constexpr wchar_t kBack[] = L"BackPic.png";
constexpr wchar_t kTalk[] = L"Talk.png";
// Pictures of other sizes in the working folder, so a window tells where its picture came from.
constexpr int kHereMainWidth = 90, kHereMainHeight = 150, kHereTalkWidth = 300, kHereTalkHeight = 140;

// Which folder holds a file.
enum Where { Neither = 0, Here = 1, Beside = 2, Both = Here | Beside };

// The program started from an empty folder of its own (a shortcut without a start
// folder, a command line elsewhere), with its files beside the test program.
class StartedElsewhere : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        program_ = ProgramFolder();
        ASSERT_FALSE(program_.empty());
        wchar_t temp[MAX_PATH] = {};
        GetTempPathW(MAX_PATH, temp);
        // The process id keeps test processes running side by side out of each other's folder. The
        // closing backslash lets a file name be appended directly.
        elsewhere_ = std::wstring(temp) + L"orvela-elsewhere-" + std::to_wstring(GetCurrentProcessId()) + L"\\";
        ASSERT_TRUE(CreateDirectoryW(elsewhere_.c_str(), nullptr));
        // Reads the old folder before it is changed, since TearDown needs it to go back.
        GetCurrentDirectoryW(MAX_PATH, temp);
        started_ = temp;
        ASSERT_TRUE(SetCurrentDirectoryW(elsewhere_.c_str()));
        // A copy left beside the test program would be found in a case that means it to be absent.
        for (const wchar_t* name : {kList, kBack, kTalk}) RemoveFile((program_ + name).c_str());
    }
    void TearDown() override {
        // Leaving comes first, because Windows does not remove a folder that is a process's
        // current directory; the files go next, because RemoveDirectoryW takes only an empty one.
        SetCurrentDirectoryW(started_.c_str());
        for (const wchar_t* name : {kList, kBack, kTalk}) {
            RemoveFile((elsewhere_ + name).c_str());
            RemoveFile((program_ + name).c_str());
        }
        RemoveDirectoryW(elsewhere_.c_str());
        ProgramTest::TearDown();
    }

    // The word list in `folder`: two entries whose headword names the folder.
    static void WriteList(const std::wstring& folder, const std::u16string& headword) {
        WriteBytes((folder + kList).c_str(), test_text::Utf16Le(headword + u"1;か;뜻\r\n" + headword + u"2;か;뜻\r\n"));
    }

    std::wstring program_, elsewhere_, started_;
};

std::u16string FirstHeadword() {
    // An empty list gives an empty string, so a failed load shows as a mismatch instead of an
    // access past the end.
    return AppState.words.empty() ? std::u16string() : std::u16string(AppState.words[0].hanja);
}

struct Layout {
    const char* name;
    Where list, back, talk;
};

// GoogleTest finds this by argument type and prints the layout's name in place of its raw bytes.
void PrintTo(const Layout& layout, std::ostream* out) { *out << layout.name; }

// A parameter per layout: the windows are built once per process, and each case
// runs in a process of its own.
class FilesIn : public StartedElsewhere, public ::testing::WithParamInterface<Layout> {};

TEST_P(FilesIn, TheWorkingFolderIsLookedInFirstThenTheProgramsOwn) {
    const Layout& c = GetParam();
    // Both is 3 and so passes both tests: the file is then written to each folder with different
    // contents.
    if (c.list & Here) WriteList(elsewhere_, u"此処");
    if (c.list & Beside) WriteList(program_, u"其処");
    if (c.back & Here) WritePicture((elsewhere_ + kBack).c_str(), kHereMainWidth, kHereMainHeight);
    if (c.back & Beside) WritePicture((program_ + kBack).c_str(), kMainWidth, kMainHeight);
    if (c.talk & Here) WritePicture((elsewhere_ + kTalk).c_str(), kHereTalkWidth, kHereTalkHeight);
    if (c.talk & Beside) WritePicture((program_ + kTalk).c_str(), kTalkWidth, kTalkHeight);

    MessageBoxWatcher boxes;
    StartRun();
    // With Both, 3 & 1 is not zero and the working folder's 此処1 is expected; with Beside, 2 & 1 is
    // 0 and 其処1 is.
    EXPECT_EQ(FirstHeadword(), c.list & Here ? u"此処1" : u"其処1");
    SIZE main{}, talk{};
    // The sizes are taken while the windows exist and compared after the loop has returned.
    RunMainWindow([&] {
        const RECT m = WindowRectOf(AppState.mainHwnd), t = WindowRectOf(AppState.talkHwnd);
        main = {m.right - m.left, m.bottom - m.top};
        talk = {t.right - t.left, t.bottom - t.top};
    });
    EXPECT_EQ(boxes.boxes().size(), 0u) << "nothing is reported missing";
    EXPECT_EQ(main.cx, c.back & Here ? kHereMainWidth : kMainWidth);
    EXPECT_EQ(main.cy, c.back & Here ? kHereMainHeight : kMainHeight);
    EXPECT_EQ(talk.cx, c.talk & Here ? kHereTalkWidth : kTalkWidth);
    EXPECT_EQ(talk.cy, c.talk & Here ? kHereTalkHeight : kTalkHeight);
}

// Each layout puts every file in at least one folder, so no message box is expected. The last one
// splits the pictures, which shows that each file is looked up by itself.
INSTANTIATE_TEST_SUITE_P(
    Layouts, FilesIn,
    ::testing::Values(Layout{"AllBesideTheProgram", Beside, Beside, Beside},
                      Layout{"AllInBothFolders", Both, Both, Both},
                      Layout{"TheListHereThePicturesBesideTheProgram", Here, Beside, Beside},
                      Layout{"ThePicturesHereTheListBesideTheProgram", Beside, Here, Here},
                      Layout{"OnePictureInEachFolder", Both, Here, Beside}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

// Both pictures are in place, so the one box can only be about the list.
TEST_F(StartedElsewhere, AListInNeitherFolderIsReportedAsMissing) {
    WritePicture((program_ + kBack).c_str(), kMainWidth, kMainHeight);
    WritePicture((program_ + kTalk).c_str(), kTalkWidth, kTalkHeight);
    MessageBoxWatcher boxes;
    StartRun();
    ASSERT_EQ(boxes.boxes().size(), 1u);
    EXPECT_EQ(boxes.boxes()[0].text,
              L"사전 파일이 없네요 -┎.. 실행파일이 있는 폴더에 Jap_dic_uni.txt 파일이 있는지 확인해주세요");
    EXPECT_EQ(boxes.boxes()[0].caption, L"에러!에러!에러!");
    EXPECT_TRUE(TakeQuitRequest());
    EXPECT_TRUE(AppState.words.empty());
}

}  // namespace
