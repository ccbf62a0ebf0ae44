/*
 * Checks how study marks are grouped into numbered buckets and turned into bytes. A word, meaning
 * headword plus reading, is hashed to a bucket number; the bucket's records are encoded into one
 * value, and decoding takes that number again to check that each word belongs there. The tests pin
 * the parts that stored data depends on, namely the hash, the bucket names and the byte layout,
 * and then the refusal of malformed buckets. The last test covers the functions that change a
 * decoded list in memory.
 */
#include "study/MarkBuckets.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/TestText.h"
#include "tests/study/StudyTestLists.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A headword "<stem><n>" (reading "r") whose word falls in `bucket`.
std::u16string HeadwordIn(std::uint32_t bucket, std::u16string_view stem = u"w") {
    // The search has no upper limit: it ends only when a number lands in the wanted bucket, so the
    // bucket must be below kMarkBucketCount. Numbers are tried from 0, so the same arguments give
    // the same word on each call.
    for (std::size_t n = 0;; ++n) {
        const std::u16string hanja = std::u16string(stem) + study_test::Number(n);
        if (MarkBucketOf(hanja, u"r") == bucket) return hanja;
    }
}

// A bucket of one record, for a word that is in `bucket` but not one the
// program can hold: the headword "<stem>" and the reading "<reading><n>".
std::vector<std::uint8_t> OddWordIn(std::uint32_t bucket, std::u16string_view stem, std::u16string_view reading) {
    // The number goes into the reading, so the headword stays exactly as given. The word lies in
    // the right bucket and its mark {1, 100} is valid, which leaves the odd word itself as the
    // reason for a refusal.
    for (std::size_t n = 0;; ++n) {
        const std::u16string yomigana = std::u16string(reading) + study_test::Number(n);
        if (MarkBucketOf(stem, yomigana) == bucket) return EncodeMarkBucket({{std::u16string(stem), yomigana, {1, 100}}});
    }
}

Bytes Encoded(const std::vector<BucketMark>& marks) { return EncodeMarkBucket(marks); }

std::optional<std::vector<BucketMark>> Decoded(std::uint32_t bucket, const Bytes& bytes,
                                               std::uint32_t type = kMarkValueType) {
    return DecodeMarkBucket(bucket, type, bytes.data(), bytes.size());
}

// The stored form never changes under the marks already written: these buckets
// were those of the first build that wrote them.
TEST(MarkBuckets, AWordsBucketIsFixed) {
    struct Case {
        std::u16string hanja, yomigana;
        std::uint32_t bucket;
    };
    // With another hash 学校 could leave bucket 35, and since decoding refuses a word of another
    // bucket, marks already stored there would become unreadable. If one of these numbers changes,
    // the hash is at fault and not the table.
    const Case cases[] = {
        {u"学校", u"がっこう", 35}, {u"漢字1", u"かな1", 7}, {u"ABC", u"えい", 27},
        {u"abc", u"えい", 42},      {u"ア", u"", 63},        {u"w0", u"r", 40},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MarkBucketOf(c.hanja, c.yomigana), c.bucket) << test_text::Show(c.hanja);
    }
}

// A start reads every bucket and a marking rewrites one: words must spread
// evenly, also words that differ in one unit or only in the reading.
TEST(MarkBuckets, WordsSpreadEvenlyOverTheBuckets) {
    // One count varies only the headword and the other only the reading, so a hash that neglects
    // either part crowds its words into few buckets and fails.
    std::vector<std::size_t> byHeadword(kMarkBucketCount), byReading(kMarkBucketCount);
    constexpr std::size_t kWords = 100'000;
    for (std::size_t i = 0; i < kWords; ++i) {
        ++byHeadword[MarkBucketOf(u"w" + study_test::Number(i), u"r")];
        ++byReading[MarkBucketOf(u"w", u"r" + study_test::Number(i))];
    }
    const std::size_t even = kWords / kMarkBucketCount;  // 1562
    for (const auto* counts : {&byHeadword, &byReading}) {
        // In whole numbers the limits are 1562 * 3 / 4 = 1171 and 1562 * 5 / 4 = 1952, both
        // exclusive, so each bucket must hold 1172 to 1951 words.
        EXPECT_GT(*std::min_element(counts->begin(), counts->end()), even * 3 / 4);
        EXPECT_LT(*std::max_element(counts->begin(), counts->end()), even * 5 / 4);
    }
}

TEST(MarkBuckets, NamesAreTheNumbersInDecimal) {
    for (std::uint32_t bucket = 0; bucket < kMarkBucketCount; ++bucket) {
        EXPECT_EQ(MarkBucketNumber(MarkBucketName(bucket)), std::optional<std::uint32_t>(bucket)) << bucket;
    }
    EXPECT_EQ(MarkBucketName(0), u"0");
    EXPECT_EQ(MarkBucketName(7), u"7");
    EXPECT_EQ(MarkBucketName(63), u"63");
    // Each bucket has exactly one spelling: if "07" were accepted beside "7", two values could
    // claim bucket 7. The last name is a full-width digit, which is not taken for a decimal one.
    for (const std::u16string name : {u"", u"007", u"07", u"64", u"100", u"a", u"1a", u"-1", u" 1", u"１"}) {
        EXPECT_FALSE(MarkBucketNumber(name).has_value()) << test_text::Show(name);
    }
}

TEST(MarkBuckets, ABucketIsAHeaderAndItsRecords) {
    const std::u16string hanja = u"学校";
    const std::uint32_t bucket = MarkBucketOf(hanja, u"がっこう");
    // The day 0x0001E240 has differing bytes, so a wrong byte order would show. The whole value
    // takes 4 header bytes, 2 lengths, 12 bytes for six units, 1 step byte and 4 day bytes, 23 in
    // all.
    const Bytes bytes = Encoded({{hanja, u"がっこう", {3, 0x0001E240}}});
    EXPECT_EQ(bytes, (Bytes{1,    0,    1,    0,                           // format, zero, one record
                            2,    4,                                       // units of headword and reading
                            0x66, 0x5B, 0x21, 0x68,                        // 学校
                            0x4C, 0x30, 0x63, 0x30, 0x53, 0x30, 0x46, 0x30,  // がっこう
                            3,    0x40, 0xE2, 0x01, 0}));                  // step, day
    const auto decoded = Decoded(bucket, bytes);
    ASSERT_TRUE(decoded.has_value());
    ASSERT_EQ(decoded->size(), 1u);
    EXPECT_EQ((*decoded)[0].hanja, hanja);
    EXPECT_EQ((*decoded)[0].yomigana, u"がっこう");
    EXPECT_EQ((*decoded)[0].mark.step, 3);
    EXPECT_EQ((*decoded)[0].mark.day, 0x0001E240);
}

// What the program writes, it reads back as it was, byte for byte when written again.
TEST(MarkBuckets, WrittenBucketsReadBackAsWritten) {
    const std::uint32_t bucket = 17;
    // Builds the longest word that fits, 9 units and 19 units. Six units plus a three-digit number
    // make 9, which holds as long as a match turns up before the number reaches 1000.
    const std::u16string fullHanja = [&] {
        for (std::size_t n = 0;; ++n) {
            std::u16string hanja = u"漢字漢字漢字" + study_test::Number(100 + n);  // 9 units
            if (MarkBucketOf(hanja, std::u16string(19, u'か')) == bucket) return hanja;
        }
    }();
    // Covers a bucket with no records, the lowest day, and the highest step and day together with
    // a word that fills both slots.
    const std::vector<std::vector<BucketMark>> cases = {
        {},
        {{HeadwordIn(bucket), u"r", {1, 0}}},
        {{HeadwordIn(bucket), u"r", {kLearnedStep, kLastStoredDay}},
         {HeadwordIn(bucket, u"x"), u"r", {6, 20806}},
         {fullHanja, std::u16string(19, u'か'), {2, 1}}},
    };
    for (const auto& marks : cases) {
        const Bytes bytes = Encoded(marks);
        const auto decoded = Decoded(bucket, bytes);
        ASSERT_TRUE(decoded.has_value()) << marks.size();
        ASSERT_EQ(decoded->size(), marks.size());
        // Records come back in the order they were given, which the byte comparison below also
        // needs.
        for (std::size_t i = 0; i < marks.size(); ++i) {
            EXPECT_EQ((*decoded)[i].hanja, marks[i].hanja);
            EXPECT_EQ((*decoded)[i].yomigana, marks[i].yomigana);
            EXPECT_EQ((*decoded)[i].mark.step, marks[i].mark.step);
            EXPECT_EQ((*decoded)[i].mark.day, marks[i].mark.day);
        }
        EXPECT_EQ(Encoded(*decoded), bytes);
    }
}

// Bytes the program did not write are refused whole, so that they are never written over.
TEST(MarkBuckets, BucketsThatAreNotTheProgramsAreRefused) {
    const std::uint32_t bucket = 40;
    const std::u16string word = HeadwordIn(bucket);
    const Bytes good = Encoded({{word, u"r", {1, 100}}});
    // The unchanged bytes must be accepted first, or the refusals below would prove nothing about
    // the byte that each case alters.
    ASSERT_TRUE(Decoded(bucket, good).has_value());
    const std::size_t record = kMarkBucketHeaderBytes;        // where the record starts
    // Skips the two length bytes and two bytes for each unit of the headword and the one-unit
    // reading. For "w0" that is 4 + 2 + 2 * 3 = 12, with the day in bytes 13 to 16, lowest first.
    const std::size_t step = record + 2 + 2 * (word.size() + 1);  // its step byte
    const auto with = [&](std::size_t at, std::uint8_t byte) {
        Bytes bytes = good;
        bytes[at] = byte;
        return bytes;
    };
    Bytes longer = good;
    longer.push_back(0);
    Bytes shorter = good;
    shorter.pop_back();
    // The two records differ in step, and the bucket is refused rather than one of them being
    // chosen.
    Bytes twice = Encoded({{word, u"r", {1, 100}}, {word, u"r", {2, 100}}});
    Bytes otherBucket = Encoded({{HeadwordIn(bucket + 1), u"r", {1, 100}}});
    struct Case {
        const char* what;
        Bytes bytes;
        std::uint32_t type;
    };
    // Most cases break a single rule. "text" keeps the good bytes and changes only the type. A
    // headword length of 9 is allowed in itself but runs past the end of the value. Setting the
    // day's third byte to 0x1F turns 100 into 0x1F0064, or 2031716, which is past the last day,
    // and 0x80 in its top byte makes it negative. The long reading has 19 units before its number
    // is added, so it has at least 20.
    const Case cases[] = {
        {"a number", {1, 0, 0, 0}, 4},
        {"text", good, 1},
        {"empty", {}, kMarkValueType},
        {"a short header", {1, 0, 0}, kMarkValueType},
        {"another format", with(0, 2), kMarkValueType},
        {"a nonzero second byte", with(1, 1), kMarkValueType},
        {"more records counted than held", with(2, 2), kMarkValueType},
        {"fewer records counted than held", with(2, 0), kMarkValueType},
        {"a count far past the bytes", with(3, 0xFF), kMarkValueType},
        {"bytes after the last record", longer, kMarkValueType},
        {"a record cut short", shorter, kMarkValueType},
        {"lengths past the bytes", with(record, 9), kMarkValueType},
        {"an empty headword", OddWordIn(bucket, u"", u"r"), kMarkValueType},
        {"a headword past its slot", OddWordIn(bucket, u"0123456789", u"r"), kMarkValueType},
        {"a reading past its slot", OddWordIn(bucket, u"w", u"r123456789012345678"), kMarkValueType},
        {"a NUL in the headword", OddWordIn(bucket, std::u16string(u"w\0", 2), u"r"), kMarkValueType},
        {"a TAB in the headword", OddWordIn(bucket, u"w\t", u"r"), kMarkValueType},
        {"a TAB in the reading", OddWordIn(bucket, u"w", u"r\t"), kMarkValueType},
        {"step 0", with(step, 0), kMarkValueType},
        {"a step past learned", with(step, kLearnedStep + 1), kMarkValueType},
        {"a negative day", with(step + 4, 0x80), kMarkValueType},
        {"a day past the last", with(step + 3, 0x1F), kMarkValueType},
        {"a word of another bucket", otherBucket, kMarkValueType},
        {"a word twice", twice, kMarkValueType},
    };
    for (const Case& c : cases) EXPECT_FALSE(Decoded(bucket, c.bytes, c.type).has_value()) << c.what;
}

// Words are told apart unit by unit: "ABC" and "abc" are two words.
TEST(MarkBuckets, RecordsAreKeptByTheWordAsWritten) {
    std::vector<BucketMark> marks;
    // The result tells whether the list changed, not whether the word is present.
    EXPECT_TRUE(PutBucketMark(marks, u"ABC", u"えい", {1, 10}));
    EXPECT_FALSE(HasBucketMark(marks, u"abc", u"えい"));
    EXPECT_TRUE(PutBucketMark(marks, u"abc", u"えい", {2, 11}));
    EXPECT_EQ(marks.size(), 2u);
    EXPECT_FALSE(PutBucketMark(marks, u"ABC", u"えい", {1, 10})) << "the same mark changes nothing";
    // A known word is updated in place, so "ABC" stays at index 0 and "abc" at index 1.
    EXPECT_TRUE(PutBucketMark(marks, u"ABC", u"えい", {2, 12}));
    EXPECT_EQ(marks[0].mark.step, 2);
    EXPECT_EQ(marks[1].mark.day, 11);
    // The same sound in katakana is another reading, so nothing is removed.
    EXPECT_FALSE(RemoveBucketMark(marks, u"ABC", u"エイ"));
    EXPECT_TRUE(RemoveBucketMark(marks, u"ABC", u"えい"));
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].hanja, u"abc");
    EXPECT_FALSE(RemoveBucketMark(marks, u"ABC", u"えい"));
}

}  // namespace
