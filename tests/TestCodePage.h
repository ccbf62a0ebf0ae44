#pragma once
// A stand-in for the system's ANSI code page, the same on every machine: ASCII,
// and the CP949 byte pairs of the few Korean syllables and kanji the tests'
// word lists use, and of the rare syllables CP949 reads a few Shift-JIS kana as.
// Any other byte above 0x7F is not text in it, as a byte that CP949 has no
// character for is not. Shift-JIS likewise: ASCII and the pairs of a few words.

#include <cstdint>
#include <string>
#include <string_view>

#include "words/DictionaryEncoding.h"

namespace test_text {

class TestCodePage final : public AnsiCodePage {
public:
    struct Pair { std::uint8_t lead, trail; char16_t unit; };

    bool DecodeLine(std::string_view line, std::u16string& units) const override {
        static constexpr Pair kPairs[] = {
            {0xC7, 0xD0, u'학'}, {0xB1, 0xB3, u'교'}, {0xB0, 0xA1, u'가'}, {0xC0, 0xCF, u'일'},
            {0xC7, 0xCF, u'하'}, {0xB3, 0xAA, u'나'}, {0xB6, 0xE6, u'뜻'}, {0xC0, 0xCC, u'이'},
            {0xE0, 0xBB, u'先'}, {0xDF, 0xE6, u'生'},
            // Shift-JIS いち and せんせい read as CP949 reads them.
            {0x82, 0xA2, u'궋'}, {0x82, 0xBF, u'궭'}, {0x82, 0xB9, u'궧'}, {0x82, 0xF1, u'귪'},
        };
        return Decode(kPairs, line, units);
    }

    bool DecodeShiftJisLine(std::string_view line, std::u16string& units) const override {
        static constexpr Pair kPairs[] = {
            {0x88, 0xEA, u'一'}, {0x82, 0xA2, u'い'}, {0x82, 0xBF, u'ち'}, {0x90, 0xE6, u'先'},
            {0x90, 0xB6, u'生'}, {0x82, 0xB9, u'せ'}, {0x82, 0xF1, u'ん'},
        };
        return Decode(kPairs, line, units);
    }

private:
    template <std::size_t N>
    static bool Decode(const Pair (&kPairs)[N], std::string_view line, std::u16string& units) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            const auto byte = static_cast<std::uint8_t>(line[i]);
            if (byte < 0x80) {
                units += static_cast<char16_t>(byte);
                continue;
            }
            if (i + 1 == line.size()) return false;
            const auto trail = static_cast<std::uint8_t>(line[++i]);
            bool found = false;
            for (const Pair& pair : kPairs) {
                if (pair.lead == byte && pair.trail == trail) {
                    units += pair.unit;
                    found = true;
                }
            }
            if (!found) return false;
        }
        return true;
    }
};

inline const TestCodePage kTestCodePage;

}  // namespace test_text
