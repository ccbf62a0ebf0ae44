#pragma once
// An open file (a kernel handle from CreateFileW), closed when it goes out of scope, so
// that every read and write of a file lets it go on every path. INVALID_HANDLE_VALUE, what
// CreateFileW gives on failure, is the empty value.

#include <windows.h>

class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() { Close(); }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const { return handle_; }
    void Close() { Reset(INVALID_HANDLE_VALUE); }
    // Closes the file held, if any, and holds `handle` instead.
    void Reset(HANDLE handle) {
        if (valid()) CloseHandle(handle_);
        handle_ = handle;
    }

private:
    HANDLE handle_;
};
