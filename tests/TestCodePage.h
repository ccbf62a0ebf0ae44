#pragma once
// A stand-in for the system's ANSI code page, the same on every machine: ASCII,
// and the CP949 byte pairs of the few Korean syllables and kanji the tests'
// word lists use. Any other byte above 0x7F is not text in it, as a byte that
// CP949 has no character for is not.

#include <cstdint>
#include <string>
#include <string_view>

#include "words/DictionaryEncoding.h"

namespace test_text {

class TestCodePage final : public AnsiCodePage {
public:
    bool DecodeLine(std::string_view line, std::u16string& units) const override {
        struct Pair { std::uint8_t lead, trail; char16_t unit; };
        static constexpr Pair kPairs[] = {
            {0xC7, 0xD0, u'학'}, {0xB1, 0xB3, u'교'}, {0xB0, 0xA1, u'가'}, {0xC0, 0xCF, u'일'},
            {0xC7, 0xCF, u'하'}, {0xB3, 0xAA, u'나'}, {0xB6, 0xE6, u'뜻'}, {0xC0, 0xCC, u'이'},
            {0xE0, 0xBB, u'先'}, {0xDF, 0xE6, u'生'},
        };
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
