// The command line: which command, its options and files; dump and check, which
// are a read and a report each; convert's work lives in ConvertCommand.cpp.

#include "tools/orvela-dict/Cli.h"

#include <array>
#include <cstddef>
#include <new>
#include <string_view>
#include <utility>

#include "tools/orvela-dict/Check.h"
#include "tools/orvela-dict/Commands.h"
#include "tools/orvela-dict/Messages.h"
#include "tools/orvela-dict/Unicode.h"
#include "words/DictionaryEncoding.h"
#include "words/DictionaryParser.h"
#include "words/WordEntry.h"

namespace orvela_dict {
namespace {

// Returns the exit code so that a caller can report and leave in one statement. The text is
// appended, and anything already in err stays.
int UsageFailure(std::string& err, UsageProblem problem, std::string_view detail = {}) {
    err += UsageError(problem, detail);
    return kExitFailure;
}

// The entries as the program reads them, one JSON array of three strings each.
std::string DumpDictionary(std::string_view bytes, const AnsiCodePage& ansi) {
    std::string out;
    // The decoded text is a temporary and need not outlive the parse: each WordEntry holds its
    // fields in its own arrays.
    for (const WordEntry& entry : ParseDictionary(DecodeDictionary(bytes, ansi).units)) {
        for (std::size_t field = 0; field < kWordFields; ++field) {
            // The bracket opens before the first field and a comma goes before each later one, so
            // no trailing comma has to be removed.
            out += field == 0 ? '[' : ',';
            AppendJsonString(out, SlotText(entry, field));
        }
        out += "]\n";
    }
    return out;
}

// The entries alone go to `out`, so that they can be compared or piped on; the
// encoding read goes with the messages.
int RunDump(const std::string& path, const AnsiCodePage& ansi, std::string& out, std::string& err) {
    std::string bytes;
    if (!ReadInput(path, bytes, err)) return kExitFailure;
    // Dump passes no judgement: a file that yields no entries prints nothing to out and still ends
    // with kExitOk.
    out += DumpDictionary(bytes, ansi);
    err += EncodingRead(DecodeDictionary(bytes, ansi).encoding);
    return kExitOk;
}

int RunCheck(const std::string& path, const AnsiCodePage& ansi, std::string& out, std::string& err) {
    std::string bytes;
    if (!ReadInput(path, bytes, err)) return kExitFailure;
    const CheckReport report = CheckDictionary(bytes, ansi);
    out += FormatCheckReport(report);
    // Findings that lose no text, such as a missing last line end, leave the exit code at kExitOk.
    // An empty file has no entries and so ends with kExitFindings.
    return report.losesText || report.showsNoWord ? kExitFindings : kExitOk;
}

// Accepts exactly three different numbers from 1 to 100000, separated by commas, without spaces or
// signs. On failure columns may already be partly overwritten, so the caller must not go on with
// it.
bool ParseColumns(std::string_view text, std::array<std::size_t, 3>& columns) {
    std::size_t count = 0;
    std::size_t value = 0;
    bool digits = false;
    // The loop runs one step past the text so that its end closes the last number as a comma
    // would. The end is tested first, which keeps text[i] within the text.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == ',') {
            // A missing digit catches "1,,3", a trailing comma and an empty text. The count is
            // checked before the store below, so a fourth number cannot be written past the array.
            if (!digits || value == 0 || count == 3) return false;
            columns[count++] = value;
            value = 0;
            digits = false;
        } else if (text[i] >= '0' && text[i] <= '9') {
            value = value * 10 + static_cast<std::size_t>(text[i] - '0');
            // Checked after every digit, so value never exceeds 1000009 and a long run of digits
            // cannot overflow.
            if (value > 100000) return false;
            digits = true;
        } else {
            return false;
        }
    }
    // A column named twice would put one text in two fields: a typo for another column.
    return count == 3 && columns[0] != columns[1] && columns[0] != columns[2] && columns[1] != columns[2];
}

// Options and paths may be mixed in any order, and the last path is the output: "convert a --force
// b c" reads a and b and writes c. The loop starts at 1 because args[0] is the command itself.
int ConvertFromArgs(const std::vector<std::string>& args, std::string& out, std::string& err) {
    ConvertCommand command;
    std::vector<std::string> paths;
    bool optionsEnd = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" or an empty argument counts as a path, and so does everything after "--",
        // which is how a file whose name starts with a dash can be given. The size test comes
        // before arg[0] is looked at.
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
            // When both formats are named, the later one wins.
            command.format = TableFormat::Tsv;
        } else if (arg == "--csv") {
            command.format = TableFormat::Csv;
        } else if (arg == "--columns" || arg.rfind("--columns=", 0) == 0) {
            std::string value;
            if (arg == "--columns") {
                // The check must come before ++i, which takes the next argument as the value
                // whatever it looks like; another option there is then refused by ParseColumns.
                if (i + 1 == args.size()) return UsageFailure(err, UsageProblem::NoColumns);
                value = args[++i];
            } else {
                // With nothing after the equals sign the value is empty, and ParseColumns refuses
                // it.
                value = arg.substr(std::string_view("--columns=").size());
            }
            if (!ParseColumns(value, command.options.columns)) return UsageFailure(err, UsageProblem::BadColumns);
        } else {
            return UsageFailure(err, UsageProblem::UnknownOption, arg);
        }
    }
    if (paths.size() < 2) return UsageFailure(err, UsageProblem::NeedsInputAndOutput);
    // The output has to be copied before pop_back removes it; what is left are the inputs, at
    // least one of them after the size check.
    command.output = paths.back();
    paths.pop_back();
    command.inputs = std::move(paths);
    return RunConvert(command, out, err);
}

int RunCommand(const std::vector<std::string>& args, const AnsiCodePage& ansi, std::string& out, std::string& err) {
    if (args.empty()) return UsageFailure(err, UsageProblem::NoCommand);
    const std::string& command = args[0];
    // "/?" as Windows programs take it; "-h" and "help" as others do.
    if (command == "--help" || command == "-h" || command == "/?" || command == "help") {
        out += HelpText();
        return kExitOk;
    }
    if (command == "dump" || command == "check") {
        // Exactly one file and no options: a second path is an error rather than silently passed
        // over.
        if (args.size() != 2) return UsageFailure(err, UsageProblem::NeedsOneFile, command);
        return command == "dump" ? RunDump(args[1], ansi, out, err) : RunCheck(args[1], ansi, out, err);
    }
    if (command == "convert") return ConvertFromArgs(args, out, err);
    return UsageFailure(err, UsageProblem::UnknownCommand, command);
}

}  // namespace

int RunOrvelaDict(const std::vector<std::string>& args, const AnsiCodePage& ansi, std::string& out,
                  std::string& err) {
    // Only running out of memory is handled here; other exceptions pass on to the caller.
    try {
        return RunCommand(args, ansi, out, err);
    } catch (const std::bad_alloc&) {
        // Drops output that may be half built, so that a failed run does not hand on a list that
        // looks complete. Messages already in err are kept.
        out.clear();
        err += OutOfMemory();
        return kExitFailure;
    }
}

}  // namespace orvela_dict
