#include "ui/ProgramFiles.h"

#include <windows.h>

#include <cwchar>

namespace {

// A file that is there, or one that may be there but cannot be looked at: the open
// that follows then tells what is wrong with it, as it would in the working folder.
bool MayExist(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        return error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND && error != ERROR_INVALID_NAME;
    }
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

std::wstring ProgramFolder() {
    // The path may be longer than MAX_PATH: grow the buffer until the whole name fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        if (path.size() >= 32768) return {};
        path.resize(path.size() * 2);
    }
    const std::size_t slash = path.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : path.substr(0, slash + 1);
}

std::wstring FindProgramFile(const wchar_t* name) {
    const std::wstring bare(name);
    if (bare.find_first_of(L"\\/:") != std::wstring::npos || MayExist(bare)) return bare;
    const std::wstring folder = ProgramFolder();
    if (folder.empty()) return bare;
    const std::wstring besideProgram = folder + bare;
    return MayExist(besideProgram) ? besideProgram : bare;
}
