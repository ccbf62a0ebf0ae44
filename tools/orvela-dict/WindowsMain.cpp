// The process entry of orvela-dict.exe: UTF-16 arguments in, Korean text out on
// any console, exit status back as on every other system. Everything else lives
// in Cli.cpp, which the tests run in-process.

#include <windows.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/orvela-dict/Cli.h"
#include "tools/orvela-dict/Files.h"
#include "tools/orvela-dict/Messages.h"
#include "tools/orvela-dict/WindowsText.h"
#include "win32/SystemLibrary.h"
#include "words/Utf16.h"

namespace {

using orvela_dict::Narrow;
using orvela_dict::Widen;

// Older consoles refuse a single write of more than about 64 KB, and a dump of
// the shipped list is larger: the text goes out in pieces that never part a
// surrogate pair.
bool WriteConsoleText(HANDLE console, const std::wstring& text) {
    constexpr std::size_t kPiece = 8192;
    for (std::size_t done = 0; done < text.size();) {
        std::size_t piece = std::min(kPiece, text.size() - done);
        if (done + piece < text.size() && IsHighSurrogate(text[done + piece - 1])) --piece;
        DWORD written = 0;
        if (!WriteConsoleW(console, text.data() + done, static_cast<DWORD>(piece), &written, nullptr) ||
            written == 0) {
            return false;
        }
        done += written;
    }
    return true;
}

bool WriteBytes(HANDLE file, const std::string& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const DWORD piece = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 20));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data() + done, piece, &written, nullptr) || written == 0) return false;
        done += written;
    }
    return true;
}

// A console shows UTF-16 whatever its code page, so Korean reads right in cmd.exe
// and PowerShell on an English Windows too. A file or a pipe gets the UTF-8 bytes
// unchanged, so that dump's output is the same on every system.
bool WriteStandard(DWORD which, const std::string& utf8) {
    if (utf8.empty()) return true;
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return false;
    DWORD mode = 0;
    if (GetConsoleMode(handle, &mode)) return WriteConsoleText(handle, Widen(utf8));
    return WriteBytes(handle, utf8);
}

}  // namespace

extern "C" int wmain(int argc, wchar_t** argv) {
    // It ships beside Orvela.exe, in whatever folder the user unpacked: no DLL from there.
    LimitDllSearchToSystemFolder();
    std::vector<std::string> args;
    for (int i = 1; i < argc; ++i) args.push_back(Narrow(argv[i]));
    std::string out, err;
    const int status = orvela_dict::RunOrvelaDict(args, orvela_dict::SystemCodePage(), out, err);
    const bool printed = WriteStandard(STD_OUTPUT_HANDLE, out);
    if (!printed) err += orvela_dict::OutputFailed();
    WriteStandard(STD_ERROR_HANDLE, err);
    // A dump cut short by a full disk must not look like a whole one.
    return printed ? status : orvela_dict::kExitFailure;
}
