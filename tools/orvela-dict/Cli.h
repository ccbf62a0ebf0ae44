#pragma once
// The orvela-dict command line, apart from the process entry so that tests can
// run every command in-process on each platform.

#include <string>
#include <vector>

#include "words/DictionaryEncoding.h"

namespace orvela_dict {

// Exit statuses shared by the commands.
constexpr int kExitOk = 0;
constexpr int kExitFindings = 1;  // check: text would be cut or dropped, or no word is left;
                                  // convert: input refused
constexpr int kExitFailure = 2;   // a file cannot be read or written, or the command line is wrong

// `args` are the arguments after the program's name, in UTF-8; `ansi` is the code
// page that word lists in none of the Unicode encodings are read in. What the
// command prints goes to `out` and `err` as UTF-8; dump's `out` holds nothing but
// its entries.
int RunOrvelaDict(const std::vector<std::string>& args, const AnsiCodePage& ansi, std::string& out,
                  std::string& err);

}  // namespace orvela_dict
