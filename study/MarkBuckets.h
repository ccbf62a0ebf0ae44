#pragma once
// How a list's marks are stored: gathered into a fixed number of values, the
// buckets, each word's bucket chosen by a hash of its headword and reading that
// never changes. A start then reads 64 values however many words are marked
// (under Wine each value read is a round trip to the wineserver), and a marking
// rewrites one of them, some 16 KB when 50,000 words are marked. Words are
// compared unit by unit, so "ABC" and "abc" are two words with two marks.
// Portable: the Windows side moves the names, types and bytes to and from the
// registry and keeps two copies of the program from changing one bucket at the
// same time.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "study/MarkRecord.h"

inline constexpr std::uint32_t kMarkBucketCount = 64;
inline constexpr std::uint8_t kMarkBucketFormat = 1;
inline constexpr std::size_t kMarkBucketHeaderBytes = 4;
// A bucket holds at most this many records (its count is 16 bits).
inline constexpr std::size_t kMostBucketMarks = 0xFFFF;

struct BucketMark {
    std::u16string hanja;
    std::u16string yomigana;
    StoredMark mark;
};

// The bucket of a word: 32-bit FNV-1a over the little-endian bytes of the
// headword's UTF-16 units, a TAB and the reading's, the hash's four bytes XORed
// together, the low six bits of that. The stored format depends on it: a change
// here would leave every stored mark in the wrong bucket.
std::uint32_t MarkBucketOf(std::u16string_view hanja, std::u16string_view yomigana);

// A bucket's value name: its number in decimal without leading zeros, "0" to
// "63". Digits have no case, so the registry, which compares names without
// case, takes no other name for the same value.
std::u16string MarkBucketName(std::uint32_t bucket);
// The bucket a value name stands for, or nothing for a name the program never
// writes ("07", "64", "a", "").
std::optional<std::uint32_t> MarkBucketNumber(std::u16string_view name);

// Byte 0 the format (1), byte 1 zero, bytes 2..3 the number of records
// (little-endian); then each record: the headword's length in units (1..9),
// the reading's (0..19), the headword's and then the reading's UTF-16 units
// (little-endian), the step (1..7) and the day (4 bytes, little-endian,
// 0..kLastStoredDay). Records in the order given.
std::vector<std::uint8_t> EncodeMarkBucket(const std::vector<BucketMark>& marks);

// The records of a stored bucket, or nothing when it is not one the program
// writes: another type, another format, a nonzero second byte, a count that
// the bytes do not hold exactly, a record that is not a stored word
// (IsStoredWord) with a step of 1..7 and a day of 0..kLastStoredDay, a word of
// another bucket, or a word twice. Whatever it accepts encodes to the same bytes.
std::optional<std::vector<BucketMark>> DecodeMarkBucket(std::uint32_t bucket, std::uint32_t type,
                                                        const std::uint8_t* bytes, std::size_t size);

// Stores the mark of a word in a bucket's records, replacing the word's mark if
// it has one; returns whether the records changed.
bool PutBucketMark(std::vector<BucketMark>& marks, std::u16string_view hanja, std::u16string_view yomigana,
                   const StoredMark& mark);
// Takes the word's mark out of a bucket's records; returns whether it had one.
bool RemoveBucketMark(std::vector<BucketMark>& marks, std::u16string_view hanja, std::u16string_view yomigana);
// Whether the records hold a mark for the word.
bool HasBucketMark(const std::vector<BucketMark>& marks, std::u16string_view hanja, std::u16string_view yomigana);
