#pragma once
// Small word lists for the study tests: entry i is headword "w<i>", reading
// "r<i>", unless a test gives its own words.

#include <string>
#include <vector>

#include "words/Utf16.h"
#include "words/WordEntry.h"

namespace study_test {

inline WordEntry Entry(std::u16string_view hanja, std::u16string_view yomigana, std::u16string_view meaning = u"m") {
    WordEntry entry{};
    std::copy(hanja.begin(), hanja.end(), entry.hanja);
    std::copy(yomigana.begin(), yomigana.end(), entry.yomigana);
    std::copy(meaning.begin(), meaning.end(), entry.meaning);
    return entry;
}

inline std::u16string Number(std::size_t value) { return DecimalUnits(value); }

inline WordList NumberedList(std::size_t size) {
    WordList words;
    for (std::size_t i = 0; i < size; ++i) words.push_back(Entry(u"w" + Number(i), u"r" + Number(i)));
    return words;
}

}  // namespace study_test
