// The convert pipeline: inputs read and decoded, their rows turned into the
// program's format, the notes put in file order, and the output written only
// when nothing had to be refused.

#include <algorithm>
#include <cstddef>
#include <set>
#include <string_view>
#include <utility>

#include "tools/orvela-dict/Cli.h"
#include "tools/orvela-dict/Commands.h"
#include "tools/orvela-dict/Unicode.h"
#include "words/DictionaryEncoding.h"
#include "words/Utf16.h"

namespace orvela_dict {
namespace {

// Long lists of problems are cut short: the first ones tell the author what to fix.
constexpr std::size_t kMaxMessages = 200;

struct Message {
    std::size_t input;  // which input file
    std::size_t line;   // 0: about the whole input
    bool refusal;
    std::string text;
};

// A file the program reads as UTF-16LE without a mark, with lines in it: what
// convert writes. Without line ends it is more likely 8-bit text with a zero
// byte, which the table reader explains line by line.
bool IsProgramFormat(std::string_view bytes, std::u16string& units) {
    if (DetectDictionaryEncoding(bytes) != DictionaryEncoding::Utf16Le) return false;
    units = Utf16Units(bytes, ByteOrder::LittleEndian);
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

// The input's rows, or its problems, into `result` and `messages`.
void ConvertInputBytes(const ConvertCommand& command, std::size_t index, const std::string& bytes,
                       ConvertResult& result, std::vector<Message>& messages) {

    // A dictionary given as an input is taken as the program reads it, so that
    // convert can add words to one; its rows pass the same checks as any others.
    std::u16string units;
    if (IsProgramFormat(bytes, units)) {
        const Table table = TableOfDictionary(units);
        messages.push_back({index, 0, false, TakenAsDictionary(table.records.size())});
        ConvertOptions options;  // three fields per entry and no header, whatever the options say
        AddConvertedRows(index, table, options, result, messages);
        return;
    }

    const DecodedText decoded = DecodeInput(bytes);
    for (const DecodeProblem& problem : decoded.problems) {
        messages.push_back({index, problem.line, true, DescribeDecodeProblem(problem)});
    }
    // Text that is not what its author wrote is not worth splitting into fields.
    if (!decoded.problems.empty()) {
        result.refused = true;
        return;
    }

    const TableFormat format = command.format.value_or(DetectTableFormat(decoded.text));
    const Table table = ReadTable(decoded.text, format);
    for (const TableProblem& problem : table.problems) {
        messages.push_back({index, problem.line, true, DescribeTableProblem(problem)});
        result.refused = true;
    }
    AddConvertedRows(index, table, command.options, result, messages);
}

// False when the input could not be read at all; its other problems go to `messages`.
bool ConvertInput(const ConvertCommand& command, std::size_t index, ConvertResult& result,
                  std::vector<Message>& messages, std::string& err) {
    std::string bytes;
    if (!ReadInput(command.inputs[index], bytes, err)) return false;
    const std::size_t entriesBefore = result.entries;
    const std::size_t firstMessage = messages.size();
    ConvertInputBytes(command, index, bytes, result, messages);
    // An input without a single entry is most likely the wrong file: the list
    // made of it would show no word. One with refused lines has said why already.
    const bool refusedHere = std::any_of(messages.begin() + static_cast<std::ptrdiff_t>(firstMessage), messages.end(),
                                         [](const Message& message) { return message.refusal; });
    if (result.entries == entriesBefore && !refusedHere) {
        messages.push_back({index, 0, true, InputHasNoEntries()});
        result.refused = true;
    }
    return true;
}

// Checks made before anything is read, so that a mistyped command line can never
// cost the user a file: the output may not be one of the inputs, however it is
// named, and a list that is there already, read-only or not, stays unless
// --force says otherwise. `target` is the file the output names, links followed.
bool OutputIsSafe(const ConvertCommand& command, const std::string& target, std::string& err) {
    FileIdentity output;
    if (!IdentifyFile(target, output)) return true;  // a new file
    // A rename would put a plain file where a device or a pipe stood.
    if (IsOtherThanFile(target)) {
        err += OutputIsNoFile(command.output);
        return false;
    }
    for (const std::string& input : command.inputs) {
        FileIdentity identity;
        if (IdentifyFile(input, identity) && identity == output) {
            err += OutputIsInput(command.output, input);
            return false;
        }
    }
    if (command.force) return true;
    err += IsReadOnlyFile(target) ? OutputIsReadOnly(command.output) : OutputExists(command.output);
    return false;
}

// The notes in file order, the first kMaxMessages of them; returns how many
// lines were refused.
std::size_t ReportNotes(const ConvertCommand& command, std::vector<Message>& messages, std::string& err) {
    std::stable_sort(messages.begin(), messages.end(), [](const Message& a, const Message& b) {
        return a.input != b.input ? a.input < b.input : a.line < b.line;
    });
    std::set<std::pair<std::size_t, std::size_t>> refusedLines;  // (input, line)
    for (std::size_t i = 0; i < messages.size(); ++i) {
        const Message& message = messages[i];
        if (message.refusal && message.line > 0) refusedLines.insert({message.input, message.line});
        if (i < kMaxMessages) err += NoteLine(command.inputs[message.input], message.line, message.refusal, message.text);
    }
    if (messages.size() > kMaxMessages) err += MoreNotes(messages.size() - kMaxMessages);
    return refusedLines.size();
}

}  // namespace

int RunConvert(const ConvertCommand& command, std::string& out, std::string& err) {
    // A link is kept as a link: the file it leads to is what gets replaced.
    const std::string target = ResolveLinks(command.output);
    if (!OutputIsSafe(command, target, err)) return kExitFailure;
    ConvertResult result;
    std::vector<Message> messages;
    for (std::size_t i = 0; i < command.inputs.size(); ++i) {
        if (!ConvertInput(command, i, result, messages, err)) return kExitFailure;
    }
    const std::size_t refusedLines = ReportNotes(command, messages, err);
    if (result.refused) {
        err += NotConverted(refusedLines, command.output);
        return kExitFindings;
    }

    if (IsMisreadAsAnotherEncoding(result.units)) {
        err += WouldBeMisread(command.output);
        return kExitFindings;
    }

    std::string bytes;
    bytes.reserve(result.units.size() * 2);
    AppendUtf16Le(bytes, result.units);
    FileError error;
    if (!WriteWholeFile(target, bytes, error, command.force)) {
        err += CannotWrite(target, error);
        return kExitFailure;
    }
    out += target == command.output ? Converted(result.entries, target)
                                    : ConvertedThroughLink(result.entries, target, command.output);
    return kExitOk;
}

}  // namespace orvela_dict
