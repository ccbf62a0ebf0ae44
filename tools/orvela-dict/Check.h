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
        DamagedLine,     // a bad byte (or a zero byte in 8-bit text): the line is left out
        UnknownEncoding, // neither UTF-8 nor UTF-16 nor the code page reads it: `line` the first
                         // line none could read, `count` of them; the program loads nothing
        NotText,         // a picture's or an archive's signature, or a zero byte in 8-bit text
                         // at `line`: the program loads nothing
        // Read as written, but probably not as meant.
        FewFields,       // one or two fields: `count`
        NoEntry,         // an empty line, or separators only
        BlankLine,       // fields of spaces alone: no entry
        ControlUnits,    // `count` control units, the first `unit` at `column`, read as text
        NoLineEnd,       // the last line has no line end (it is still loaded)
        EndMarkOnly,     // the list ends at a U+0017 or U+0000 with nothing after it
        MarkAtLineStart, // a U+FEFF starts the line: an invisible first unit of the headword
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

// `bytes` is the whole file as the program reads it, in `ansi` when it is in none
// of the Unicode encodings.
CheckReport CheckDictionary(std::string_view bytes, const AnsiCodePage& ansi);

}  // namespace orvela_dict
