/*
 * Joins a word's two fields into one key and decides which words and keys are valid. Neither field
 * of a stored word may hold a TAB, so the first TAB in its key ends the headword and two different
 * words never share a key.
 */
#include "study/MarkRecord.h"

namespace {

bool HasNoNulOrTab(std::u16string_view text) {
    // The length is given because the set begins with a NUL, at which a view made from the bare
    // literal would end, empty.
    return text.find_first_of(std::u16string_view(u"\0\t", 2)) == std::u16string_view::npos;
}

}  // namespace

std::u16string MarkKey(std::u16string_view hanja, std::u16string_view yomigana) {
    std::u16string key;
    key.reserve(hanja.size() + 1 + yomigana.size());
    key.append(hanja);
    key.push_back(u'\t');
    key.append(yomigana);
    return key;
}

std::u16string MarkValueName(const WordEntry& entry) {
    return MarkKey(SlotText(entry, 0), SlotText(entry, 1));
}

bool IsStoredWord(std::u16string_view hanja, std::u16string_view yomigana) {
    return !hanja.empty() && hanja.size() < WordEntry::kHanjaUnits && yomigana.size() < WordEntry::kYomiganaUnits &&
           HasNoNulOrTab(hanja) && HasNoNulOrTab(yomigana);
}

bool IsMarkValueName(std::u16string_view name) {
    const std::size_t tab = name.find(u'\t');
    // A second TAB falls into the reading, where IsStoredWord refuses it.
    return tab != std::u16string_view::npos && IsStoredWord(name.substr(0, tab), name.substr(tab + 1));
}
