#pragma once
// What the voice says for a dictionary entry. Portable: no Windows header here.

#include <string>

#include "words/WordEntry.h"

// The entry's reading, which says exactly how the word is read; of two readings
// joined by ・ the first; the headword when the entry has no reading. Spaces around
// a reading are left out. Empty only when the entry has neither.
std::u16string SpokenText(const WordEntry& entry);
