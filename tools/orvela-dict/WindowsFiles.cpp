// Whole-file reads and writes through the wide file API, so Korean folder and
// file names work whatever the system's code page.

#include "tools/orvela-dict/Files.h"
#include "tools/orvela-dict/WindowsText.h"
#include "codepage/SystemCodePage.h"
#include "win32/FileHandle.h"

#include <algorithm>
#include <cstdint>

#include <windows.h>

namespace orvela_dict {
namespace {

FileError Failure(DWORD code, bool temporary = false) {
    using Kind = FileError::Kind;
    FileError error;
    error.code = code;
    error.temporary = temporary;
    switch (code) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME: error.kind = Kind::NotFound; break;
        case ERROR_ACCESS_DENIED:
        case ERROR_WRITE_PROTECT: error.kind = Kind::AccessDenied; break;
        case ERROR_DIRECTORY: error.kind = Kind::IsFolder; break;
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION: error.kind = Kind::InUse; break;
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL: error.kind = Kind::DiskFull; break;
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY: error.kind = Kind::NoMemory; break;
        case ERROR_FILE_TOO_LARGE: error.kind = Kind::TooLarge; break;
        case ERROR_FILENAME_EXCED_RANGE: error.kind = Kind::NameTooLong; break;
        default: error.kind = Kind::Other; break;
    }
    return error;
}

// The name as the wide file API takes it past MAX_PATH: a full path with the
// \\?\ prefix, so that a legal name deep in folders works, its temporary too.
std::wstring FileName(const std::string& path) {
    const std::wstring wide = Widen(path);
    if (wide.empty() || wide.starts_with(L"\\\\?\\")) return wide;
    const DWORD length = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (length == 0) return wide;
    std::wstring full(length, L'\0');
    const DWORD written = GetFullPathNameW(wide.c_str(), length, full.data(), nullptr);
    if (written == 0 || written >= length) return wide;
    full.resize(written);
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

// The name without the prefix FileName adds, for the user's eyes.
std::string Shown(std::wstring name) {
    if (name.starts_with(L"\\\\?\\UNC\\")) name = L"\\\\" + name.substr(8);
    else if (name.starts_with(L"\\\\?\\")) name = name.substr(4);
    return Narrow(name.c_str());
}

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, FileError& error) {
    FileHandle file(CreateFileW(FileName(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        error = Failure(GetLastError());
        return false;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) {
        error = Failure(GetLastError());
        return false;
    }
    if (static_cast<std::uint64_t>(size.QuadPart) > bytes.max_size()) {
        error = Failure(ERROR_FILE_TOO_LARGE);
        return false;
    }
    bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data() + done, chunk, &read, nullptr)) {
            error = Failure(GetLastError());
            return false;
        }
        if (read == 0) break;
        done += read;
    }
    bytes.resize(done);
    return true;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, FileError& error,
                    bool replaceReadOnly) {
    const std::wstring target = FileName(path);
    // A short name of our own beside the target, so that the rename stays on one
    // volume and a legal name never becomes too long; one left over by a run that
    // was killed is stepped over, not reused.
    const std::wstring folder = target.substr(0, target.find_last_of(L"\\/") + 1);
    std::wstring temporary;
    FileHandle file(INVALID_HANDLE_VALUE);
    for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
        temporary = folder + L"~orvela-dict-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                    std::to_wstring(attempt) + L".tmp";
        file.Reset(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                               nullptr));
        if (!file.valid() && GetLastError() != ERROR_FILE_EXISTS) break;
    }
    if (!file.valid()) {
        error = Failure(GetLastError(), true);
        return false;
    }
    std::size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD written = 0;
        ok = WriteFile(file.get(), bytes.data() + done, chunk, &written, nullptr) && written == chunk;
        done += written;
    }
    ok = ok && FlushFileBuffers(file.get());
    if (!ok) error = Failure(GetLastError());
    file.Close();
    // Windows refuses to rename over a read-only file; asked to replace one, the
    // mark comes off first and goes back on if the rename still fails.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool unmarked = ok && replaceReadOnly && attributes != INVALID_FILE_ATTRIBUTES &&
                          (attributes & FILE_ATTRIBUTE_READONLY) &&
                          SetFileAttributesW(target.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (ok && !MoveFileExW(temporary.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        error = Failure(GetLastError());
        ok = false;
        if (unmarked) SetFileAttributesW(target.c_str(), attributes);
    }
    if (!ok) DeleteFileW(temporary.c_str());
    return ok;
}

std::string ResolveLinks(const std::string& path) {
    const std::wstring name = FileName(path);
    // A link, and only a link, leads the open to a file of another name.
    FileHandle file(CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (!file.valid()) return path;
    const DWORD length = GetFinalPathNameByHandleW(file.get(), nullptr, 0, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (length == 0) return path;
    std::wstring final(length, L'\0');
    const DWORD written =
        GetFinalPathNameByHandleW(file.get(), final.data(), length, FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (written == 0 || written >= length) return path;
    final.resize(written);
    // The same file under its own name differs at most in case and in short names.
    std::wstring longName(name);
    const DWORD longLength = GetLongPathNameW(name.c_str(), nullptr, 0);
    if (longLength > 0) {
        longName.assign(longLength, L'\0');
        longName.resize(GetLongPathNameW(name.c_str(), longName.data(), longLength));
    }
    if (CompareStringOrdinal(final.c_str(), -1, longName.c_str(), -1, TRUE) == CSTR_EQUAL) return path;
    return Shown(final);
}

bool IdentifyFile(const std::string& path, FileIdentity& identity) {
    // No access asked for, and every sharing allowed: looking at a file that
    // another program holds open must work. Backup semantics let a folder open too.
    FileHandle file(CreateFileW(FileName(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.valid() || !GetFileInformationByHandle(file.get(), &information)) return false;
    identity.volume = information.dwVolumeSerialNumber;
    identity.file = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    return true;
}

bool IsOtherThanFile(const std::string& path) {
    FileHandle file(CreateFileW(FileName(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.valid()) return false;
    if (GetFileType(file.get()) != FILE_TYPE_DISK) return true;  // a device or a pipe
    return GetFileInformationByHandle(file.get(), &information) &&
           (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

const AnsiCodePage& SystemCodePage() { return ::SystemCodePage(); }

bool IsReadOnlyFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(FileName(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
           !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
}  // namespace orvela_dict
