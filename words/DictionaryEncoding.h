#pragma once
// How the program reads a word list's bytes as text. Portable.
//
// A word list saved as UTF-16 always holds zero bytes (the high byte of each
// separator and line end), so a file without any that is valid UTF-8 cannot be
// one: it is read as UTF-8, which is what Notepad saves new files in. Every
// other file is read as UTF-16LE, the program's own format. A leading U+FEFF
// (the byte-order mark an editor writes) is not text in either.

#include <cstddef>
#include <string>
#include <string_view>

enum class DictionaryEncoding {
    Utf16Le,         // no byte-order mark
    Utf16LeWithBom,  // FF FE, skipped
    Utf8,            // no byte-order mark
    Utf8WithBom,     // EF BB BF, skipped
};

DictionaryEncoding DetectDictionaryEncoding(std::string_view bytes);

struct DictionaryText {
    DictionaryEncoding encoding = DictionaryEncoding::Utf16Le;
    // The text without its byte-order mark, ready for ParseDictionary. From
    // UTF-16LE it is the file's first floor(size / 2) units: a last odd byte
    // belongs to no unit and is ignored.
    std::u16string units;
};

// `bytes` is the whole file. The decoded text takes one buffer of its exact size.
DictionaryText DecodeDictionary(std::string_view bytes);
