#pragma once
// Steps through the word list one entry at a time, back to the first after the
// last, and keeps the index of the entry on display so that it can be stored
// and a later run can go on after it. Portable: no Windows header here.

#include <cstdint>

#include "words/WordEntry.h"

// The cursor's place in the list. The list never changes after loading, so
// positions taken at set-up stay valid for the whole run. All null (as in a
// zero-filled record) is a cursor over an empty list.
struct WordCursor {
    const WordEntry* first;     // the list's first entry
    const WordEntry* last;      // its last entry
    const WordEntry* position;  // the entry on display
};

// Puts the cursor on the entry at `storedIndex` and sets `wordIndex` to name it.
// A negative index counts as 0; one at or past the end names the last entry, so
// that the run goes on with the first. Over an empty list `wordIndex` keeps
// `storedIndex` unchanged, so a run that showed nothing stores back what it read.
void SetUpWordCursor(WordCursor& cursor, const WordList& words, std::int32_t storedIndex,
                     std::int32_t& wordIndex);

// The same for a list with no stored place (a first run, a list chosen for the
// first time): the first entry comes next, as the lists are in teaching order.
// Over an empty list `wordIndex` is 0.
void SetUpWordCursorBeforeFirst(WordCursor& cursor, const WordList& words, std::int32_t& wordIndex);

// Moves on to the next entry (the first after the last) and returns a copy of it,
// with `wordIndex` naming it. Over an empty list: three empty fields, and
// `wordIndex` as it was.
WordEntry NextWord(WordCursor& cursor, std::int32_t& wordIndex);
