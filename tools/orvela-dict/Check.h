#pragma once
// Explains how the program will read a dictionary file: everything it would
// load differently from what the file's author most likely meant.

#include <cstddef>
#include <string_view>
#include <vector>

#include "words/DictionaryEncoding.h"

namespace orvela_dict {

struct CheckFinding {
    enum class Kind {
        // Text is cut or dropped.
        FieldCut,        // a field longer than its slot: `field`, `units` -> `kept`
        ExtraFields,     // more than three fields: `count` of them, the rest ignored
        ListEnd,         // U+0017 at a line's start or a U+0000: `unit`, `column`, `count` lines after
        OddByte,         // the file's last byte belongs to no unit
        // Read as written, but probably not as meant.
        FewFields,       // one or two fields: `count`
        NoEntry,         // an empty line, or separators only
        ControlUnits,    // `count` control units, the first `unit` at `column`, read as text
        NoLineEnd,       // the last line has no line end (it is still loaded)
        EndMarkOnly,     // the list ends at a U+0017 or U+0000 with nothing after it
        // Read as UTF-16LE though meant otherwise: every character comes out garbled.
        Utf16BigEndian,  // begins with FE FF
        Utf8WithNul,     // UTF-8 but for zero bytes: `line` of the first one, by the bytes' own line ends
        NarrowEncoding,  // an 8-bit text that is not UTF-8 (ANSI, CP949): `line` of its first byte
                         // that is not UTF-8
        // Notices: loaded whole, but the speech bubble shows the field differently.
        ShownSmaller,    // `field` is too wide for the bubble at its size: drawn smaller
        ShownCut,        // too wide even at the smallest size: cut, ending in an ellipsis
    };
    Kind kind;
    std::size_t line = 0;     // 0: about the whole file
    std::size_t field = 0;    // 0 headword, 1 reading, 2 meaning
    std::size_t units = 0;
    std::size_t kept = 0;
    std::size_t count = 0;
    std::size_t column = 0;
    char16_t unit = 0;
};

// True for the findings after which the program holds less than the file.
bool LosesText(CheckFinding::Kind kind);

struct CheckReport {
    DictionaryEncoding encoding = DictionaryEncoding::Utf16Le;  // as the program reads the file
    std::vector<CheckFinding> findings;  // in the order of the file
    std::size_t entries = 0;             // what the program will load
    bool losesText = false;
    bool showsNoWord = false;            // no entry: the bubble will stay empty
};

// `bytes` is the whole file as the program reads it.
CheckReport CheckDictionary(std::string_view bytes);

}  // namespace orvela_dict
