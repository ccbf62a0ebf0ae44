/*
 * Turns the results of the commands into the Korean text the user sees, as UTF-8 strings that the
 * caller appends to its output; no function here prints or keeps state. Text comes in two shapes.
 * The sentences for decode, table and convert notes carry no place and no line end, because
 * NoteLine puts the input's name and line in front and ends the line. The usage, file and outcome
 * messages are complete and end in a newline. Check findings go another way: DescribeFinding
 * writes their place itself and FormatCheckReport joins them under the encoding, with one verdict
 * and the entry count at the end.
 */
#include "tools/orvela-dict/Messages.h"

#include "words/WordEntry.h"

namespace orvela_dict {
namespace {

using std::to_string;

// The most a slot holds, its NUL aside.
std::string Room(std::size_t field) { return to_string(kSlotUnits[field] - 1); }

// An index past the last field gets the last name instead of reading beyond the array. The names
// stand in slot order, so index 1 must stay the reading wherever a field number is passed in.
const char* FieldName(std::size_t field) {
    static const char* const kNames[] = {"표제어", "읽기", "뜻"};
    return kNames[field < kWordFields ? field : kWordFields - 1];
}
// Korean particles after the field's name: subject, object.
const char* Subject(std::size_t field) { return field == 2 ? "이" : "가"; }
// 이 and 을 follow a final consonant, as in 뜻, while 표제어 and 읽기 end in vowels and take 가 and 를.
// Renaming a field means checking both tests against the new last syllable.
const char* Object(std::size_t field) { return field == 2 ? "을" : "를"; }

// Gives the part in brackets of CannotRead and CannotWrite, without a line end.
std::string Reason(const FileError& error) {
    using Kind = FileError::Kind;
    // Stays empty if a kind gets no case below, and the message would then show empty brackets, so
    // a new FileError::Kind needs its line here.
    std::string reason;
    switch (error.kind) {
        case Kind::NotFound: reason = "파일이 없습니다"; break;
        // The wording allows for a folder too, since Windows answers an attempt to open one as a
        // file with the same access error.
        case Kind::AccessDenied: reason = "접근이 거부되었습니다 (권한이 없거나 폴더입니다)"; break;
        case Kind::IsFolder: reason = "폴더입니다"; break;
        case Kind::InUse: reason = "다른 프로그램이 파일을 쓰고 있습니다"; break;
        case Kind::DiskFull: reason = "디스크가 가득 찼습니다"; break;
        case Kind::NoMemory: reason = "메모리가 모자랍니다"; break;
        case Kind::TooLarge: reason = "파일이 너무 큽니다"; break;
        case Kind::NameTooLong: reason = "이름이 너무 깁니다"; break;
        // The system's number is the only clue left for a kind without a wording, so it is printed
        // here and nowhere else.
        case Kind::Other: reason = "시스템 오류 " + to_string(error.code); break;
    }
    // The message around this names the output, but the failure was in making the file beside it.
    // The prefix keeps the user from looking for the fault in the output itself.
    return error.temporary ? "임시 파일을 만들 수 없습니다: " + reason : reason;
}

using Kind = CheckFinding::Kind;

// Gives "12행: ", or "12행 5번째 단위: " with the column. The column is asked for only where the finding
// points at a single unit within the line.
std::string Where(const CheckFinding& finding, bool withColumn = false) {
    std::string where = to_string(finding.line) + "행";
    if (withColumn) where += " " + to_string(finding.column) + "번째 단위";
    return where + ": ";
}

// Each case may use only the members that its kind fills in. `count` in particular changes
// meaning: fields for ExtraFields and FewFields, lines for ListEnd and UnknownEncoding, units for
// ControlUnits.
std::string DescribeFinding(const CheckFinding& f) {
    switch (f.kind) {
        // The particle after the bracketed length agrees with the field's name, not with the text
        // in the brackets.
        case Kind::FieldCut: {
            std::string text = Where(f) + FieldName(f.field) + "(" + to_string(f.units) + "단위)" + Subject(f.field) +
                               " " + to_string(f.kept) + "단위로 잘립니다 (칸의 최대는 " + Room(f.field) + "단위).";
            // A full slot keeps one unit less than its size, for the NUL. With a slot of 32 units,
            // 31 kept gives 32 < 32 and no remark; 30 kept gives 31 < 32, so the cut stopped one
            // short to leave a surrogate pair whole.
            if (f.kept + 1 < kSlotUnits[f.field]) text += " 서로게이트 쌍을 나누지 않도록 한 단위 덜 남깁니다.";
            return text;
        }
        case Kind::ExtraFields:
            return Where(f) + "필드가 " + to_string(f.count) + "개입니다. 4번째 필드부터는 읽히지 않습니다.";
        // U+0017 ends the list only at the start of a line, so its column would say nothing and is
        // left out. The other end mark, U+0000, can stand within a line and gets its column.
        case Kind::ListEnd: {
            std::string text = Where(f, f.unit != 0x0017) + (f.unit == 0x0017 ? "행 첫머리의 U+0017" : "U+0000") +
                               "에서 사전이 끝납니다. ";
            // `count` is the number of lines after this one. At 0 the longer sentence would speak
            // of 0 further lines, so only this line is named.
            if (f.count == 0) return text + "이 행은 읽히지 않습니다.";
            return text + "이 행과 그 뒤의 " + to_string(f.count) + "개 행은 읽히지 않습니다.";
        }
        // Tells of the same two marks as ListEnd, but with nothing after them to lose, so the text
        // only informs.
        case Kind::EndMarkOnly:
            return Where(f, f.unit != 0x0017) + (f.unit == 0x0017 ? "행 첫머리의 U+0017" : "U+0000") +
                   "에서 사전이 끝납니다. 그 뒤에 읽을 내용은 없습니다.";
        // Concerns the file as a whole, so it is the one finding without a line in front.
        case Kind::OddByte:
            return "파일 크기가 홀수 바이트라서 마지막 1바이트는 읽히지 않습니다.";
        // With one field both the reading and the meaning stay empty; any other count is taken as
        // two, where only the meaning does.
        case Kind::FewFields:
            return Where(f) + "필드가 " + to_string(f.count) + "개뿐입니다. " +
                   (f.count == 1 ? "읽기와 뜻은" : "뜻은") + " 빈 칸이 됩니다.";
        case Kind::NoEntry:
            return Where(f) + "빈 행이거나 구분자뿐이라서 항목이 생기지 않습니다.";
        case Kind::BlankLine:
            return Where(f) + "필드에 공백뿐이라서 빈 카드가 되지 않도록 항목으로 읽지 않습니다.";
        case Kind::NotText:
            return Where(f) + "글자 파일이 아닙니다 (그림이나 압축 파일 같은 파일이거나, 8비트 글자 사이에 0 바이트가 "
                              "있습니다). 프로그램은 단어를 하나도 읽지 않습니다. 단어장 파일이 맞는지 확인하세요.";
        // One finding stands for all control units of a line: the column and the unit belong to
        // one of them, and `count` says how many there are.
        case Kind::ControlUnits:
            return Where(f, true) + "제어 문자(" + UnitName(f.unit) + ")를 글자로 읽습니다 (이 행에 " +
                   to_string(f.count) + "개).";
        case Kind::NoLineEnd:
            return Where(f) + "마지막 행에 줄 끝이 없습니다. 이 행도 읽힙니다.";
        case Kind::DamagedLine:
            return Where(f) + "이 인코딩으로 읽을 수 없는 바이트가 있어서 프로그램은 이 행을 빼고 읽습니다. "
                   "이 행을 고쳐 다시 저장하세요.";
        case Kind::UnknownEncoding:
            return Where(f) + "파일의 인코딩을 알 수 없습니다. 이 행을 비롯해 " + to_string(f.count) +
                   "개 행을 어떤 인코딩으로도 읽을 수 없어서, 프로그램은 잘못된 단어를 보여 주지 않도록 "
                   "단어를 하나도 읽지 않습니다. 메모장에서 인코딩을 UTF-8로 골라 다시 저장하세요.";
        case Kind::MarkAtLineStart:
            return Where(f) + "행 첫머리에 U+FEFF(BOM)가 있습니다. 보이지 않는 글자로 표제어 앞에 붙어 "
                   "한 단위를 차지합니다 (파일을 이어 붙이면 생깁니다). 지우려면 이 행의 첫 글자를 지우세요.";
        case Kind::ShownSmaller:
            return Where(f) + FieldName(f.field) + Subject(f.field) + " 말풍선에 다 들어가지 않아 작은 글씨로 보입니다.";
        case Kind::ShownCut:
            return Where(f) + FieldName(f.field) + Subject(f.field) +
                   " 작은 글씨로도 말풍선에 다 들어가지 않아 끝이 '…'로 줄어 보입니다.";
    }
    // Reached only by a kind without a case above; the report would then show an empty line for
    // it.
    return {};
}

}  // namespace

// Describes in prose what other code decides: the exit statuses of Cli.h, the refusals of
// ConvertTable, the checks on the output. Nothing ties the two together, so a change there has to
// be repeated here by hand. Only the three field limits follow the code, through Room.
std::string HelpText() {
    return "orvela-dict: Orvela의 단어장(jap_dic_uni.txt)을 살펴보고 만드는 도구\n"
           "\n"
           "사용법:\n"
           "  orvela-dict check 단어장\n"
           "  orvela-dict dump 단어장\n"
           "  orvela-dict convert [옵션] 표... 새단어장\n"
           "  orvela-dict --help          이 도움말 (-h, /? 도 같습니다)\n"
           "\n"
           "예:\n"
           "  orvela-dict convert --skip-header 내단어.csv jap_dic_내단어.txt\n"
           "  orvela-dict check jap_dic_내단어.txt\n"
           "\n"
           "check    단어장을 프로그램이 읽는 대로 살펴보고, 잘리거나 빠지는 곳과 말풍선에 작게\n"
           "         또는 줄어 보일 칸을 줄 번호와 함께 알려 줍니다. 끝에 읽히는 단어 수를 씁니다.\n"
           "dump     프로그램이 단어장에서 읽는 단어를 차례대로, 한 줄에 하나씩\n"
           "         [\"표제어\",\"읽기\",\"뜻\"] 꼴로 보여 줍니다.\n"
           "convert  엑셀, 구글 시트나 메모장에서 만든 표(한 줄에 한 단어: 한자 표제어, 읽는 법,\n"
           "         뜻)를 단어장으로 바꿉니다. 표가 여럿이면 차례대로 잇고, 있던 단어장을 표로\n"
           "         주면 그 단어에 새 단어를 더합니다\n"
           "         (예: convert jap_dic_uni.txt 새단어.csv jap_dic_내단어.txt).\n"
           "         모두 바꿀 수 있을 때만 새 단어장을 쓰고, 고칠 곳은 줄 번호와 함께 알려 줍니다.\n"
           "  --skip-header    표의 첫 줄(머리글)을 건너뜁니다. 없는데 첫 줄이 머리글처럼\n"
           "                   보이면 경고합니다.\n"
           "  --columns A,B,C  표제어, 읽는 법, 뜻이 있는 열 번호 (1부터, 처음에는 1,2,3)\n"
           "  --cut            칸에 다 들어가지 않는 표제어(" +
           Room(0) + "자), 읽는 법(" + Room(1) + "자), 뜻(" + Room(2) +
           "자)을\n"
           "                   잘라서 씁니다. 없으면 그런 줄을 알리고 단어장을 쓰지 않습니다.\n"
           "  --force          이미 있는 단어장을 바꿉니다 (읽기 전용이라도). 없으면 있는 파일은\n"
           "                   그대로 두므로, 새 단어장에는 새 이름을 주세요.\n"
           "  --tsv, --csv     표 형식을 알아보지 않고 정해 줍니다.\n"
           "\n"
           "자세한 설명\n"
           "\n"
           "단어장의 인코딩: 프로그램과 똑같이 읽습니다. BOM이 있으면 그대로, 없으면 0 바이트가\n"
           "줄 끝(한 줄뿐이면 구분자) 옆에 있는 파일은 UTF-16 (LE 또는 BE), (거의) 올바른 UTF-8이면\n"
           "UTF-8, 그 밖에는 시스템의 ANSI 코드 페이지(한국어 Windows에서는 CP949)로 읽습니다.\n"
           "다만 Shift-JIS(일본어 Windows의 ANSI)로 읽어야 대부분의 줄에 가나가 나오는 파일은\n"
           "Shift-JIS로 읽습니다. 그림이나 압축 파일의 첫머리로 시작하거나 8비트 글자 사이에 0 바이트가\n"
           "있는 파일은 글자 파일이 아니라고 하고 아무 단어도 읽지 않습니다.\n"
           "읽을 수 없는 줄은 빼고 읽고, 반도 읽을 수 없으면 인코딩을 알 수 없다고 하고 아무 단어도\n"
           "읽지 않습니다. check는 읽은 인코딩을 맨 앞에 쓰고, dump는 표준 오류에 씁니다.\n"
           "글자 수는 UTF-16 단위로 셉니다 (드문 한자 가운데 일부는 2단위).\n"
           "\n"
           "check가 알리는 것: 잘리는 필드, 필드가 세 개보다 적거나 많은 행, 항목이 생기지 않는 행,\n"
           "제어 문자, 줄 끝이 없는 마지막 행, 사전을 일찍 끝내는 U+0017(행 첫머리)과 U+0000,\n"
           "읽을 수 없어 빠지는 행, 인코딩을 알 수 없는 파일, 행 첫머리의 U+FEFF.\n"
           "\n"
           "convert가 쓰는 단어장: 프로그램의 사전 형식(UTF-16 LE, BOM 없음, CR LF, 탭으로 나눈\n"
           "표제어·읽기·뜻). 표의 입력: UTF-8(BOM 있거나 없거나) 또는 BOM이 있는 UTF-16. 이미\n"
           "프로그램의 사전 형식인 파일은 프로그램이 읽는 그대로 항목을 가져옵니다.\n"
           "표 형식: 탭이 있는 파일은 TSV, 없으면 CSV(RFC 4180: 쉼표로 나누고, 큰따옴표로 묶은\n"
           "필드 안의 \"\"는 \" 하나). 엑셀, LibreOffice, 구글 시트가 내보내는 대로 읽으며,\n"
           "TSV에서도 큰따옴표로 시작하는 필드는 묶인 필드입니다. ';', 탭, 줄바꿈이나 제어 문자가\n"
           "든 필드, 뒤 필드에 내용이 있는 빈 필드는 프로그램이 다르게 읽으므로 언제나 거부합니다.\n"
           "올바르지 않은 UTF-8도 행 번호와 함께 거부합니다. 새 단어장은 같은 폴더의 임시 파일에\n"
           "쓰고 이름을 바꾸므로, 실패해도 있던 파일은 그대로입니다. 출력이 링크이면 링크가 가리키는\n"
           "파일을 같은 방법으로 바꾸고 링크는 그대로 둡니다. 출력 파일이 입력 파일 가운데 하나와\n"
           "같은 파일이면 (이름이 달라도, 링크라도) 아무것도 읽거나 쓰지 않고 멈춥니다.\n"
           "\n"
           "종료 코드:\n"
           "  dump     0 읽음, 2 읽을 수 없음\n"
           "  check    0 잘리거나 빠지는 내용 없음 (알림은 있을 수 있음), 1 잘리는 필드, 4번째 이후\n"
           "           필드, 일찍 끝나는 사전, 남는 홀수 바이트나 빠지는 행이 있거나 읽히는 단어가\n"
           "           하나도 없음, 2 읽을 수 없음\n"
           "  convert  0 씀, 1 표에 고칠 곳이 있어 쓰지 않음, 2 파일을 읽거나 쓸 수 없거나, 출력\n"
           "           파일이 입력 파일이거나 이미 있음 (--force 없이)\n"
           "  모든 명령: 결과를 끝까지 쓰지 못하면 (디스크가 가득 찼거나 출력이 닫혔으면) 2\n";
}

// `detail` is the word at fault from the command line, or the command's name for NeedsOneFile; the
// other problems ignore it.
std::string UsageError(UsageProblem problem, std::string_view detail) {
    // A string literal and a string_view cannot be joined with +, hence the copy.
    const std::string named(detail);
    std::string what;
    switch (problem) {
        case UsageProblem::NoCommand: what = "명령이 없습니다."; break;
        case UsageProblem::UnknownCommand: what = "모르는 명령입니다: " + named; break;
        case UsageProblem::NeedsOneFile: what = named + "에는 사전 파일 하나가 필요합니다."; break;
        case UsageProblem::NeedsInputAndOutput: what = "convert에는 입력 파일과 출력 파일이 필요합니다."; break;
        case UsageProblem::UnknownOption: what = "모르는 옵션입니다: " + named; break;
        case UsageProblem::NoColumns: what = "--columns 뒤에 열 번호가 없습니다."; break;
        case UsageProblem::BadColumns:
            what = "--columns에는 1부터 센 서로 다른 열 번호 세 개를 쉼표로 나눠 주세요 (예: 2,3,4).";
            break;
    }
    return "orvela-dict: " + what + "\n'orvela-dict --help'로 사용법을 보세요.\n";
}

// ReadInput adds this to `err`, and convert then stops with kExitFailure before anything is
// written.
std::string CannotRead(const std::string& path, const FileError& error) {
    return "orvela-dict: 읽을 수 없는 파일: " + path + " (" + Reason(error) + ")\n";
}

// RunConvert passes the path with links followed, so for a linked output the user sees the file
// that really could not be replaced.
std::string CannotWrite(const std::string& path, const FileError& error) {
    return "orvela-dict: 쓸 수 없는 파일: " + path + " (" + Reason(error) + ")\n";
}

// Names no file, as it takes none; the size is given as the likely cause.
std::string OutOfMemory() { return "orvela-dict: 메모리가 모자랍니다 (파일이 너무 큽니다).\n"; }

// The ANSI name stays general because the code page is passed in at run time and is not known
// here.
std::string EncodingName(DictionaryEncoding encoding) {
    switch (encoding) {
        case DictionaryEncoding::Utf16Le: return "UTF-16 LE (BOM 없음)";
        case DictionaryEncoding::Utf16LeWithBom: return "UTF-16 LE (BOM 있음)";
        case DictionaryEncoding::Utf16Be: return "UTF-16 BE (BOM 없음)";
        case DictionaryEncoding::Utf16BeWithBom: return "UTF-16 BE (BOM 있음)";
        case DictionaryEncoding::Utf8: return "UTF-8 (BOM 없음)";
        case DictionaryEncoding::Utf8WithBom: return "UTF-8 (BOM 있음)";
        case DictionaryEncoding::Ansi: return "ANSI (시스템 코드 페이지, 한국어 Windows에서는 CP949)";
        case DictionaryEncoding::ShiftJis: return "Shift-JIS (일본어 Windows의 ANSI, CP932)";
    }
    return {};
}

// Belongs on `err` when dump uses it, since dump's `out` may hold nothing but entries.
std::string EncodingRead(DictionaryEncoding encoding) {
    return "orvela-dict: 인코딩: " + EncodingName(encoding) + "\n";
}

// Findings appear in the order the report holds them; nothing is sorted here.
std::string FormatCheckReport(const CheckReport& report) {
    std::string text = "인코딩: " + EncodingName(report.encoding) + "\n";
    for (const CheckFinding& finding : report.findings) text += DescribeFinding(finding) + "\n";
    // Tested first because a list without a word may have no findings, and would otherwise be
    // reported as free of problems. Of the rest, losesText separates real losses from mere
    // remarks, so exactly one verdict is printed.
    if (report.showsNoWord) {
        text += "프로그램이 읽는 단어가 하나도 없습니다. 프로그램을 켜도 말풍선에 아무 단어도 나오지 "
                "않습니다.\n";
    } else if (report.findings.empty()) {
        text += "문제가 없습니다.\n";
    } else if (report.losesText) {
        text += "잘리거나 읽히지 않는 내용이 있습니다.\n";
    } else {
        text += "잘리거나 빠지는 내용은 없습니다.\n";
    }
    text += "프로그램이 읽는 항목: " + to_string(report.entries) + "개\n";
    return text;
}

// The line number comes from NoteLine; the byte offset is added here because a damaged line may be
// hard to find in an editor.
std::string DescribeDecodeProblem(const DecodeProblem& problem) {
    const std::string at = " (바이트 " + to_string(problem.offset) + ")";
    switch (problem.kind) {
        case DecodeProblem::Kind::InvalidUtf8:
            return "올바른 UTF-8이 아닙니다" + at + ". UTF-8로 저장하세요.";
        // A NUL hints at UTF-16 because Latin letters have a zero byte there: "A" is 41 00 in
        // little-endian order.
        case DecodeProblem::Kind::NulInUtf8:
            return "NUL 바이트가 있습니다" + at + ". BOM 없는 UTF-16 파일이라면 BOM을 붙여 저장하세요.";
        case DecodeProblem::Kind::LoneSurrogate:
            return "짝이 없는 서로게이트가 있습니다" + at + ".";
        // Needs no offset, since the byte left over is the last one.
        case DecodeProblem::Kind::OddLength:
            return "UTF-16 파일의 바이트 수가 홀수라서 마지막 바이트가 남습니다.";
    }
    return {};
}

std::string DescribeTableProblem(const TableProblem& problem) {
    switch (problem.kind) {
        // The text says the quote was opened on this line, so problem.line has to be the line of
        // the opening quote, not the end of the file where the lack is noticed.
        case TableProblem::Kind::UnclosedQuote:
            return "이 행에서 연 큰따옴표가 파일 끝까지 닫히지 않습니다.";
        case TableProblem::Kind::TextAfterQuote:
            return "닫는 큰따옴표 뒤에 구분자나 줄 끝이 아닌 글자가 있습니다.";
    }
    return {};
}

// The same function words refusals and warnings; IsRefusal decides which a note is, and NoteLine
// marks the difference. The wording here has to agree with that choice.
std::string DescribeNote(const ConvertNote& note) {
    const std::size_t f = note.field;
    switch (note.kind) {
        // ConvertTable fills `kept` even when it refuses, so the user learns what --cut would
        // leave: a field of 40 units in a slot of 32 is reported with a limit of 31, and 31 or 30
        // units kept.
        case ConvertNote::Kind::TooLong:
            return std::string(FieldName(f)) + Subject(f) + " " + to_string(note.units) + "단위입니다 (최대 " + Room(f) +
                   "). --cut을 주면 " + to_string(note.kept) + "단위로 자릅니다.";
        case ConvertNote::Kind::Cut:
            return std::string(FieldName(f)) + Object(f) + " " + to_string(note.units) + "단위에서 " +
                   to_string(note.kept) + "단위로 잘랐습니다.";
        case ConvertNote::Kind::MarkDropped:
            return "표제어 맨 앞의 U+FEFF(BOM)는 프로그램이 파일 첫머리에서 건너뛰므로 빼고 씁니다.";
        // CheckUnits gives this kind only for ';' and TAB, so whatever is not ';' can be called a
        // tab.
        case ConvertNote::Kind::Separator:
            return std::string(FieldName(f)) + "에 " + (note.unit == u';' ? "';'" : "탭") +
                   "이 있습니다. 프로그램은 ';'와 탭에서 필드를 나누므로 쓸 수 없습니다 (', '를 쓰세요).";
        case ConvertNote::Kind::LineBreak:
            return std::string(FieldName(f)) + "에 줄바꿈이 있습니다. 프로그램은 한 행을 한 항목으로 읽습니다.";
        case ConvertNote::Kind::ControlUnit:
            return std::string(FieldName(f)) + "에 제어 문자(" + UnitName(note.unit) + ")가 있습니다.";
        // Arises for the headword alone: an empty reading before a meaning is written as
        // kNoReading instead, and the meaning has no field after it.
        case ConvertNote::Kind::EmptyBeforeText:
            return std::string(FieldName(f)) + Subject(f) +
                   " 비어 있는데 뒤 필드에는 내용이 있습니다. 프로그램은 빈 필드를 건너뛰므로 뒤 필드가 "
                   "앞으로 당겨집니다.";
        // A row with only a headword gives two of these, one for the reading and one for the
        // meaning.
        case ConvertNote::Kind::EmptyAtEnd:
            return std::string(FieldName(f)) + Subject(f) + " 비어 있습니다 (빈 칸으로 씁니다).";
        case ConvertNote::Kind::NoText:
            return "고른 열이 모두 비어 있어 건너뜁니다.";
        // Only a warning, so the first row has been converted like any other and the user has to
        // run the command again to leave it out.
        case ConvertNote::Kind::LooksLikeHeader:
            return "첫 행이 단어가 아니라 머리글(열 이름)처럼 보입니다. 머리글이면 --skip-header를 붙여 "
                   "다시 변환하세요. 단어가 맞으면 이 경고는 무시해도 됩니다.";
    }
    return {};
}

std::string TakenAsDictionary(std::size_t entries) {
    return "이미 프로그램의 사전 형식(UTF-16 LE)이라서 프로그램이 읽는 그대로 항목 " + to_string(entries) +
           "개를 가져옵니다.";
}

std::string NoteLine(const std::string& input, std::size_t line, bool refusal, const std::string& text) {
    return input + (line == 0 ? std::string(": ") : " " + to_string(line) + "행: ") + (refusal ? "" : "(경고) ") +
           text + "\n";
}

// `count` is what lies beyond kMaxMessages, warnings included: 230 notes show 200 lines and then
// 30 here.
std::string MoreNotes(std::size_t count) { return "... 그 밖에 " + to_string(count) + "건\n"; }

// The claim that nothing was read or written holds because OutputIsSafe runs before the first
// input is opened. Both forms of each particle are given, as the last sound of a file name is not
// known.
std::string OutputIsInput(const std::string& output, const std::string& input) {
    return "orvela-dict: 출력 파일 " + output + "은(는) 입력 파일 " + input +
           "과(와) 같은 파일입니다. 입력을 덮어쓰지 않도록 아무것도 읽거나 쓰지 않았습니다. "
           "출력 파일에 다른 이름을 주세요.\n";
}

std::string OutputIsReadOnly(const std::string& output) {
    return "orvela-dict: 출력 파일 " + output +
           "은(는) 읽기 전용이라서 바꾸지 않았습니다. 그래도 바꾸려면 --force를 붙이세요.\n";
}

// Does not offer --force, because OutputIsSafe refuses such an output before it looks at that
// option.
std::string OutputIsNoFile(const std::string& output) {
    return "orvela-dict: " + output +
           "은(는) 보통 파일이 아니라서(폴더, 장치, 이름 있는 파이프 등) 쓰지 않았습니다. 단어장 파일의 이름을 "
           "주세요.\n";
}

std::string InputHasNoEntries() {
    return "항목이 하나도 없습니다. 프로그램이 읽는 단어가 하나도 없는 단어장이 됩니다. 파일이 맞는지 확인해 "
           "주세요.";
}

std::string OutputExists(const std::string& output) {
    return "orvela-dict: " + output +
           "은(는) 이미 있는 파일이라서 바꾸지 않았습니다. 새 이름을 주거나(예: jap_dic_내단어.txt), 있던 "
           "단어장을 먼저 다른 이름으로 보관한 뒤 --force를 붙여 바꾸세요.\n";
}

// refusedLines counts a line once however many of its fields were refused, and leaves out refusals
// about a whole input. It can therefore be 0 on failure, as when an input has no entries, and the
// sentence with the number is dropped.
std::string NotConverted(std::size_t refusedLines, const std::string& output) {
    const std::string lines = refusedLines > 0 ? "고칠 곳이 있는 행이 " + to_string(refusedLines) + "개 있습니다. " : "";
    return "orvela-dict: 변환하지 않았습니다. " + lines + output + "은(는) 바뀌지 않았습니다.\n";
}

// Names both paths, since the file that changed is not the one the user typed.
std::string ConvertedThroughLink(std::size_t entries, const std::string& written, const std::string& link) {
    return "항목 " + to_string(entries) + "개를 " + written + "에 썼습니다 (" + link + "은(는) 이 파일을 가리키는 "
           "링크이고, 링크는 그대로 둡니다).\n";
}

std::string OutputFailed() {
    return "orvela-dict: 결과를 끝까지 쓰지 못했습니다 (디스크가 가득 찼거나 출력이 닫혔습니다). 나온 결과는 "
           "완전하지 않습니다.\n";
}

// IsMisreadAsAnotherEncoding answers only yes or no, so the text lists possible causes rather than
// naming the one that applied.
std::string WouldBeMisread(const std::string& output) {
    return "orvela-dict: 변환하지 않았습니다. 이 단어들을 프로그램의 사전 형식으로 쓰면 프로그램이 다른 인코딩의 "
           "파일로 잘못 읽습니다 (첫 글자가 U+FFFE이거나, 줄 끝과 같은 바이트를 가진 글자가 너무 많거나, 첫 글자들의 "
           "바이트가 그림이나 압축 파일의 첫머리와 같습니다). " +
           output + "은(는) 바뀌지 않았습니다.\n";
}

std::string Converted(std::size_t entries, const std::string& output) {
    return "항목 " + to_string(entries) + "개를 " + output + "에 썼습니다.\n";
}

}  // namespace orvela_dict
