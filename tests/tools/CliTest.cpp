// The commands as a user runs them, on real files in a folder of their own
// (with a Korean name, so wide file names are tested on Windows too).

#include "tools/orvela-dict/Cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "tests/TestText.h"
#include "tests/TestCodePage.h"

namespace orvela_dict {
namespace {

namespace fs = std::filesystem;
using test_text::Bytes;
using test_text::Utf16Be;
using test_text::Utf16Le;

// What one run gave back. The two output streams are kept apart because many tests check not only
// what was said but on which stream.
struct ToolRun {
    int status;
    std::string out;
    std::string err;
};

// Runs the command inside the test process, without starting a program. The arguments hold what
// follows the program's name, so the first one is the command. The code page is handed in, which
// lets the ANSI cases expect fixed Korean text.
ToolRun Tool(const std::vector<std::string>& args) {
    ToolRun run;
    run.status = RunOrvelaDict(args, test_text::kTestCodePage, run.out, run.err);
    return run;
}

// Copies the UTF-8 units one by one, since in C++20 u8string() returns char8_t text that does not
// convert to std::string. On Windows path.string() would go through the system's code page and
// could fail on these names.
std::string Utf8Name(const fs::path& path) {
    const std::u8string name = path.u8string();
    return std::string(name.begin(), name.end());
}

// Gives each test an empty folder and the helpers to name, write, read and list files in it. The
// tests can therefore compare the complete folder listing and notice a leftover temporary file.
class CliTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The process's number keeps two test runs on one machine out of each other's files.
        folder_ = fs::temp_directory_path() / fs::path(u8"orvela-dict 시험") /
                  (std::to_string(getpid()) + "." + info->test_suite_name() + "." + info->name());
        // Process numbers are reused, so a run that died before TearDown may have left a folder of
        // this very name. Its files would upset the listings and the refusals to overwrite.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    // Removes this test's folder only. The parent folder stays, as another run may be using it.
    void TearDown() override { fs::remove_all(folder_); }

    // A file in the test's folder, named in UTF-8 as the tool gets it.
    std::string File(std::u8string_view name) const { return Utf8Name(folder_ / fs::path(name)); }

    // Replaces any earlier contents and returns the name to pass to the tool. The stream is a
    // temporary, so the file is flushed and closed at the end of the statement, before the tool
    // opens it. Binary mode keeps Windows from turning "\n" into "\r\n".
    std::string Write(std::u8string_view name, const std::string& bytes) const {
        std::ofstream(folder_ / fs::path(name), std::ios::binary) << bytes;
        return File(name);
    }

    // A file that cannot be opened reads as an empty string. To tell a missing file from an empty
    // one, use Listing.
    std::string Read(std::u8string_view name) const {
        std::ifstream in(folder_ / fs::path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Names only, without going into subfolders. A set is used because directory iteration has no
    // fixed order.
    std::set<std::string> Listing() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.insert(Utf8Name(entry.path().filename()));
        return names;
    }

    // Set by SetUp before the test body runs.
    fs::path folder_;
};

// The first row's default encoding shows how the expectations split: entries go to standard output
// and the encoding's name to standard error, so the output can be piped on as pure JSON.
TEST_F(CliTest, DumpPrintsOneJsonArrayPerEntryAndNothingElse) {
    struct Case {
        std::string bytes;
        std::string out;
        std::string encoding = "UTF-16 LE (BOM 없음)";
    };
    const Case cases[] = {
        {"", "", "UTF-8 (BOM 없음)"},  // an empty file holds no zero byte
        {Utf16Le(u"学校\tがっこう\t학교\r\n先生;せんせい\r\n"),
         Bytes(u8"[\"学校\",\"がっこう\",\"학교\"]\n[\"先生\",\"せんせい\",\"\"]\n")},
        {Utf16Le(u"\"q\"\\;a\x01" u"b;c\r\n"), "[\"\\\"q\\\"\\\\\",\"a\\u0001b\",\"c\"]\n"},
        {Utf16Le(u"x" + std::u16string(1, char16_t{0xDC01}) + u";\U00020BB7\r\n"),
         Bytes(u8"[\"x\\udc01\",\"\U00020BB7\",\"\"]\n")},
        {Utf16Le(u"a;b;c\r\nd;e;f") + "\x0A", "[\"a\",\"b\",\"c\"]\n[\"d\",\"e\",\"f\"]\n"},
        {"\xFF\xFE" + Utf16Le(u"学校\tがっこう\t학교\r\n"), Bytes(u8"[\"学校\",\"がっこう\",\"학교\"]\n"),
         Bytes(u8"UTF-16 LE (BOM 있음)")},
        {Bytes(u8"学校\tがっこう\t학교\r\n"), Bytes(u8"[\"学校\",\"がっこう\",\"학교\"]\n"), "UTF-8 (BOM 없음)"},
        {Bytes(u8"\uFEFF学校\tがっこう\t학교\r\n"), Bytes(u8"[\"学校\",\"がっこう\",\"학교\"]\n"),
         Bytes(u8"UTF-8 (BOM 있음)")},
        {Utf16Be(u"学校\tがっこう\t학교\r\n"), Bytes(u8"[\"学校\",\"がっこう\",\"학교\"]\n"), "UTF-16 BE (BOM 없음)"},
        {"\xC7\xD0\xB1\xB3;a;b\r\n", Bytes(u8"[\"학교\",\"a\",\"b\"]\n"),
         Bytes(u8"ANSI (시스템 코드 페이지, 한국어 Windows에서는 CP949)")},
        // A damaged line is left out, the lines around it are not.
        {Bytes(u8"学校\tがっこう\t학교\r\n") + "\xFF;x;y\r\n" + Bytes(u8"先生;せんせい;선생\r\n"),
         Bytes(u8"[\"学校\",\"がっこう\",\"학교\"]\n[\"先生\",\"せんせい\",\"선생\"]\n"), "UTF-8 (BOM 없음)"},
    };
    // Every round overwrites the same file, so nothing of the previous case is left to read.
    for (const Case& c : cases) {
        const ToolRun run = Tool({"dump", Write(u8"사전.txt", c.bytes)});
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out, c.out);
        // Compared whole, so a warning added to this stream would fail the test as well.
        EXPECT_EQ(run.err, Bytes(u8"orvela-dict: 인코딩: ") + c.encoding + "\n");
    }
}

TEST_F(CliTest, DumpOfAFileThatCannotBeReadFailsOnStandardError) {
    // A folder is a separate kind of failure: on POSIX systems it can be opened for reading and
    // the error comes only with the first read, while a missing name fails at once.
    fs::create_directory(folder_ / "folder");
    for (const std::string& path : {File(u8"없는 파일.txt"), File(u8"folder")}) {
        const ToolRun run = Tool({"dump", path});
        EXPECT_NE(run.status, 0);
        EXPECT_EQ(run.out, "");
        // The name must come back exactly as it was passed in, Korean letters included.
        EXPECT_NE(run.err.find(path), std::string::npos) << run.err;
    }
}

TEST_F(CliTest, CheckExitsByWhatWouldBeLost) {
    struct Case {
        std::string bytes;
        int status;
        std::string inReport;
    };
    const Case cases[] = {
        {Utf16Le(u"a;b;c\r\n"), 0, Bytes(u8"문제가 없습니다.")},
        {Utf16Le(u"a;b\r\nc;d;e"), 0, Bytes(u8"1행: 필드가 2개뿐입니다.")},
        {Utf16Le(u"a;b;c\r\n0123456789;b;c\r\n"), 1, Bytes(u8"2행: 표제어(10단위)가 9단위로 잘립니다")},
        {Utf16Le(u"a;b;c\r\n\x17\r\nd;e;f\r\n"), 1, Bytes(u8"그 뒤의 1개 행은 읽히지 않습니다")},
        // Nothing the program would show: the bubble stays empty.
        {"", 1, Bytes(u8"프로그램이 읽는 단어가 하나도 없습니다.")},
        {Utf16Le(u"\x17" u"a;b;c\r\n"), 1, Bytes(u8"말풍선에 아무 단어도 나오지 않습니다.")},
        {std::string("\0\0a\0;\0b\0\r\0\n\0", 12), 1, Bytes(u8"프로그램이 읽는 단어가 하나도 없습니다.")},
        {"\r\n;;\r\n", 1, Bytes(u8"프로그램이 읽는 항목: 0개")},
        // The bubble's notices do not change the status: the file loads whole.
        {Utf16Le(u"漢字漢字漢字漢字漢;b;c\r\n"), 0, Bytes(u8"1행: 표제어가 말풍선에 다 들어가지 않아 작은 글씨로 보입니다.")},
        {Utf16Le(u"a;b;" + std::u16string(40, u'뜻') + u"\r\n"), 0,
         Bytes(u8"1행: 뜻이 작은 글씨로도 말풍선에 다 들어가지 않아 끝이 '…'로 줄어 보입니다.")},
        // Every encoding Notepad saves, and what a damaged line costs.
        {Utf16Be(u"a;b;c\r\n"), 0, "UTF-16 BE"},
        {"\xC7\xD0;\xB1\xB3;x\r\n", 0, Bytes(u8"인코딩: ANSI")},
        {"a;b;c\r\n\xFF\xFF;x;y\r\nd;e;f\r\n", 1, Bytes(u8"2행: 이 인코딩으로 읽을 수 없는 바이트가 있어서")},
        {std::string("a;b;c\r\nd\0;e;f\r\n", 15), 1, Bytes(u8"2행: 글자 파일이 아닙니다")},
        {"\x89PNG\r\n\x1A\n", 1, Bytes(u8"1행: 글자 파일이 아닙니다")},
        {"\x88\xEA;\x82\xA2\x82\xBF;x\r\n", 0, Bytes(u8"인코딩: Shift-JIS")},
        {Utf16Le(u"a;b;c\r\n\u3000;\u3000\r\n"), 0, Bytes(u8"2행: 필드에 공백뿐이라서")},
        {"\xFF\xFF;a\r\n\xFE\xFE;c\r\n", 1, Bytes(u8"1행: 파일의 인코딩을 알 수 없습니다.")},
        {Bytes(u8"a;b;c\r\n\uFEFFd;e;f\r\n"), 0, Bytes(u8"2행: 행 첫머리에 U+FEFF(BOM)가 있습니다.")},
    };
    for (const Case& c : cases) {
        const ToolRun run = Tool({"check", Write(u8"사전.txt", c.bytes)});
        EXPECT_EQ(run.status, c.status) << run.out;
        EXPECT_NE(run.out.find(c.inReport), std::string::npos) << run.out;
        EXPECT_EQ(run.err, "");
    }
    const ToolRun missing = Tool({"check", File(u8"없음.txt")});
    EXPECT_EQ(missing.status, 2);
    EXPECT_EQ(missing.out, "");
    EXPECT_NE(missing.err, "");
}

// Two entries with bare "\n" line ends. The second meaning contains a comma, which is why the CSV
// forms of the same list must quote it.
const std::u16string kWords = u"学校\tがっこう\t학교\n一\tいち\t일, 하나\n";
// The form convert writes: UTF-16 LE without a mark, TAB between fields, "\r\n" after every line
// including the last.
const std::string kConverted = Utf16Le(u"学校\tがっこう\t학교\r\n一\tいち\t일, 하나\r\n");

// The same two entries arrive as TSV and CSV in UTF-8 and both UTF-16 byte orders, and must give
// identical bytes. The last input has no final line end, yet its output has one.
TEST_F(CliTest, ConvertReadsEveryEncodingAndBothFormats) {
    const std::string cases[] = {
        Bytes(u8"学校\tがっこう\t학교\n一\tいち\t일, 하나\n"),
        Bytes(u8"\uFEFF学校,がっこう,학교\r\n一,いち,\"일, 하나\"\r\n"),
        "\xFF\xFE" + Utf16Le(kWords),
        "\xFE\xFF" + Utf16Be(kWords),
        "\xFF\xFE" + Utf16Le(u"学校,がっこう,학교\r\n一,いち,\"일, 하나\""),
    };
    for (const std::string& input : cases) {
        // The option is needed from the second round on, when the output of the round before
        // already exists.
        const ToolRun run = Tool({"convert", "--force", Write(u8"단어.txt", input), File(u8"사전.txt")});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Read(u8"사전.txt"), kConverted);
        EXPECT_NE(run.out.find(Bytes(u8"항목 2개")), std::string::npos) << run.out;
    }
}

// The header is skipped in each input, not just at the top of the joined list; otherwise "head,
// read, mean" from the second file would become an entry. Columns count from 1, so 2,3,4 leaves
// out the level.
TEST_F(CliTest, ConvertJoinsInputsInOrderAndSkipsEachHeader) {
    const std::string n5 = Write(u8"n5.tsv", "level\thead\tread\tmean\nN5\ta\tb\tc\n");
    const std::string n4 = Write(u8"n4.tsv", "level\thead\tread\tmean\nN4\td\te\tf\n");
    const ToolRun run = Tool({"convert", "--skip-header", "--columns", "2,3,4", n5, n4, File(u8"uni.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Read(u8"uni.txt"), Utf16Le(u"a\tb\tc\r\nd\te\tf\r\n"));
}

TEST_F(CliTest, ConvertFormatOptionOverridesDetection) {
    const std::string input = Write(u8"in.txt", "x,y\tz,w\tv\n");
    EXPECT_EQ(Tool({"convert", "--csv", input, File(u8"out.txt")}).status, 1);  // "y\tz,w\tv" holds a TAB
    const ToolRun run = Tool({"convert", "--columns=2,1,3", input, File(u8"out.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Read(u8"out.txt"), Utf16Le(u"z,w\tx,y\tv\r\n"));
}

// A refused or failed run must leave a good dictionary exactly as it was, and no
// temporary file behind.
TEST_F(CliTest, FailedConvertLeavesTheOutputUntouched) {
    struct Case {
        std::vector<std::string> options;
        std::string input;
        int status;
        std::string inErrors;
    };
    const Case cases[] = {
        {{}, "ok\tok\tok\n0123456789\tr\tm\n", 1, Bytes(u8"2행: 표제어가 10단위입니다 (최대 9)")},
        {{}, "ok\tok\tok\nok\tok\tok\nbad\t\xC3\x28\tm\n", 1, Bytes(u8"3행: 올바른 UTF-8이 아닙니다")},
        {{"--cut"}, "a\tb\t먹다; 마시다\n", 1, Bytes(u8"1행: 뜻에 ';'이 있습니다")},
        {{}, "a,\"b\nc,d\n", 1, Bytes(u8"1행: 이 행에서 연 큰따옴표")},
        {{}, "\tb\tc\n", 1, Bytes(u8"1행: 표제어가 비어 있는데")},
    };
    for (const Case& c : cases) {
        Write(u8"사전.txt", "a good dictionary");
        std::vector<std::string> args = {"convert", "--force"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(Write(u8"단어.tsv", c.input));
        args.push_back(File(u8"사전.txt"));
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.status, c.status);
        EXPECT_NE(run.err.find(c.inErrors), std::string::npos) << run.err;
        EXPECT_EQ(Read(u8"사전.txt"), "a good dictionary");
        EXPECT_EQ(Listing(), (std::set<std::string>{Utf8Name(u8"단어.tsv"), Utf8Name(u8"사전.txt")}));
    }
}

// Status 2 stands for files that cannot be read or written, as opposed to 1 for contents that are
// refused. One missing input is enough to stop the run, even though the other input is good.
TEST_F(CliTest, ConvertThatCannotReadOrWriteExitsTwo) {
    Write(u8"사전.txt", "a good dictionary");
    const std::string input = Write(u8"단어.tsv", "a\tb\tc\n");
    const ToolRun missingInput = Tool({"convert", input, File(u8"없음.tsv"), File(u8"사전.txt")});
    EXPECT_EQ(missingInput.status, 2);
    EXPECT_EQ(Read(u8"사전.txt"), "a good dictionary");

    // The missing folder is not created for the user; the listing below would show it.
    const ToolRun noFolder = Tool({"convert", input, File(u8"없는 폴더/사전.txt")});
    EXPECT_EQ(noFolder.status, 2);
    EXPECT_NE(noFolder.err, "");
    EXPECT_EQ(Listing(), (std::set<std::string>{Utf8Name(u8"단어.tsv"), Utf8Name(u8"사전.txt")}));
}

// A list the program would read in another encoding is refused, not written.
TEST_F(CliTest, ConvertRefusesAListTheProgramWouldMisread) {
    // A first unit U+FFFE reads as a byte-order mark; 䭐Ѓ (U+4B50 U+0403) writes the
    // bytes an archive starts with.
    for (const std::string& words : {Bytes(u8"\uFFFE학교\tがっこう\t학교\n"), Bytes(u8"䭐Ѓ\tがっこう\t학교\n")}) {
        const ToolRun run = Tool({"convert", Write(u8"단어.tsv", words), File(u8"사전.txt")});
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.err.find(Bytes(u8"다른 인코딩의 파일로 잘못 읽습니다")), std::string::npos) << run.err;
        EXPECT_EQ(Listing(), std::set<std::string>{Utf8Name(u8"단어.tsv")});
    }
}

// Following the README's steps must never cost the user the list they have: an
// existing output is replaced only with --force, a new name is written at once.
TEST_F(CliTest, ConvertReplacesAnExistingDictionaryOnlyWithForce) {
    // The three runs share one folder and build on each other: refused over the old list, written
    // under a new name, then forced over the old list.
    Write(u8"jap_dic_uni.txt", "old");
    const std::string input = Write(u8"내단어.csv", Bytes(u8"学校,がっこう,학교\n一,いち,\"일, 하나\"\n"));

    const ToolRun refused = Tool({"convert", input, File(u8"jap_dic_uni.txt")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find(Bytes(u8"이미 있는 파일이라서 바꾸지 않았습니다")), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
    EXPECT_EQ(Read(u8"jap_dic_uni.txt"), "old");

    // No option is needed here because the name does not exist yet. The old list must be unchanged
    // afterwards.
    const ToolRun added = Tool({"convert", input, File(u8"jap_dic_내단어.txt")});
    EXPECT_EQ(added.status, 0) << added.err;
    // A plain file is named as it was given, not as through a link.
    EXPECT_EQ(added.out, Bytes(u8"항목 2개를 ") + File(u8"jap_dic_내단어.txt") + Bytes(u8"에 썼습니다.\n"));
    EXPECT_EQ(Read(u8"jap_dic_내단어.txt"), kConverted);
    EXPECT_EQ(Read(u8"jap_dic_uni.txt"), "old");

    const ToolRun forced = Tool({"convert", "--force", input, File(u8"jap_dic_uni.txt")});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(Read(u8"jap_dic_uni.txt"), kConverted);
    // The outputs and the input are all there is, so neither the refusal nor the replacement left
    // a temporary file.
    EXPECT_EQ(Listing(), (std::set<std::string>{Utf8Name(u8"jap_dic_uni.txt"), Utf8Name(u8"jap_dic_내단어.txt"),
                                                Utf8Name(u8"내단어.csv")}));
}

// A name the system takes must work: the temporary file beside it may not make
// it too long. A name it does not take is said in Korean, not in the system's words.
TEST_F(CliTest, ConvertWritesAnyLegalOutputName) {
    const std::string input = Write(u8"단어.tsv", "a\tb\tc\n");
    const std::u8string longest = std::u8string(250, u8'a') + u8".txt";
    const ToolRun run = Tool({"convert", input, File(longest)});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Read(longest), Utf16Le(u"a\tb\tc\r\n"));
    EXPECT_EQ(Listing(), (std::set<std::string>{Utf8Name(u8"단어.tsv"), Utf8Name(longest)}));

    const ToolRun tooLong = Tool({"convert", input, File(std::u8string(300, u8'b') + u8".txt")});
    EXPECT_EQ(tooLong.status, 2);
    EXPECT_NE(tooLong.err.find(Bytes(u8"쓸 수 없는 파일")), std::string::npos) << tooLong.err;
    EXPECT_EQ(tooLong.err.find("long"), std::string::npos) << tooLong.err;
}

#ifndef _WIN32
// A link stays a link: the file it leads to is replaced, by the same safe rename,
// and the message says which file was written.
TEST_F(CliTest, ConvertThroughALinkWritesTheFileItLeadsTo) {
    const std::string input = Write(u8"단어.tsv", "a\tb\tc\n");
    fs::create_directory(folder_ / "lists");
    Write(u8"lists/jap_dic_uni.txt", "old");
    fs::create_symlink(fs::path("lists") / "jap_dic_uni.txt", folder_ / fs::path(u8"링크.txt"));
    fs::create_symlink(fs::path(u8"링크.txt"), folder_ / fs::path(u8"링크의 링크.txt"));

    const ToolRun run = Tool({"convert", "--force", input, File(u8"링크의 링크.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Read(u8"lists/jap_dic_uni.txt"), Utf16Le(u"a\tb\tc\r\n"));
    EXPECT_TRUE(fs::is_symlink(folder_ / fs::path(u8"링크.txt")));
    EXPECT_TRUE(fs::is_symlink(folder_ / fs::path(u8"링크의 링크.txt")));
    EXPECT_NE(run.out.find(File(u8"lists/jap_dic_uni.txt") + Bytes(u8"에 썼습니다")), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(File(u8"링크의 링크.txt")), std::string::npos) << run.out;

    // A link to no file yet makes the file where the link leads.
    fs::create_symlink(fs::path("lists") / "new.txt", folder_ / fs::path(u8"새 링크.txt"));
    EXPECT_EQ(Tool({"convert", input, File(u8"새 링크.txt")}).status, 0);
    EXPECT_EQ(Read(u8"lists/new.txt"), Utf16Le(u"a\tb\tc\r\n"));
    EXPECT_TRUE(fs::is_symlink(folder_ / fs::path(u8"새 링크.txt")));
}
#endif

#ifndef _WIN32
// Only a plain file is ever replaced: a rename over a named pipe, a socket or a
// folder would put a word list where a program expects something else.
TEST_F(CliTest, ConvertWritesNothingButPlainFiles) {
    const std::string input = Write(u8"단어.tsv", "a\tb\tc\n");
    ASSERT_EQ(::mkfifo(File(u8"파이프").c_str(), 0666), 0);
    fs::create_directory(folder_ / fs::path(u8"폴더"));
    fs::create_symlink(fs::path(u8"파이프"), folder_ / fs::path(u8"파이프 링크"));
    struct Case {
        std::u8string_view output;
        bool (*isStill)(const fs::path&);
    };
    const Case cases[] = {
        {u8"파이프", [](const fs::path& path) { return fs::is_fifo(path); }},
        {u8"파이프 링크", [](const fs::path& path) { return fs::is_fifo(path); }},
        {u8"폴더", [](const fs::path& path) { return fs::is_directory(path); }},
    };
    for (const Case& c : cases) {
        for (const bool force : {false, true}) {
            std::vector<std::string> args = {"convert", input, File(c.output)};
            if (force) args.insert(args.begin() + 1, "--force");
            const ToolRun run = Tool(args);
            EXPECT_EQ(run.status, 2) << run.err;
            EXPECT_NE(run.err.find(Bytes(u8"보통 파일이 아니라서")), std::string::npos) << run.err;
            EXPECT_TRUE(c.isStill(folder_ / fs::path(c.output))) << run.err;
        }
    }
    EXPECT_EQ(Listing(), (std::set<std::string>{Utf8Name(u8"단어.tsv"), Utf8Name(u8"파이프"), Utf8Name(u8"폴더"),
                                                Utf8Name(u8"파이프 링크")}));
}
#endif

// An input that gives no entry makes a list that shows no word: refused as
// check refuses it, by itself or among other inputs, and nothing is written.
TEST_F(CliTest, ConvertRefusesAnInputWithoutEntries) {
    struct Case {
        std::vector<std::string> options;
        std::string empty;
    };
    const Case cases[] = {
        {{}, ""},
        {{}, "\xEF\xBB\xBF"},
        {{}, "\xFF\xFE"},
        {{}, "\r\n\n\r\n"},
        {{"--skip-header"}, "kanji\treading\tmeaning\n"},
        {{}, Utf16Le(u"\r\n\r\n")},
    };
    const std::string good = Write(u8"좋은.tsv", "a\tb\tc\n");
    for (const Case& c : cases) {
        for (const bool alone : {true, false}) {
            std::vector<std::string> args = {"convert"};
            args.insert(args.end(), c.options.begin(), c.options.end());
            if (!alone) args.push_back(good);
            args.push_back(Write(u8"빈.tsv", c.empty));
            args.push_back(File(u8"사전.txt"));
            const ToolRun run = Tool(args);
            EXPECT_EQ(run.status, 1) << run.err;
            EXPECT_NE(run.err.find(File(u8"빈.tsv") + Bytes(u8": 항목이 하나도 없습니다")), std::string::npos)
                << run.err;
            EXPECT_NE(run.err.find(Bytes(u8"변환하지 않았습니다")), std::string::npos) << run.err;
            EXPECT_EQ(Listing(), (std::set<std::string>{Utf8Name(u8"좋은.tsv"), Utf8Name(u8"빈.tsv")}));
        }
    }
}

// Without the option a headword of 12 units is refused and nothing is written, which is why the
// second run needs no --force. With it the first 9 units stay, "012345678", and a warning gives
// both lengths.
TEST_F(CliTest, ConvertCutsOnlyWhenAsked) {
    const std::string input = Write(u8"단어.tsv", "0123456789AB\tr\tm\n");
    EXPECT_EQ(Tool({"convert", input, File(u8"사전.txt")}).status, 1);
    const ToolRun run = Tool({"convert", "--cut", input, File(u8"사전.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(Read(u8"사전.txt"), Utf16Le(u"012345678\tr\tm\r\n"));
    EXPECT_NE(run.err.find(Bytes(u8"1행: (경고) 표제어를 12단위에서 9단위로 잘랐습니다")), std::string::npos) << run.err;
}

// However the output is named, convert never writes over what it reads, and
// refuses before reading anything (so a missing other input goes unmentioned).
TEST_F(CliTest, ConvertRefusesAnOutputThatIsOneOfItsInputs) {
    const std::string words = Bytes(u8"学校\tがっこう\t학교\n");
    const std::string input = Write(u8"a.csv", words);
    // A hard link is a second name for the same file that no comparison of paths can reveal; the
    // files themselves have to be compared.
    fs::create_hard_link(folder_ / "a.csv", folder_ / "hard.csv");
    // The same file by its own name, by another spelling of the path, and by a second directory
    // entry. The symbolic link is added only outside Windows.
    std::vector<std::string> outputs = {input, File(u8"./a.csv"), File(u8"hard.csv")};
#ifndef _WIN32
    fs::create_symlink(folder_ / "a.csv", folder_ / "link.csv");
    outputs.push_back(File(u8"link.csv"));
#endif
    for (const std::string& output : outputs) {
        // The missing input comes first on purpose: if inputs were read before the output was
        // checked, the error would be about that file instead.
        const ToolRun run = Tool({"convert", File(u8"없음.csv"), input, output});
        EXPECT_EQ(run.status, 2) << output;
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(Bytes(u8"같은 파일입니다")), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find(Bytes(u8"읽을 수 없는")), std::string::npos) << run.err;
        // The input must be whole after each attempt, or the next round would test a damaged file.
        EXPECT_EQ(Read(u8"a.csv"), words);
    }
    // A file of the same contents under another name is another file.
    Write(u8"b.csv", words);
    // The option is needed because the file exists; equal contents alone do not make it an input.
    EXPECT_EQ(Tool({"convert", "--force", input, File(u8"b.csv")}).status, 0);
}

TEST_F(CliTest, ConvertReplacesAReadOnlyOutputOnlyWithForce) {
    const std::string input = Write(u8"단어.tsv", "a\tb\tc\n");
    const std::string output = Write(u8"사전.txt", "a good dictionary");
    // Takes the write bits from owner, group and others, leaving the file read-only for everyone.
    fs::permissions(folder_ / fs::path(u8"사전.txt"), fs::perms::owner_write | fs::perms::group_write |
                    fs::perms::others_write, fs::perm_options::remove);

    const ToolRun refused = Tool({"convert", input, output});
    EXPECT_EQ(refused.status, 2);
    // A read-only output has its own wording, different from the one for a file that merely
    // exists, and it too must mention the option that overrides it.
    EXPECT_NE(refused.err.find(Bytes(u8"읽기 전용이라서 바꾸지 않았습니다")), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--force"), std::string::npos) << refused.err;
    EXPECT_EQ(Read(u8"사전.txt"), "a good dictionary");

    const ToolRun forced = Tool({"convert", "--force", input, output});
    EXPECT_EQ(forced.status, 0) << forced.err;
    EXPECT_EQ(Read(u8"사전.txt"), Utf16Le(u"a\tb\tc\r\n"));
    EXPECT_EQ(Listing(), (std::set<std::string>{Utf8Name(u8"단어.tsv"), Utf8Name(u8"사전.txt")}));
    // Makes the file writable again for TearDown, as deleting a read-only file can fail on
    // Windows.
    fs::permissions(folder_ / fs::path(u8"사전.txt"), fs::perms::owner_write, fs::perm_options::add);
}

// The warning does not change the result: the header row is still converted, hence 2 entries from
// one word and status 0. Only --skip-header drops it, and then the warning goes away too.
TEST_F(CliTest, ConvertWarnsOfAFirstRowThatLooksLikeColumnNames) {
    const std::string input = Write(u8"내단어.csv", Bytes(u8"한자,읽기,뜻\n学校,がっこう,학교\n"));
    const ToolRun warned = Tool({"convert", input, File(u8"사전.txt")});
    EXPECT_EQ(warned.status, 0) << warned.err;
    EXPECT_NE(warned.err.find(Bytes(u8"1행: (경고) 첫 행이 단어가 아니라 머리글(열 이름)처럼 보입니다")),
              std::string::npos)
        << warned.err;
    EXPECT_NE(warned.out.find(Bytes(u8"항목 2개")), std::string::npos) << warned.out;

    // The option to overwrite is needed because the first run has already written this file.
    const ToolRun skipped = Tool({"convert", "--skip-header", "--force", input, File(u8"사전.txt")});
    EXPECT_EQ(skipped.status, 0);
    EXPECT_EQ(skipped.err, "");
    EXPECT_EQ(Read(u8"사전.txt"), Utf16Le(u"学校\tがっこう\t학교\r\n"));
}

// A dictionary given to convert is read as the program reads it, in one line of
// explanation, and can be joined with a new word list.
TEST_F(CliTest, ConvertTakesADictionaryAsTheProgramReadsIt) {
    // The first line has a fourth field, which is dropped, and the second is empty and makes no
    // entry, so the message counts 2. Separators are not kept: both ';' and TAB come out as TAB.
    const std::string dictionary = Write(u8"jap_dic_uni.txt", Utf16Le(u"学校;がっこう;학교;x\r\n\r\n一\tいち\t일\r\n"));
    const std::string words = Write(u8"새 단어.csv", Bytes(u8"二,に,이\n"));
    const ToolRun run = Tool({"convert", dictionary, words, File(u8"합친 사전.txt")});
    EXPECT_EQ(run.status, 0) << run.err;
    // The whole text is compared, so the dropped field and the empty line must not add warnings of
    // their own.
    EXPECT_EQ(run.err, dictionary + Bytes(u8": (경고) 이미 프로그램의 사전 형식(UTF-16 LE)이라서 프로그램이 읽는 그대로 "
                                          u8"항목 2개를 가져옵니다.\n"));
    EXPECT_EQ(Read(u8"합친 사전.txt"), Utf16Le(u"学校\tがっこう\t학교\r\n一\tいち\t일\r\n二\tに\t이\r\n"));

    // What the program would read differently stays refused, as in any other input.
    const std::string control = Write(u8"제어.txt", Utf16Le(u"a\x01;b;c\r\n"));
    // check only reports a control unit, but convert refuses it. --force concerns replacing the
    // output and does not let bad contents through.
    const ToolRun refused = Tool({"convert", "--force", control, File(u8"합친 사전.txt")});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find(Bytes(u8"1행: 표제어에 제어 문자(U+0001)가 있습니다")), std::string::npos) << refused.err;
}

TEST(Cli, WrongCommandLinesExitTwoWithAHint) {
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"dump"},
        {"dump", "a", "b"},
        {"check"},
        {"convert", "only-one"},
        {"convert", "--columns", "1,2", "in", "out"},
        {"convert", "--columns", "0,1,2", "in", "out"},
        {"convert", "--columns", "1,2,x", "in", "out"},
        // One column named twice puts one text in two fields.
        {"convert", "--columns", "2,2,3", "in", "out"},
        {"convert", "--columns=1,2,1", "in", "out"},
        {"convert", "--columns", "4,3,3", "in", "out"},
        {"convert", "--columns"},
        {"convert", "--bogus", "in", "out"},
    };
    for (const auto& args : cases) {
        const ToolRun run = Tool(args);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("--help"), std::string::npos) << run.err;
    }
}

// The help as Windows users and others ask for it, in the README's words first;
// how files are read and written comes after, under its own heading.
TEST(Cli, HelpShowsTheBasicsBeforeTheDetails) {
    // Serves as the reference: the other spellings must print exactly the same text, so checking
    // this one covers them all.
    const ToolRun help = Tool({"--help"});
    for (const char* asked : {"-h", "/?", "help"}) {
        const ToolRun run = Tool({asked});
        EXPECT_EQ(run.status, 0) << asked;
        EXPECT_EQ(run.out, help.out) << asked;
        EXPECT_EQ(run.err, "") << asked;
    }
    // The heading that divides the help. Without it the two parts cannot be told apart, so the
    // test stops here.
    const std::size_t details = help.out.find(Bytes(u8"자세한 설명"));
    ASSERT_NE(details, std::string::npos) << help.out;
    const std::string basics = help.out.substr(0, details);
    for (const std::u8string_view word : {u8"단어장", u8"단어", u8"jap_dic_내단어.txt", u8"--force", u8"--skip-header"}) {
        EXPECT_NE(basics.find(Bytes(word)), std::string::npos) << Bytes(word);
    }
    // Technical terms must be absent before the heading and present after it. The second search
    // starts at the heading, so moving a term up fails the first check and deleting it fails the
    // second.
    for (const char* internal : {"UTF-16", "UTF-8", "BOM", "CP949", "RFC 4180", "U+"}) {
        EXPECT_EQ(basics.find(internal), std::string::npos) << internal;
        EXPECT_NE(help.out.find(internal, details), std::string::npos) << internal;
    }
}

TEST(Cli, HelpDescribesTheCommandsAndTheFormatDetection) {
    const ToolRun run = Tool({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* text : {"dump", "check", "convert", "--columns", "--skip-header", "--cut", "--force", "--tsv",
                             "--csv", "RFC 4180"}) {
        EXPECT_NE(run.out.find(text), std::string::npos) << text;
    }
    // The rule that decides between TSV and CSV when neither format option is given, which the
    // convert tests above rely on.
    EXPECT_NE(run.out.find(Bytes(u8"탭이 있는 파일은 TSV")), std::string::npos);
}

}  // namespace
}  // namespace orvela_dict
