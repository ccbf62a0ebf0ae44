#pragma once
// Everything orvela-dict says to its user, in Korean, in one place: the help, the
// command-line hints, the reports of check and the notes of convert. The parts
// that find things hand over plain records; only this file words them.

#include <cstddef>
#include <string>
#include <string_view>

#include "tools/orvela-dict/Check.h"
#include "tools/orvela-dict/Convert.h"
#include "tools/orvela-dict/Files.h"
#include "tools/orvela-dict/Table.h"
#include "tools/orvela-dict/Unicode.h"
#include "words/DictionaryEncoding.h"

namespace orvela_dict {

std::string HelpText();

enum class UsageProblem {
    NoCommand,
    UnknownCommand,       // detail: the command
    NeedsOneFile,         // detail: the command
    NeedsInputAndOutput,
    UnknownOption,        // detail: the option
    NoColumns,
    BadColumns,
};
// One line naming the mistake, and one pointing at the help.
std::string UsageError(UsageProblem problem, std::string_view detail = {});

std::string CannotRead(const std::string& path, const FileError& error);
std::string CannotWrite(const std::string& path, const FileError& error);
std::string OutOfMemory();

// "UTF-8 (BOM 없음)" and the like.
std::string EncodingName(DictionaryEncoding encoding);
// dump's one line on standard error.
std::string EncodingRead(DictionaryEncoding encoding);

// check's report: the encoding read, one finding per line, and a last line with the count.
std::string FormatCheckReport(const CheckReport& report);

// convert's notes, one sentence each, without the file and line they are about.
std::string DescribeDecodeProblem(const DecodeProblem& problem);
std::string DescribeTableProblem(const TableProblem& problem);
std::string DescribeNote(const ConvertNote& note);
std::string TakenAsDictionary(std::size_t entries);

// One of convert's notes as printed: "file 3행: text", warnings marked.
std::string NoteLine(const std::string& input, std::size_t line, bool refusal, const std::string& text);
std::string MoreNotes(std::size_t count);

std::string OutputIsInput(const std::string& output, const std::string& input);
std::string OutputIsReadOnly(const std::string& output);
std::string OutputExists(const std::string& output);
// The output names a folder, a device, a named pipe or the like: only a file is ever written.
std::string OutputIsNoFile(const std::string& output);
// convert's note on an input that gives no entry.
std::string InputHasNoEntries();
std::string NotConverted(std::size_t refusedLines, const std::string& output);
std::string WouldBeMisread(const std::string& output);
std::string Converted(std::size_t entries, const std::string& output);
std::string ConvertedThroughLink(std::size_t entries, const std::string& written, const std::string& link);
// When what a command printed could not all be written out (a full disk, a closed output).
std::string OutputFailed();

}  // namespace orvela_dict
