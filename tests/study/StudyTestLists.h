#pragma once
// Small word lists for the study tests: entry i is headword "w<i>", reading
// "r<i>", unless a test gives its own words.

#include <string>
#include <vector>

#include "study/MarkBuckets.h"
#include "study/StudyList.h"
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

// The bucket record of `entry`'s mark, its word by its key (MarkValueName).
inline BucketMark MarkOf(const WordEntry& entry, StoredMark mark) {
    const std::u16string key = MarkValueName(entry);
    const std::size_t tab = key.find(u'\t');
    return {key.substr(0, tab), key.substr(tab + 1), mark};
}

// A list's buckets as the store reads them: each word's mark in its own bucket.
inline StoredMarks Buckets(const std::vector<BucketMark>& marks) {
    std::vector<std::vector<BucketMark>> held(kMarkBucketCount);
    for (const BucketMark& mark : marks) held[MarkBucketOf(mark.hanja, mark.yomigana)].push_back(mark);
    StoredMarks stored;
    for (std::uint32_t bucket = 0; bucket < kMarkBucketCount; ++bucket) {
        if (!held[bucket].empty()) {
            stored.buckets.push_back({MarkBucketName(bucket), kMarkValueType, EncodeMarkBucket(held[bucket])});
        }
    }
    return stored;
}

}  // namespace study_test
