// Surrogate pairs and UTF-16 units from bytes: the one definition that the
// parser, the width estimate, the drawing code and the tool all use.

#include "words/Utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/TestText.h"
#include "words/WordEntry.h"

namespace {

using test_text::Show;

// The bytes of a literal, zero bytes included.
template <std::size_t N>
std::string Raw(const char (&bytes)[N]) { return std::string(bytes, N - 1); }

// The two halves of U+20BB7: less 0x10000 it is 0x10BB7, whose upper ten bits 0x42 are added to
// 0xD800 and lower ten bits 0x3B7 to 0xDC00.
const char16_t kHigh = 0xD842;
const char16_t kLow = 0xDFB7;

TEST(Utf16, CodePointsWalkPairsAsOneAndLoneHalvesAsThemselves) {
    struct Case {
        const char* name;
        std::u16string units;
        std::vector<char32_t> codes;
    };
    // In "two highs" the first half is followed by another high one and stands alone; the second
    // then pairs with the low half.
    const Case cases[] = {
        {"plain", u"a학", {U'a', U'학'}},
        {"pair", u"\U00020BB7x", {0x20BB7, U'x'}},
        {"high at the end", std::u16string(u"a") + kHigh, {U'a', kHigh}},
        {"low alone", std::u16string(1, kLow) + u"b", {kLow, U'b'}},
        {"two highs", std::u16string{kHigh, kHigh, kLow}, {kHigh, 0x20BB7}},
        {"low before high", std::u16string{kLow, kHigh}, {kLow, kHigh}},
    };
    for (const Case& c : cases) {
        std::vector<char32_t> codes;
        // CodePointAt sets length to the units it used, and the loop steps by it. A length of zero
        // would never end the loop.
        for (std::size_t i = 0, length = 0; i < c.units.size(); i += length) {
            codes.push_back(CodePointAt(c.units, i, length));
        }
        EXPECT_EQ(codes, c.codes) << c.name;
        for (std::size_t i = 0; i < c.units.size(); ++i) {
            // Asked at each unit, not each character, so the low half inside a pair must answer
            // false. The bound is tested first because the last unit has no successor.
            EXPECT_EQ(IsPairAt(c.units, i), i + 1 < c.units.size() && c.units[i] == kHigh && c.units[i + 1] == kLow)
                << c.name << " at " << i;
        }
    }
}

// Checks both sides of each border: high halves run from D800 to DBFF, low ones from DC00 to DFFF.
TEST(Utf16, SurrogateRangesEndWhereTheyShould) {
    EXPECT_FALSE(IsSurrogate(0xD7FF));
    EXPECT_TRUE(IsHighSurrogate(0xD800) && IsHighSurrogate(0xDBFF) && !IsHighSurrogate(0xDC00));
    EXPECT_TRUE(IsLowSurrogate(0xDC00) && IsLowSurrogate(0xDFFF) && !IsLowSurrogate(0xDBFF));
    EXPECT_FALSE(IsSurrogate(0xE000));
    std::u16string pair;
    AppendUtf16(pair, 0x20BB7);
    EXPECT_EQ(pair, (std::u16string{kHigh, kLow}));
}

TEST(Utf16, UnitsFromBytesInEitherOrderLeaveALastOddByteOut) {
    struct Case {
        std::string bytes;
        ByteOrder order;
        std::u16string units;
    };
    // The bytes 59 D5 read low byte first are D559, the syllable 학. Literals with zero bytes go
    // through Raw, as a plain conversion to std::string would stop at the first zero. A byte order
    // mark is not removed at this level: FF FE comes out as the unit FEFF, or as FFFE in the other
    // order.
    const Case cases[] = {
        {"", ByteOrder::LittleEndian, u""},
        {"x", ByteOrder::LittleEndian, u""},
        {Raw("\x41\x00\x59\xD5"), ByteOrder::LittleEndian, u"A학"},
        {Raw("\x00\x41\xD5\x59"), ByteOrder::BigEndian, u"A학"},
        {Raw("\x00\x41\xD5"), ByteOrder::BigEndian, u"A"},
        {"\xFF\xFE", ByteOrder::LittleEndian, u"\uFEFF"},
        {"\xFF\xFE", ByteOrder::BigEndian, u"\uFFFE"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Show(Utf16Units(c.bytes, c.order)), Show(c.units)) << c.bytes.size() << " bytes";
    }
}

TEST(WordEntrySlots, NumberedSlotsAreTheNamedOnesAndStopAtTheirEnd) {
    WordEntry entry{};
    EXPECT_EQ(Slot(entry, 0), entry.hanja);
    EXPECT_EQ(Slot(entry, 1), entry.yomigana);
    EXPECT_EQ(Slot(entry, 2), entry.meaning);
    // The slots together fill the whole struct, so a member added without its slot size makes this
    // fail.
    EXPECT_EQ(kSlotUnits[0] + kSlotUnits[1] + kSlotUnits[2], sizeof(WordEntry) / sizeof(char16_t));
    std::u16string(u"学校").copy(entry.hanja, 2);
    EXPECT_EQ(SlotText(entry, 0), u"学校");
    EXPECT_EQ(SlotText(entry, 1), u"");
    // A slot without its NUL ends at the slot, not in the next one.
    std::u16string(10, u'一').copy(entry.hanja, 10);
    // Puts a non-zero unit right after the full slot. If yomigana were still empty, a read running
    // past hanja would stop at its first zero and the result would look right.
    std::u16string(u"よ").copy(entry.yomigana, 1);
    EXPECT_EQ(SlotText(entry, 0), std::u16string(10, u'一'));
}

}  // namespace
