#include "tools/orvela-dict/Cli.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <new>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "tools/orvela-dict/Check.h"
#include "tools/orvela-dict/Convert.h"
#include "tools/orvela-dict/Files.h"
#include "tools/orvela-dict/Table.h"
#include "tools/orvela-dict/Unicode.h"
#include "words/DictionaryEncoding.h"
#include "words/DictionaryParser.h"
#include "words/WordEntry.h"

namespace orvela_dict {
namespace {

constexpr char kHelp[] =
    "orvela-dict: Orvela 사전 파일(jap_dic_uni.txt)을 살펴보고 만드는 도구\n"
    "\n"
    "사용법:\n"
    "  orvela-dict dump 파일\n"
    "  orvela-dict check 파일\n"
    "  orvela-dict convert [옵션] 입력... 출력\n"
    "  orvela-dict --help\n"
    "\n"
    "사전 파일은 프로그램과 똑같이 읽습니다: 0 바이트가 없고 올바른 UTF-8이면 UTF-8로,\n"
    "그 밖에는 UTF-16 LE로 읽고, 맨 앞의 BOM(U+FEFF)은 건너뜁니다.\n"
    "\n"
    "dump     프로그램이 사전 파일에서 읽는 항목을 차례대로, 한 줄에 하나씩\n"
    "         JSON 배열 [\"표제어\",\"읽기\",\"뜻\"]으로 씁니다 (UTF-8). 읽은 인코딩은\n"
    "         표준 오류에 씁니다.\n"
    "         종료 코드: 0 읽음, 2 읽을 수 없음.\n"
    "\n"
    "check    읽은 인코딩을 쓰고, 프로그램이 사전 파일을 작성자의 뜻과 다르게 읽는 곳을\n"
    "         행 번호와 함께 알려 줍니다: 잘리는 필드, 필드가 세 개보다 적거나 많은 행,\n"
    "         항목이 생기지 않는 행, 제어 문자, 줄 끝이 없는 마지막 행, 사전을 일찍 끝내는\n"
    "         U+0017(행 첫머리)과 U+0000, UTF-8이 아니라서 글자가 깨지는 파일.\n"
    "         끝에 읽히는 항목 수를 씁니다.\n"
    "         종료 코드: 0 잘리거나 빠지는 내용 없음 (알림은 있을 수 있음), 1 잘리는 필드,\n"
    "         4번째 이후 필드, 일찍 끝나는 사전, 남는 홀수 바이트나 깨지는 글자가 있거나\n"
    "         읽히는 단어가 하나도 없음, 2 읽을 수 없음.\n"
    "\n"
    "convert  단어 목록을 프로그램의 사전 형식(UTF-16 LE, BOM 없음, CR LF, 탭으로\n"
    "         나눈 표제어·읽기·뜻)으로 바꿉니다. 입력이 여럿이면 차례대로 잇습니다.\n"
    "         입력: UTF-8(BOM 있거나 없거나) 또는 BOM이 있는 UTF-16. 이미 프로그램의 사전\n"
    "         형식인 파일은 프로그램이 읽는 그대로 항목을 가져오므로, 있던 사전에 단어를\n"
    "         더할 수 있습니다 (예: convert jap_dic_uni.txt 새단어.csv 새사전.txt).\n"
    "         형식: 탭이 있는 파일은 TSV, 없으면 CSV(RFC 4180: 쉼표로 나누고, 큰따옴표로\n"
    "         묶은 필드 안의 \"\"는 \" 하나). 엑셀, LibreOffice, 구글 시트가 내보내는\n"
    "         대로 읽으며, TSV에서도 큰따옴표로 시작하는 필드는 묶인 필드입니다.\n"
    "  --columns A,B,C  표제어, 읽기, 뜻이 있는 열 번호 (1부터, 기본 1,2,3)\n"
    "  --skip-header    각 입력의 첫 행(머리글)을 건너뜁니다. 없는데 첫 행이 머리글처럼\n"
    "                   보이면 경고합니다.\n"
    "  --cut            칸보다 긴 필드를 잘라서 씁니다 (표제어 9, 읽기 19, 뜻 49\n"
    "                   UTF-16 단위). 없으면 그런 행을 알리고 변환하지 않습니다.\n"
    "  --tsv, --csv     형식을 알아보지 않고 정해 줍니다\n"
    "  --force          읽기 전용인 출력 파일도 바꿉니다. 없으면 바꾸지 않습니다.\n"
    "         ';', 탭, 줄바꿈이나 제어 문자가 든 필드, 뒤 필드에 내용이 있는 빈 필드는\n"
    "         프로그램이 다르게 읽으므로 언제나 거부합니다. 올바르지 않은 UTF-8도\n"
    "         행 번호와 함께 거부합니다. 모두 바뀌었을 때만 출력 파일을 씁니다 (같은\n"
    "         폴더의 임시 파일에 쓰고 이름을 바꾸므로, 실패해도 있던 파일은 그대로입니다).\n"
    "         출력 파일이 입력 파일 가운데 하나와 같은 파일이면 (이름이 달라도, 링크라도)\n"
    "         아무것도 읽거나 쓰지 않고 멈춥니다.\n"
    "         종료 코드: 0 씀, 1 입력에 문제가 있어 거부함, 2 파일을 읽거나 쓸 수 없거나\n"
    "         출력 파일이 입력 파일이거나 읽기 전용임.\n";

constexpr char kUsage[] = "'orvela-dict --help'로 사용법을 보세요.\n";

// Long lists of problems are cut short: the first ones tell the author what to fix.
constexpr std::size_t kMaxMessages = 200;

int UsageError(std::string& err, const std::string& what) {
    err += "orvela-dict: " + what + "\n" + kUsage;
    return kExitFailure;
}

bool ReadInput(const std::string& path, std::string& bytes, std::string& err) {
    std::string reason;
    if (ReadWholeFile(path, bytes, reason)) return true;
    err += "orvela-dict: 읽을 수 없는 파일: " + path + " (" + reason + ")\n";
    return false;
}

std::u16string_view SlotText(const char16_t* slot, std::size_t units) {
    return std::u16string_view(slot, std::find(slot, slot + units, u'\0') - slot);
}

// The entries alone go to `out`, so that they can be compared or piped on; the
// encoding read goes with the messages.
int RunDump(const std::string& path, std::string& out, std::string& err) {
    std::string bytes;
    if (!ReadInput(path, bytes, err)) return kExitFailure;
    out += DumpDictionary(bytes);
    err += "orvela-dict: 인코딩: " + EncodingName(DetectDictionaryEncoding(bytes)) + "\n";
    return kExitOk;
}

int RunCheck(const std::string& path, std::string& out, std::string& err) {
    std::string bytes;
    if (!ReadInput(path, bytes, err)) return kExitFailure;
    const CheckReport report = CheckDictionary(bytes);
    out += FormatCheckReport(report);
    return report.losesText || report.showsNoWord ? kExitFindings : kExitOk;
}

const char* FieldName(std::size_t field) {
    static const char* const kNames[] = {"표제어", "읽기", "뜻"};
    return kNames[field < 3 ? field : 2];
}
// Korean particles after the field's name: subject, object.
const char* Subject(std::size_t field) { return field == 2 ? "이" : "가"; }
const char* Object(std::size_t field) { return field == 2 ? "을" : "를"; }

std::size_t SlotRoom(std::size_t field) {
    constexpr std::size_t kSlotUnits[3] = {WordEntry::kHanjaUnits, WordEntry::kYomiganaUnits,
                                           WordEntry::kMeaningUnits};
    return kSlotUnits[field < 3 ? field : 2] - 1;
}

std::string DescribeDecodeProblem(const DecodeProblem& problem) {
    const std::string at = " (바이트 " + std::to_string(problem.offset) + ")";
    switch (problem.kind) {
        case DecodeProblem::Kind::InvalidUtf8:
            return "올바른 UTF-8이 아닙니다" + at + ". UTF-8로 저장하세요.";
        case DecodeProblem::Kind::NulInUtf8:
            return "NUL 바이트가 있습니다" + at + ". BOM 없는 UTF-16 파일이라면 BOM을 붙여 저장하세요.";
        case DecodeProblem::Kind::LoneSurrogate:
            return "짝이 없는 서로게이트가 있습니다" + at + ".";
        case DecodeProblem::Kind::OddLength:
            return "UTF-16 파일의 바이트 수가 홀수라서 마지막 바이트가 남습니다.";
    }
    return {};
}

std::string DescribeTableProblem(const TableProblem& problem) {
    switch (problem.kind) {
        case TableProblem::Kind::UnclosedQuote:
            return "이 행에서 연 큰따옴표가 파일 끝까지 닫히지 않습니다.";
        case TableProblem::Kind::TextAfterQuote:
            return "닫는 큰따옴표 뒤에 구분자나 줄 끝이 아닌 글자가 있습니다.";
    }
    return {};
}

std::string DescribeNote(const ConvertNote& note) {
    using std::to_string;
    const std::size_t f = note.field;
    switch (note.kind) {
        case ConvertNote::Kind::TooLong:
            return std::string(FieldName(f)) + Subject(f) + " " + to_string(note.units) + "단위입니다 (최대 " +
                   to_string(SlotRoom(f)) + "). --cut을 주면 " + to_string(note.kept) + "단위로 자릅니다.";
        case ConvertNote::Kind::Cut:
            return std::string(FieldName(f)) + Object(f) + " " + to_string(note.units) + "단위에서 " +
                   to_string(note.kept) + "단위로 잘랐습니다.";
        case ConvertNote::Kind::MarkDropped:
            return "표제어 맨 앞의 U+FEFF(BOM)는 프로그램이 파일 첫머리에서 건너뛰므로 빼고 씁니다.";
        case ConvertNote::Kind::Separator:
            return std::string(FieldName(f)) + "에 " + (note.unit == u';' ? "';'" : "탭") +
                   "이 있습니다. 프로그램은 ';'와 탭에서 필드를 나누므로 쓸 수 없습니다 (', '를 쓰세요).";
        case ConvertNote::Kind::LineBreak:
            return std::string(FieldName(f)) + "에 줄바꿈이 있습니다. 프로그램은 한 행을 한 항목으로 읽습니다.";
        case ConvertNote::Kind::ControlUnit:
            return std::string(FieldName(f)) + "에 제어 문자(" + UnitName(note.unit) + ")가 있습니다.";
        case ConvertNote::Kind::EmptyBeforeText:
            return std::string(FieldName(f)) + Subject(f) +
                   " 비어 있는데 뒤 필드에는 내용이 있습니다. 프로그램은 빈 필드를 건너뛰므로 뒤 필드가 "
                   "앞으로 당겨집니다.";
        case ConvertNote::Kind::EmptyAtEnd:
            return std::string(FieldName(f)) + Subject(f) + " 비어 있습니다 (빈 칸으로 씁니다).";
        case ConvertNote::Kind::NoText:
            return "고른 열이 모두 비어 있어 건너뜁니다.";
        case ConvertNote::Kind::LooksLikeHeader:
            return "첫 행이 단어가 아니라 머리글(열 이름)처럼 보입니다. 머리글이면 --skip-header를 붙여 "
                   "다시 변환하세요. 단어가 맞으면 이 경고는 무시해도 됩니다.";
    }
    return {};
}

struct Message {
    std::size_t input;  // which input file
    std::size_t line;   // 0: about the whole input
    bool refusal;
    std::string text;
};

struct ConvertCommand {
    ConvertOptions options;
    std::optional<TableFormat> format;
    bool force = false;  // replace a read-only output
    std::vector<std::string> inputs;
    std::string output;
};

// A file the program reads as UTF-16LE without a mark, with lines in it: what
// convert writes. Without line ends it is more likely 8-bit text with a zero
// byte, which the table reader explains line by line.
bool IsProgramFormat(std::string_view bytes, std::u16string& units) {
    if (DetectDictionaryEncoding(bytes) != DictionaryEncoding::Utf16Le) return false;
    units = DecodeDictionary(bytes).units;
    return units.find_first_of(u"\r\n") != std::u16string::npos;
}

void AddConvertedRows(std::size_t input, const Table& table, const ConvertOptions& options, ConvertResult& result,
                      std::vector<Message>& messages) {
    const std::size_t firstNote = result.notes.size();
    ConvertTable(table, options, result);
    for (std::size_t i = firstNote; i < result.notes.size(); ++i) {
        const ConvertNote& note = result.notes[i];
        messages.push_back({input, note.line, IsRefusal(note.kind), DescribeNote(note)});
    }
}

// False when the input could not be read at all; its other problems go to `messages`.
bool ConvertInput(const ConvertCommand& command, std::size_t index, ConvertResult& result,
                  std::vector<Message>& messages, std::string& err) {
    std::string bytes;
    if (!ReadInput(command.inputs[index], bytes, err)) return false;

    // A dictionary given as an input is taken as the program reads it, so that
    // convert can add words to one; its rows pass the same checks as any others.
    std::u16string units;
    if (IsProgramFormat(bytes, units)) {
        const Table table = TableOfDictionary(units);
        messages.push_back({index, 0, false,
                            "이미 프로그램의 사전 형식(UTF-16 LE)이라서 프로그램이 읽는 그대로 항목 " +
                                std::to_string(table.records.size()) + "개를 가져옵니다."});
        ConvertOptions options;  // three fields per entry and no header, whatever the options say
        AddConvertedRows(index, table, options, result, messages);
        return true;
    }

    const DecodedText decoded = DecodeInput(bytes);
    for (const DecodeProblem& problem : decoded.problems) {
        messages.push_back({index, problem.line, true, DescribeDecodeProblem(problem)});
    }
    // Text that is not what its author wrote is not worth splitting into fields.
    if (!decoded.problems.empty()) {
        result.refused = true;
        return true;
    }

    const TableFormat format = command.format.value_or(DetectTableFormat(decoded.text));
    const Table table = ReadTable(decoded.text, format);
    for (const TableProblem& problem : table.problems) {
        messages.push_back({index, problem.line, true, DescribeTableProblem(problem)});
        result.refused = true;
    }
    AddConvertedRows(index, table, command.options, result, messages);
    return true;
}

// Checks made before anything is read, so that a mistyped command line can never
// cost the user a file: the output may not be one of the inputs, however it is
// named, and a read-only output stays unless --force says otherwise.
bool OutputIsSafe(const ConvertCommand& command, std::string& err) {
    FileIdentity output;
    if (!IdentifyFile(command.output, output)) return true;  // a new file
    for (const std::string& input : command.inputs) {
        FileIdentity identity;
        if (IdentifyFile(input, identity) && identity == output) {
            err += "orvela-dict: 출력 파일 " + command.output + "은(는) 입력 파일 " + input +
                   "과(와) 같은 파일입니다. 입력을 덮어쓰지 않도록 아무것도 읽거나 쓰지 않았습니다. "
                   "출력 파일에 다른 이름을 주세요.\n";
            return false;
        }
    }
    if (IsReadOnlyFile(command.output) && !command.force) {
        err += "orvela-dict: 출력 파일 " + command.output +
               "은(는) 읽기 전용이라서 바꾸지 않았습니다. 그래도 바꾸려면 --force를 붙이세요.\n";
        return false;
    }
    return true;
}

int RunConvert(const ConvertCommand& command, std::string& out, std::string& err) {
    if (!OutputIsSafe(command, err)) return kExitFailure;
    ConvertResult result;
    std::vector<Message> messages;
    for (std::size_t i = 0; i < command.inputs.size(); ++i) {
        if (!ConvertInput(command, i, result, messages, err)) return kExitFailure;
    }

    std::stable_sort(messages.begin(), messages.end(), [](const Message& a, const Message& b) {
        return a.input != b.input ? a.input < b.input : a.line < b.line;
    });
    std::set<std::pair<std::size_t, std::size_t>> refusedLines;  // (input, line)
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const Message& message = messages[i];
        if (message.refusal) refusedLines.insert({message.input, message.line});
        if (i < kMaxMessages) {
            err += command.inputs[message.input] +
                   (message.line == 0 ? std::string(": ") : " " + std::to_string(message.line) + "행: ") +
                   (message.refusal ? "" : "(경고) ") + message.text + "\n";
        }
    }
    if (messages.size() > kMaxMessages) {
        err += "... 그 밖에 " + std::to_string(messages.size() - kMaxMessages) + "건\n";
    }
    if (result.refused) {
        err += "orvela-dict: 변환하지 않았습니다. 고칠 곳이 있는 행이 " + std::to_string(refusedLines.size()) +
               "개 있습니다. " + command.output + "은(는) 바뀌지 않았습니다.\n";
        return kExitFindings;
    }

    std::string bytes;
    bytes.reserve(result.units.size() * 2);
    AppendUtf16Le(bytes, result.units);
    std::string reason;
    if (!WriteWholeFile(command.output, bytes, reason, command.force)) {
        err += "orvela-dict: 쓸 수 없는 파일: " + command.output + " (" + reason + ")\n";
        return kExitFailure;
    }
    out += "항목 " + std::to_string(result.entries) + "개를 " + command.output + "에 썼습니다.\n";
    return kExitOk;
}

bool ParseColumns(std::string_view text, std::array<std::size_t, 3>& columns) {
    std::size_t count = 0;
    std::size_t value = 0;
    bool digits = false;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',') {
            if (!digits || value == 0 || count == 3) return false;
            columns[count++] = value;
            value = 0;
            digits = false;
        } else if (text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + static_cast<std::size_t>(text[i] - '0');
            if (value > 100000) return false;
            digits = true;
        } else {
            return false;
        }
    }
    return count == 3;
}

int ConvertFromArgs(const std::vector<std::string>& args, std::string& out, std::string& err) {
    ConvertCommand command;
    std::vector<std::string> paths;
    bool optionsEnd = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
            paths.push_back(arg);
        } else if (arg == "--") {
            optionsEnd = true;
        } else if (arg == "--skip-header") {
            command.options.skipHeader = true;
        } else if (arg == "--force") {
            command.force = true;
        } else if (arg == "--cut") {
            command.options.cut = true;
        } else if (arg == "--tsv") {
            command.format = TableFormat::Tsv;
        } else if (arg == "--csv") {
            command.format = TableFormat::Csv;
        } else if (arg == "--columns" || arg.rfind("--columns=", 0) == 0) {
            std::string value;
            if (arg == "--columns") {
                if (i + 1 == args.size()) return UsageError(err, "--columns 뒤에 열 번호가 없습니다.");
                value = args[++i];
            } else {
                value = arg.substr(std::string_view("--columns=").size());
            }
            if (!ParseColumns(value, command.options.columns)) {
                return UsageError(err, "--columns에는 1부터 센 열 번호 세 개를 쉼표로 나눠 주세요 (예: 2,3,4).");
            }
        } else {
            return UsageError(err, "모르는 옵션입니다: " + arg);
        }
    }
    if (paths.size() < 2) return UsageError(err, "convert에는 입력 파일과 출력 파일이 필요합니다.");
    command.output = paths.back();
    paths.pop_back();
    command.inputs = std::move(paths);
    return RunConvert(command, out, err);
}

int RunCommand(const std::vector<std::string>& args, std::string& out, std::string& err) {
    if (args.empty()) return UsageError(err, "명령이 없습니다.");
    const std::string& command = args[0];
    if (command == "--help" || command == "-h" || command == "help") {
        out += kHelp;
        return kExitOk;
    }
    if (command == "dump" || command == "check") {
        if (args.size() != 2) return UsageError(err, command + "에는 사전 파일 하나가 필요합니다.");
        return command == "dump" ? RunDump(args[1], out, err) : RunCheck(args[1], out, err);
    }
    if (command == "convert") return ConvertFromArgs(args, out, err);
    return UsageError(err, "모르는 명령입니다: " + command);
}

}  // namespace

std::string DumpDictionary(std::string_view bytes) {
    std::string out;
    for (const WordEntry& entry : ParseDictionary(DecodeDictionary(bytes).units)) {
        out += '[';
        AppendJsonString(out, SlotText(entry.hanja, WordEntry::kHanjaUnits));
        out += ',';
        AppendJsonString(out, SlotText(entry.yomigana, WordEntry::kYomiganaUnits));
        out += ',';
        AppendJsonString(out, SlotText(entry.meaning, WordEntry::kMeaningUnits));
        out += "]\n";
    }
    return out;
}

int RunOrvelaDict(const std::vector<std::string>& args, std::string& out, std::string& err) {
    try {
        return RunCommand(args, out, err);
    } catch (const std::bad_alloc&) {
        out.clear();
        err += "orvela-dict: 메모리가 모자랍니다 (파일이 너무 큽니다).\n";
        return kExitFailure;
    }
}

}  // namespace orvela_dict
