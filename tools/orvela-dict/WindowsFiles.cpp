// Whole-file reads and writes through the wide file API, so Korean folder and
// file names work whatever the system's code page.

#include "tools/orvela-dict/Files.h"
#include "tools/orvela-dict/WindowsText.h"

#include <algorithm>
#include <cstdint>

#include <windows.h>

namespace orvela_dict {
namespace {

std::string Reason(DWORD error) {
    switch (error) {
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_NAME:
            return "파일이 없습니다";
        case ERROR_ACCESS_DENIED:
            return "접근이 거부되었습니다 (폴더이거나 권한이 없습니다)";
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return "다른 프로그램이 파일을 쓰고 있습니다";
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return "디스크가 가득 찼습니다";
        case ERROR_NOT_ENOUGH_MEMORY:
        case ERROR_OUTOFMEMORY:
            return "메모리가 모자랍니다";
        default:
            return "Windows 오류 " + std::to_string(error);
    }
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

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& reason) {
    Handle file(CreateFileW(Widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid()) {
        reason = Reason(GetLastError());
        return false;
    }
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(file.get(), &size)) {
        reason = Reason(GetLastError());
        return false;
    }
    if (static_cast<std::uint64_t>(size.QuadPart) > bytes.max_size()) {
        reason = "파일이 너무 큽니다";
        return false;
    }
    bytes.assign(static_cast<std::size_t>(size.QuadPart), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - done, 1u << 30));
        DWORD read = 0;
        if (!ReadFile(file.get(), bytes.data() + done, chunk, &read, nullptr)) {
            reason = Reason(GetLastError());
            return false;
        }
        if (read == 0) break;
        done += read;
    }
    bytes.resize(done);
    return true;
}

bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& reason,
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
        reason = "임시 파일을 만들 수 없습니다: " + Reason(GetLastError());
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
    if (!ok) reason = Reason(GetLastError());
    file.Close();
    // Windows refuses to rename over a read-only file; asked to replace one, the
    // mark comes off first and goes back on if the rename still fails.
    const DWORD attributes = GetFileAttributesW(target.c_str());
    const bool unmarked = ok && replaceReadOnly && attributes != INVALID_FILE_ATTRIBUTES &&
                          (attributes & FILE_ATTRIBUTE_READONLY) &&
                          SetFileAttributesW(target.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
    if (ok && !MoveFileExW(temporary.c_str(), target.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        reason = Reason(GetLastError());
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

bool IsReadOnlyFile(const std::string& path) {
    const DWORD attributes = GetFileAttributesW(Widen(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) &&
           !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}
}  // namespace orvela_dict
