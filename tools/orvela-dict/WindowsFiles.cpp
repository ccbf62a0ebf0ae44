// Whole-file reads and writes through the wide file API, so Korean folder and
// file names work whatever the system's code page.

#include "tools/orvela-dict/Files.h"
#include "tools/orvela-dict/WindowsText.h"
#include "codepage/SystemCodePage.h"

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

class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    ~Handle() { Close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    void Close() { Reset(INVALID_HANDLE_VALUE); }
    void Reset(HANDLE handle) {
        if (valid()) CloseHandle(handle_);
        handle_ = handle;
    }

private:
    HANDLE handle_;
};

}  // namespace

bool ReadWholeFile(const std::string& path, std::string& bytes, FileError& error) {
    Handle file(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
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
    const std::wstring target = Widen(path);
    // A name of our own beside the target, so that the rename stays on one volume;
    // one left over by a run that was killed is stepped over, not reused.
    std::wstring temporary;
    Handle file(INVALID_HANDLE_VALUE);
    for (int attempt = 0; attempt < 100 && !file.valid(); ++attempt) {
        temporary = target + L".tmp-" + std::to_wstring(GetCurrentProcessId()) + L"-" + std::to_wstring(attempt);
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

bool IdentifyFile(const std::string& path, FileIdentity& identity) {
    // No access asked for, and every sharing allowed: looking at a file that
    // another program holds open must work. Backup semantics let a folder open too.
    Handle file(CreateFileW(Widen(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    BY_HANDLE_FILE_INFORMATION information{};
    if (!file.valid() || !GetFileInformationByHandle(file.get(), &information)) return false;
    identity.volume = information.dwVolumeSerialNumber;
    identity.file = (static_cast<std::uint64_t>(information.nFileIndexHigh) << 32) | information.nFileIndexLow;
    return true;
}

const AnsiCodePage& SystemCodePage() { return ::SystemCodePage(); }

bool IsReadOnlyFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
           !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
}  // namespace orvela_dict
