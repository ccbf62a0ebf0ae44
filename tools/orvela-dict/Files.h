#pragma once
// Whole-file reads and writes. Names are UTF-8; on Windows they go through the
// wide file API, so Korean folder and file names work in any code page.

#include <cstdint>
#include <string>
#include <string_view>

#include "words/DictionaryEncoding.h"

namespace orvela_dict {

// Why a file could not be read or written, as the messages tell the user: the
// system's own wording never reaches them, only its number for a kind not named here.
struct FileError {
    enum class Kind { NotFound, AccessDenied, IsFolder, InUse, DiskFull, NoMemory, TooLarge, NameTooLong, Other };
    Kind kind = Kind::Other;
    unsigned long code = 0;  // the system's error number
    bool temporary = false;  // the temporary file beside the output could not be made
};

// False, with `error` set, when the file cannot be read whole.
bool ReadWholeFile(const std::string& path, std::string& bytes, FileError& error);

// The file that `path` names once every symbolic link on the way is followed:
// `path` itself when it is no link, or a link to nothing yet (then where the
// file would be made). Links among the folders on the way need no following:
// a rename beside the file works through them.
std::string ResolveLinks(const std::string& path);

// Writes `bytes` to a new file beside `path` and renames it over `path`, so
// that `path` holds either its old contents or all of the new ones. `path` is no
// link (see ResolveLinks): the rename would replace the link itself. A read-only
// `path` is replaced only with `replaceReadOnly`. False, with `error` set, when
// that fails; `path` is then untouched.
bool WriteWholeFile(const std::string& path, std::string_view bytes, FileError& error,
                    bool replaceReadOnly = false);

// What makes two names one file, however they are spelt ("a.csv", "./a.csv", a
// link): the device or volume, and the file's number on it.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    bool operator==(const FileIdentity&) const = default;
};

// False when `path` names no file that can be looked at. Links are followed.
bool IdentifyFile(const std::string& path, FileIdentity& identity);

// True when `path` names something that is there but is no plain file: a
// folder, a device, a named pipe, a socket. Links are followed.
bool IsOtherThanFile(const std::string& path);

// True when `path` names a file that is marked read-only: the read-only
// attribute on Windows, no write permission on other systems.
bool IsReadOnlyFile(const std::string& path);

// The code page word lists in none of the Unicode encodings are read in: the
// system's ANSI code page on Windows; CP949, as on a Korean Windows, elsewhere.
const AnsiCodePage& SystemCodePage();

}  // namespace orvela_dict
