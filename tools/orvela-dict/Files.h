#pragma once
// Whole-file reads and writes. Names are UTF-8; on Windows they go through the
// wide file API, so Korean folder and file names work in any code page.

#include <string>
#include <string_view>

namespace orvela_dict {

// False, with `reason` in Korean, when the file cannot be read whole.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& reason);

// Writes `bytes` to a new file beside `path` and renames it over `path`, so
// that `path` holds either its old contents or all of the new ones. False,
// with `reason` in Korean, when that fails; `path` is then untouched.
bool WriteWholeFile(const std::string& path, std::string_view bytes, std::string& reason);

}  // namespace orvela_dict
