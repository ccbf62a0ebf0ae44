#pragma once
// One dictionary entry and the list of them. Portable: no Windows header here;
// text is UTF-16 in char16_t, which the Windows side reads as WCHAR.

#include <cstddef>
#include <vector>

struct WordEntry {
    static constexpr std::size_t kHanjaUnits = 10;
    static constexpr std::size_t kYomiganaUnits = 20;
    static constexpr std::size_t kMeaningUnits = 50;

    // Each field is a NUL-terminated string that ends within its own slot.
    char16_t hanja[kHanjaUnits];        // headword in kanji
    char16_t yomigana[kYomiganaUnits];  // its reading in kana
    char16_t meaning[kMeaningUnits];    // its Korean meaning
};
static_assert(sizeof(WordEntry) == 160, "a WordEntry is 80 UTF-16 units, copied whole");

// All entries in file order, filled once at start-up and never changed afterwards.
using WordList = std::vector<WordEntry>;
