#pragma once
// The commands behind the command line: what Cli.cpp hands them once the
// arguments are read, and the one way every command reads a file it is given.

#include <optional>
#include <string>
#include <vector>

#include "tools/orvela-dict/Convert.h"
#include "tools/orvela-dict/Files.h"
#include "tools/orvela-dict/Messages.h"
#include "tools/orvela-dict/Table.h"

namespace orvela_dict {

// False, with the reason on `err`, when `path` cannot be read whole.
inline bool ReadInput(const std::string& path, std::string& bytes, std::string& err) {
    FileError error;
    if (ReadWholeFile(path, bytes, error)) return true;
    err += CannotRead(path, error);
    return false;
}

struct ConvertCommand {
    ConvertOptions options;
    std::optional<TableFormat> format;  // none: told by the text
    bool force = false;                 // replace an output that is there, read-only or not
    std::vector<std::string> inputs;
    std::string output;
};

// Reads every input, tells of each problem by file and line, and writes the
// output only when nothing was refused. Returns the exit status.
int RunConvert(const ConvertCommand& command, std::string& out, std::string& err);

}  // namespace orvela_dict
