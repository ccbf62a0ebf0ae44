// The process entry of orvela-dict on the host: arguments in, UTF-8 out, exit
// status back. Everything else lives in Cli.cpp, which the tests run in-process.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/orvela-dict/Cli.h"
#include "tools/orvela-dict/Files.h"
#include "tools/orvela-dict/Messages.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string out, err;
    const int status = orvela_dict::RunOrvelaDict(args, orvela_dict::SystemCodePage(), out, err);
    // A dump cut short by a full disk must not look like a whole one.
    const bool printed = std::fwrite(out.data(), 1, out.size(), stdout) == out.size() && std::fflush(stdout) == 0 &&
                         !std::ferror(stdout);
    if (!printed) err += orvela_dict::OutputFailed();
    std::fwrite(err.data(), 1, err.size(), stderr);
    return printed ? status : orvela_dict::kExitFailure;
}
