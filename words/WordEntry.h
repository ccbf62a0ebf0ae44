#pragma once
// One dictionary entry and the list of them. Portable: no Windows header here;
// text is UTF-16 in char16_t, which the Windows side reads as WCHAR.

#include <algorithm>
#include <cstddef>
#include <string_view>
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

// The slots by number, in the order a line gives their fields: 0 the headword,
// 1 the reading, 2 the meaning. For code that walks the fields of a line.
constexpr std::size_t kWordFields = 3;
constexpr std::size_t kSlotUnits[kWordFields] = {WordEntry::kHanjaUnits, WordEntry::kYomiganaUnits,
                                                 WordEntry::kMeaningUnits};

inline char16_t* Slot(WordEntry& entry, std::size_t field) {
    char16_t* const slots[kWordFields] = {entry.hanja, entry.yomigana, entry.meaning};
    return slots[field];
}
inline const char16_t* Slot(const WordEntry& entry, std::size_t field) {
    return Slot(const_cast<WordEntry&>(entry), field);
}

// The text of slot `field`, up to its NUL (or the slot's end, should one lack it).
inline std::u16string_view SlotText(const WordEntry& entry, std::size_t field) {
    const char16_t* const slot = Slot(entry, field);
    return std::u16string_view(slot, std::find(slot, slot + kSlotUnits[field], u'\0') - slot);
}

// The reading of a word written in kana, which has none of its own: one space,
// since a line cannot leave a field empty (the fields after it would move up).
// The bubble draws it as nothing.
constexpr std::u16string_view kNoReading = u" ";

// All entries in file order, filled once at start-up and never changed afterwards.
using WordList = std::vector<WordEntry>;
