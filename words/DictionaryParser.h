#pragma once
// Turns the text of a dictionary file into the word list. Portable: the caller
// reads the file and decodes it with DecodeDictionary (words/DictionaryEncoding.h).
//
// The file's rules, in short: lines end with CR, LF or CR LF (LF CR is two line
// ends around an empty line); ';' and TAB separate fields, a run of them counts
// as one and leading ones are skipped; the first three fields fill an entry, cut
// to fit their slots; a line without fields, or whose first three fields keep
// nothing but spaces (U+0020, U+00A0, U+3000), adds no entry, missing fields stay
// empty; a U+0017 at the start of a line ends the list there, a U+0000 anywhere
// ends it before its own line; a last line without a line end is loaded.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "words/WordEntry.h"

// What a field shows as nothing: the space, the no-break space, and the
// ideographic space a Japanese or Korean input method types.
constexpr bool IsBlankUnit(char16_t unit) { return unit == u' ' || unit == 0x00A0 || unit == 0x3000; }

// `text` is the file's text as DecodeDictionary gives it, without the byte-order
// mark; a U+FEFF still here is an ordinary unit.
WordList ParseDictionary(std::u16string_view text);

// How many units of `field` fit into a slot of `slotUnits` units with its NUL:
// the whole field when it fits, else as many as fit, one fewer when the cut
// would keep the first half of a surrogate pair without its second.
std::size_t FittingUnits(std::u16string_view field, std::size_t slotUnits);

// What the parser saw on one line, for tools that explain to a file's author
// how the program reads the file. Lines are counted from 1, every line end of
// the rules above counting, so an empty line has a number too.
struct LineReport {
    static constexpr std::size_t kSlots = kWordFields;  // hanja, yomigana, meaning

    std::size_t line = 0;
    std::size_t fields = 0;                   // all fields of the line, also past the third
    std::size_t fieldUnits[kSlots] = {};      // length of each of the first three fields
    std::size_t keptUnits[kSlots] = {};       // what its slot holds after a cut
    std::size_t controlUnits = 0;             // units below U+0020 other than TAB, read as text
    char16_t firstControlUnit = 0;
    std::size_t firstControlColumn = 0;       // its place in the line, counted from 1
    bool hasLineEnd = true;                   // false only for a last line the text ends in
    bool startsWithMark = false;              // its first unit is U+FEFF, which joins the headword
    bool blank = false;                       // its first three fields hold spaces alone: no entry
};

// The list ended before the text did, at a U+0017 that starts a line or at a U+0000.
struct ListEndReport {
    std::size_t line = 0;          // the line the unit stands in; it is not loaded
    char16_t unit = 0;             // U+0017 or U+0000
    std::size_t column = 0;        // the unit's place in that line, counted from 1
    std::size_t linesAfter = 0;    // lines of text after that line, all ignored
    bool dropsText = false;        // false when that line and the rest hold nothing but
                                   // separators, line ends, U+0000 and U+0017
};

class DictionaryObserver {
public:
    // Every line the list takes in, whether it adds an entry (fields > 0 and not
    // blank) or not.
    virtual void OnLine(const LineReport& report) = 0;
    virtual void OnListEnd(const ListEndReport& report) = 0;

protected:
    ~DictionaryObserver() = default;
};

// The same list as ParseDictionary(text), telling `observer` about each line.
WordList ParseDictionary(std::u16string_view text, DictionaryObserver& observer);
