/*
 * Packs the marks of one bucket into the bytes of a single stored value, unpacks them again and
 * edits the unpacked records. The bucket number comes from a hash of the word, and decoding
 * computes it again, so a record lying under another bucket's name is refused. A change runs from
 * decoding through PutBucketMark or RemoveBucketMark to encoding the whole vector anew. The
 * functions share no state: the caller owns the vector and picks the right bucket with
 * MarkBucketOf, since the editing functions do not check that a word belongs there.
 */
#include "study/MarkBuckets.h"

#include <algorithm>

#include "study/StoredUnits.h"
#include "words/Utf16.h"

static_assert((kMarkBucketCount & (kMarkBucketCount - 1)) == 0, "buckets are taken from the hash's low bits");

namespace {

constexpr std::size_t kRecordFixedBytes = 2 + 1 + 4;  // the two lengths, the step, the day
// IsStoredWord refuses an empty headword, so no valid record is under 9 bytes. DecodeMarkBucket
// divides by this to reject an impossible count.
constexpr std::size_t kShortestRecord = kRecordFixedBytes + 2;  // a headword of one unit

bool Same(const BucketMark& held, std::u16string_view hanja, std::u16string_view yomigana) {
    return held.hanja == hanja && held.yomigana == yomigana;
}

// The whole 32-bit FNV-1a of a word, of which the bucket is a part.
std::uint32_t WordFnv(std::u16string_view hanja, std::u16string_view yomigana) {
    std::uint32_t hash = 2166136261u;
    const auto add = [&](char16_t unit) {
        // The low byte goes in first and then the high one, whatever the byte order of the
        // machine, so the bucket of a word is the same everywhere.
        hash ^= static_cast<std::uint8_t>(unit);
        hash *= 16777619u;
        hash ^= static_cast<std::uint8_t>(unit >> 8);
        hash *= 16777619u;
    };
    for (const char16_t unit : hanja) add(unit);
    // The TAB keeps the two fields apart: without it "ab" with "c" and "a" with "bc" would hash
    // the same units.
    add(u'\t');
    for (const char16_t unit : yomigana) add(unit);
    return hash;
}

std::uint32_t BucketOfHash(std::uint32_t hash) {
    // The shifts bind tighter than the XORs, so the low byte becomes the XOR of all four bytes and
    // the mask drops the rest. For 0x12345678 that is 0x78 ^ 0x56 ^ 0x34 ^ 0x12 = 0x08, bucket 8.
    return (hash ^ hash >> 8 ^ hash >> 16 ^ hash >> 24) & (kMarkBucketCount - 1);
}

}  // namespace

std::uint32_t MarkBucketOf(std::u16string_view hanja, std::u16string_view yomigana) {
    return BucketOfHash(WordFnv(hanja, yomigana));
}

std::u16string MarkBucketName(std::uint32_t bucket) { return DecimalUnits(bucket); }

std::optional<std::uint32_t> MarkBucketNumber(std::u16string_view name) {
    // Refusing a leading zero leaves each bucket exactly one name, and two digits at most keep the
    // number under 100.
    if (name.empty() || name.size() > 2 || (name.size() > 1 && name[0] == u'0')) return std::nullopt;
    std::uint32_t number = 0;
    for (const char16_t unit : name) {
        if (unit < u'0' || unit > u'9') return std::nullopt;
        number = number * 10 + (unit - u'0');
    }
    if (number >= kMarkBucketCount) return std::nullopt;
    return number;
}

std::vector<std::uint8_t> EncodeMarkBucket(const std::vector<BucketMark>& marks) {
    // The count takes two bytes, low one first: 300 records give 0x2C, 0x01. The caller must stay
    // within kMostBucketMarks, as higher bits of the size are not written.
    std::vector<std::uint8_t> bytes{kMarkBucketFormat, 0, static_cast<std::uint8_t>(marks.size()),
                                    static_cast<std::uint8_t>(marks.size() >> 8)};
    for (const BucketMark& held : marks) {
        bytes.push_back(static_cast<std::uint8_t>(held.hanja.size()));
        bytes.push_back(static_cast<std::uint8_t>(held.yomigana.size()));
        PutUnits(bytes, held.hanja);
        PutUnits(bytes, held.yomigana);
        bytes.push_back(held.mark.step);
        const auto day = static_cast<std::uint32_t>(held.mark.day);
        for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(day >> shift));
    }
    return bytes;
}

std::optional<std::vector<BucketMark>> DecodeMarkBucket(std::uint32_t bucket, std::uint32_t type,
                                                        const std::uint8_t* bytes, std::size_t size) {
    if (type != kMarkValueType || bytes == nullptr || size < kMarkBucketHeaderBytes) return std::nullopt;
    if (bytes[0] != kMarkBucketFormat || bytes[1] != 0) return std::nullopt;
    const std::size_t count = bytes[2] | bytes[3] << 8;
    // The bytes bound the count before anything is set aside for it.
    if (count > (size - kMarkBucketHeaderBytes) / kShortestRecord) return std::nullopt;
    std::vector<BucketMark> marks;
    marks.reserve(count);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> hashes;  // (the word's hash, its record)
    hashes.reserve(count);
    const std::uint8_t* at = bytes + kMarkBucketHeaderBytes;
    const std::uint8_t* const end = bytes + size;
    for (std::size_t i = 0; i < count; ++i) {
        // Checked in two stages: the fixed part must be there before the two length bytes are
        // read, and only they tell how long the whole record is. A headword of 2 units with a
        // reading of 3 takes 7 + 2 * 5 = 17 bytes.
        if (static_cast<std::size_t>(end - at) < kRecordFixedBytes) return std::nullopt;
        const std::size_t hanjaUnits = at[0];
        const std::size_t yomiganaUnits = at[1];
        const std::size_t length = kRecordFixedBytes + 2 * (hanjaUnits + yomiganaUnits);
        if (static_cast<std::size_t>(end - at) < length) return std::nullopt;
        BucketMark held{TakeUnits(at + 2, hanjaUnits), TakeUnits(at + 2 + 2 * hanjaUnits, yomiganaUnits), {}};
        const std::uint8_t* const tail = at + 2 + 2 * (hanjaUnits + yomiganaUnits);
        const std::uint32_t day = static_cast<std::uint32_t>(tail[1]) | static_cast<std::uint32_t>(tail[2]) << 8 |
                                  static_cast<std::uint32_t>(tail[3]) << 16 | static_cast<std::uint32_t>(tail[4]) << 24;
        // The day is compared unsigned, so bytes that would make a negative day exceed the bound
        // and are refused too.
        if (tail[0] < 1 || tail[0] > kLearnedStep || day > static_cast<std::uint32_t>(kLastStoredDay)) {
            return std::nullopt;
        }
        // One hash serves both the bucket check here and the search for repeated words after the
        // loop.
        const std::uint32_t hash = WordFnv(held.hanja, held.yomigana);
        if (!IsStoredWord(held.hanja, held.yomigana) || BucketOfHash(hash) != bucket) return std::nullopt;
        hashes.emplace_back(hash, static_cast<std::uint32_t>(marks.size()));
        held.mark = StoredMark{tail[0], static_cast<std::int32_t>(day)};
        marks.push_back(std::move(held));
        at += length;
    }
    // Leftover bytes would be lost when the bucket is encoded again, so they make the value
    // unreadable.
    if (at != end) return std::nullopt;
    // A word twice would be one mark with two answers: not a value the program
    // writes. Words are compared only where their hashes meet.
    std::sort(hashes.begin(), hashes.end());
    for (std::size_t i = 0; i < hashes.size(); ++i) {
        // Sorting has put equal hashes side by side, so the inner loop ends at the first different
        // one and few words are compared even in a large bucket.
        for (std::size_t j = i + 1; j < hashes.size() && hashes[j].first == hashes[i].first; ++j) {
            const BucketMark& a = marks[hashes[i].second];
            if (Same(marks[hashes[j].second], a.hanja, a.yomigana)) return std::nullopt;
        }
    }
    return marks;
}

// A false result means the bytes would come out unchanged, so the value need not be written. A
// replaced mark keeps its place and a new word goes to the end, which leaves the order of the
// other records alone.
bool PutBucketMark(std::vector<BucketMark>& marks, std::u16string_view hanja, std::u16string_view yomigana,
                   const StoredMark& mark) {
    for (BucketMark& held : marks) {
        if (!Same(held, hanja, yomigana)) continue;
        if (held.mark.step == mark.step && held.mark.day == mark.day) return false;
        held.mark = mark;
        return true;
    }
    marks.push_back(BucketMark{std::u16string(hanja), std::u16string(yomigana), mark});
    return true;
}

bool RemoveBucketMark(std::vector<BucketMark>& marks, std::u16string_view hanja, std::u16string_view yomigana) {
    const auto held = std::find_if(marks.begin(), marks.end(),
                                   [&](const BucketMark& m) { return Same(m, hanja, yomigana); });
    if (held == marks.end()) return false;
    // Erasing one record is enough because a bucket holds a word once: decoding refuses repeats
    // and PutBucketMark replaces.
    marks.erase(held);
    return true;
}

bool HasBucketMark(const std::vector<BucketMark>& marks, std::u16string_view hanja, std::u16string_view yomigana) {
    return std::any_of(marks.begin(), marks.end(), [&](const BucketMark& m) { return Same(m, hanja, yomigana); });
}
