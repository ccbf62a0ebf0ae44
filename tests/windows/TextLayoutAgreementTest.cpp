// The width estimate that orvela-dict check relies on, held to what the bubble does
// when it draws with the real font: the same decision (normal size, smaller, cut) for
// every field of the shipped word lists, and for a table of strings that are hard to
// estimate, the estimate errs only on the side its description gives.

#include "tests/windows/BubbleText.h"
#include "windows/TextRow.h"
#include "words/TextLayout.h"
#include "words/Utf16.h"
#include "words/Utf8.h"
#include "words/WordEntry.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace bubble_text;

namespace {

// How the bubble shows `text` in `row`, drawn with the program's own row drawing.
RowFit DrawnFit(const Canvas& canvas, std::u16string_view text, const TextRowLayout& row) {
    const RowDrawing drawn = DrawTextWithFont(canvas.dc(), row, text, ProgramFont(), kArea);
    if (drawn.cut) return RowFit::Cut;
    return drawn.height < row.height ? RowFit::Smaller : RowFit::Normal;
}

// GDI's width of `text` in the program's font at cell height `height`.
int MeasuredWidth(const Canvas& canvas, std::u16string_view text, int height) {
    LOGFONTW description = ProgramFont();
    description.lfHeight = height;
    HFONT font = CreateFontIndirectW(&description);
    HGDIOBJ old = SelectObject(canvas.dc(), font);
    SIZE size{};
    GetTextExtentPoint32W(canvas.dc(), reinterpret_cast<const wchar_t*>(text.data()), static_cast<int>(text.size()),
                          &size);
    SelectObject(canvas.dc(), old);
    DeleteObject(font);
    return size.cx;
}

const char* Name(RowFit fit) {
    switch (fit) {
        case RowFit::Normal: return "normal";
        case RowFit::Smaller: return "smaller";
        case RowFit::Cut: return "cut";
    }
    return "?";
}

std::u16string Utf16(std::string_view bytes) {
    std::u16string units;
    char32_t code = 0;
    for (std::size_t pos = 0; pos < bytes.size();) {
        const std::size_t length = Utf8Sequence(bytes, pos, code);
        if (length == 0) {
            ADD_FAILURE() << "not UTF-8 at byte " << pos;
            return units;
        }
        AppendUtf16(units, code);
        pos += length;
    }
    return units;
}

struct ShippedField {
    std::string where;  // file and line, for the failure message
    TextField field;
    std::u16string text;
};

// The fields of the shipped word lists as the program shows them: the columns
// headword, reading, meaning of each line after the header, with the reading of
// a word written in kana as the shipped list writes it.
std::vector<ShippedField> ShippedFields() {
    std::vector<ShippedField> fields;
    for (const char* level : {"n5", "n4", "n3", "n2", "n1", "katakana"}) {
        const std::string path = std::string(ORVELA_DATA_DIR) + "/" + level + ".tsv";
        std::ifstream file(path, std::ios::binary);
        EXPECT_TRUE(file) << path;
        std::string line;
        int number = 0;
        while (std::getline(file, line)) {
            if (++number == 1) continue;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            std::vector<std::string> columns;
            std::stringstream cells(line);
            for (std::string cell; std::getline(cells, cell, '\t');) columns.push_back(cell);
            if (columns.size() < 4) continue;
            const std::string where = std::string(level) + ".tsv:" + std::to_string(number);
            fields.push_back({where, TextField::Hanja, Utf16(columns[1])});
            fields.push_back({where, TextField::Yomigana,
                              columns[2].empty() ? std::u16string(kNoReading) : Utf16(columns[2])});
            fields.push_back({where, TextField::Meaning, Utf16(columns[3])});
        }
    }
    return fields;
}

TEST(WidthEstimate, DecidesEveryShippedFieldAsTheBubbleDraws) {
    Canvas canvas;
    const std::vector<ShippedField> fields = ShippedFields();
    ASSERT_GT(fields.size(), 3000u);
    int disagreements = 0;
    double worst = 0;
    for (const ShippedField& f : fields) {
        const TextRowLayout& row = Row(f.field);
        const RowFit drawn = DrawnFit(canvas, f.text, row);
        const RowFit estimated = EstimatedRowFit(f.text, row);
        if (drawn != estimated) {
            ++disagreements;
            ADD_FAILURE() << f.where << ": the bubble draws it " << Name(drawn) << ", the estimate says "
                          << Name(estimated);
        }
        const int measured = MeasuredWidth(canvas, f.text, row.height);
        if (measured > 0) {
            const double off = static_cast<double>(EstimatedTextWidth(f.text, row.height) - measured) / measured;
            if (off * off > worst * worst) worst = off;
        }
    }
    std::printf("%zu fields, %d decided otherwise; the estimate is at most %+.1f %% off GDI's width\n",
                fields.size(), disagreements, worst * 100);
}

// How the estimate's decision stands to the bubble's: the same, or a worse fit than the
// bubble draws (wide: check warns of a row that shows whole), or a better one (narrow:
// check is silent about a row the bubble shrinks or cuts).
enum class Relation { Agrees, ErrsWide, ErrsNarrow };

const char* Name(Relation relation) {
    switch (relation) {
        case Relation::Agrees: return "agrees";
        case Relation::ErrsWide: return "errs wide";
        case Relation::ErrsNarrow: return "errs narrow";
    }
    return "?";
}

Relation Compare(RowFit estimated, RowFit drawn) {
    if (estimated == drawn) return Relation::Agrees;
    return static_cast<int>(estimated) > static_cast<int>(drawn) ? Relation::ErrsWide : Relation::ErrsNarrow;
}

TEST(WidthEstimate, HardStringsErrOnlyWhereItsDescriptionSays) {
    struct Case {
        const char* name;
        TextField field;
        std::u16string text;
        Relation expected;
    };
    const Case cases[] = {
        // Each side of every limit the README's table gives.
        {"eight kanji", TextField::Hanja, Repeat(u"漢", 8), Relation::Agrees},
        {"nine kanji", TextField::Hanja, Repeat(u"漢", 9), Relation::Agrees},
        {"19 kana", TextField::Yomigana, Repeat(u"が", 19), Relation::Agrees},
        {"19 long-vowel marks", TextField::Yomigana, Repeat(u"ー", 19), Relation::Agrees},
        {"19 middle dots", TextField::Yomigana, Repeat(u"・", 19), Relation::Agrees},
        {"22 Hangul", TextField::Meaning, Repeat(u"뜻", 22), Relation::Agrees},
        {"23 Hangul", TextField::Meaning, Repeat(u"뜻", 23), Relation::Agrees},
        {"37 Hangul", TextField::Meaning, Repeat(u"뜻", 37), Relation::Agrees},
        {"49 Hangul", TextField::Meaning, Repeat(u"뜻", 49), Relation::Agrees},
        // Punctuation, spaces and Latin letters between Hangul, as meanings have them.
        {"spaces", TextField::Meaning, Repeat(u"가 ", 16), Relation::Agrees},
        {"commas", TextField::Meaning, Repeat(u"가,", 18), Relation::Agrees},
        {"fullwidth letters", TextField::Meaning, Repeat(u"Ａ", 21), Relation::Agrees},
        {"ellipses", TextField::Meaning, Repeat(u"\u2026", 30), Relation::Agrees},
        {"mixed, smaller", TextField::Meaning, u"(남에게) 빌려주다, 꾸어 주다; 빌려 쓰게 하다, 세를 놓다",
         Relation::Agrees},
        {"capitals between Hangul", TextField::Meaning, u"CD, DVD, USB 메모리 같은 저장 매체", Relation::Agrees},
        {"kana and kanji", TextField::Hanja, u"お巡りさん達", Relation::Agrees},
        // Hinting draws Hangul narrower at the floor than the estimate counts it.
        {"38 Hangul", TextField::Meaning, Repeat(u"뜻", 38), Relation::ErrsWide},
        {"41 Hangul", TextField::Meaning, Repeat(u"뜻", 41), Relation::ErrsWide},
        // Narrow ASCII counts as much as any other.
        {"35 digits", TextField::Meaning, Repeat(u"1", 35), Relation::ErrsWide},
        {"40 i", TextField::Meaning, Repeat(u"i", 40), Relation::ErrsWide},
        // Known narrow: wide Latin capitals count as any ASCII letter, and Wine draws a
        // character outside the basic plane as two (the estimate counts one).
        {"25 W", TextField::Meaning, Repeat(u"W", 25), Relation::ErrsNarrow},
        {"five kanji outside the basic plane", TextField::Hanja, Repeat(u"\U00020B9F", 5), Relation::ErrsNarrow},
    };
    Canvas canvas;
    for (const Case& c : cases) {
        const TextRowLayout& row = Row(c.field);
        const RowFit drawn = DrawnFit(canvas, c.text, row);
        const RowFit estimated = EstimatedRowFit(c.text, row);
        EXPECT_EQ(Name(Compare(estimated, drawn)), std::string(Name(c.expected)))
            << c.name << ": the bubble draws it " << Name(drawn) << " (" << MeasuredWidth(canvas, c.text, row.height)
            << " px at " << row.height << "), the estimate says " << Name(estimated) << " ("
            << EstimatedTextWidth(c.text, row.height) << " px)";
    }
}

}  // namespace
