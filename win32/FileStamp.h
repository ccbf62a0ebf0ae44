#pragma once
// A file's size and last write time: what tells a file that changed from one that did
// not, without opening it. The caches of pictures and of word lists keep one per file.

#include <windows.h>

#include <cstdint>
#include <optional>

struct FileStamp {
    FILETIME written{};
    std::uint64_t size = 0;

    bool operator==(const FileStamp& other) const {
        return written.dwLowDateTime == other.written.dwLowDateTime &&
               written.dwHighDateTime == other.written.dwHighDateTime && size == other.size;
    }
};

// The stamp of the file at `path`; nothing when there is no such file (or it is a folder).
inline std::optional<FileStamp> StampOf(const wchar_t* path) {
    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    if (!GetFileAttributesExW(path, GetFileExInfoStandard, &attributes)) return std::nullopt;
    if (attributes.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return std::nullopt;
    return FileStamp{attributes.ftLastWriteTime,
                     static_cast<std::uint64_t>(attributes.nFileSizeHigh) << 32 | attributes.nFileSizeLow};
}
