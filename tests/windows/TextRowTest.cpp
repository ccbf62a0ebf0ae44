/*
 * Draws rows of text into canvases and checks the result twice: by what DrawTextWithFont reports
 * (height used, units drawn, whether the text was cut) and by the pixels it left. A row is first
 * tried at its normal height, then smaller down to a floor, and at the floor it is cut and ends in
 * dots. The later tests paint the whole bubble through TalkWindow inside a running main window.
 * They set AppState and the current word first, because the painting reads both, and then compare
 * one drawing with another.
 */
#include "state/AppState.h"
#include "tests/TestText.h"
#include "tests/support/WinTestSupport.h"
#include "tests/windows/BubbleText.h"
#include "windows/TalkWindow.h"
#include "windows/TextRow.h"
#include "words/TextLayout.h"

#include <gtest/gtest.h>

#include <string>

using namespace testing_support;
using namespace bubble_text;

namespace {

TEST(TextRow, AShortRowKeepsItsNormalSize) {
    Canvas canvas;
    const TextRowLayout& meaning = Row(TextField::Meaning);
    const RowDrawing drawn = DrawTextWithFont(canvas.dc(), meaning, u"학교, 배움터", ProgramFont(), kArea);
    EXPECT_EQ(drawn.height, meaning.height);
    EXPECT_FALSE(drawn.cut);
    // Two syllables, a comma, a space and three syllables make 7 UTF-16 units, so 7 means the
    // whole text was drawn.
    EXPECT_EQ(drawn.units, 7u);
    const RECT ink = canvas.Ink(0, Canvas::kHeight);

    // The same text as the bubble always drew it: one TextOutW at the normal height.
    Canvas reference;
    // The reference font differs from the program's in its height alone, so a difference in the
    // ink comes from the drawing and not from the font.
    LOGFONTW font = ProgramFont();
    font.lfHeight = meaning.height;
    HFONT made = CreateFontIndirectW(&font);
    HGDIOBJ old = SelectObject(reference.dc(), made);
    TextOutW(reference.dc(), meaning.x, meaning.y, L"학교, 배움터", 7);
    // The old font goes back first: GDI does not delete a font that is still selected into a DC.
    SelectObject(reference.dc(), old);
    DeleteObject(made);
    const RECT expected = reference.Ink(0, Canvas::kHeight);
    // This compares the rectangles around the ink, not the pixels within them.
    EXPECT_TRUE(EqualRect(&ink, &expected));
}

TEST(TextRow, ANineKanjiHeadwordShrinksInsideTheTextArea) {
    Canvas canvas;
    const TextRowLayout& headword = Row(TextField::Hanja);
    const std::u16string nine = u"漢字漢字漢字漢字漢";
    const RowDrawing drawn = DrawTextWithFont(canvas.dc(), headword, nine, ProgramFont(), kArea);
    EXPECT_LT(drawn.height, headword.height) << "nine kanji are wider than the area at the normal size";
    EXPECT_GE(drawn.height, FloorHeight(headword.height));
    EXPECT_FALSE(drawn.cut);
    EXPECT_EQ(drawn.units, nine.size());
    EXPECT_EQ(canvas.MarkedOutside(kArea), 0);
    const RECT ink = canvas.Ink(0, Canvas::kHeight);
    // The reported unit count alone would not show clipping, so the width of the ink is checked as
    // well.
    EXPECT_GT(ink.right - ink.left, 200) << "all nine are there, not a clipped few";
    EXPECT_LE(ink.right, kArea.right);
}

TEST(TextRow, AFullMeaningIsDrawnSmallerAndEndsInAnEllipsis) {
    Canvas canvas;
    const TextRowLayout& meaning = Row(TextField::Meaning);
    const std::u16string full = Repeat(u"뜻", 49);  // the most the meaning's slot holds
    ASSERT_EQ(full.size(), WordEntry::kMeaningUnits - 1);
    const RowDrawing drawn = DrawTextWithFont(canvas.dc(), meaning, full, ProgramFont(), kArea);
    // A cut goes together with the floor height: the text is shortened once it cannot shrink
    // further.
    EXPECT_EQ(drawn.height, FloorHeight(meaning.height));
    EXPECT_TRUE(drawn.cut);
    EXPECT_GT(drawn.units, 20u);
    EXPECT_LT(drawn.units, full.size());
    EXPECT_EQ(canvas.MarkedOutside(kArea), 0);

    const RECT ink = canvas.Ink(0, Canvas::kHeight);
    EXPECT_LT(ink.bottom - ink.top, 14) << "smaller than the 20 px row";
    EXPECT_GT(ink.right, kArea.right - 20) << "it fills the row";
    // The last few columns hold the ellipsis: dots no taller than a pixel or two,
    // where a syllable would fill most of the row's height.
    int top = Canvas::kHeight, bottom = 0;
    // The ink's last three columns are scanned for their topmost and lowest dark pixels. The start
    // values are reversed so that the first dark pixel sets both, and bottom is one past the last
    // row: dots in rows 121 and 122 give 121 and 123, a height of 2.
    for (int x = ink.right - 3; x < ink.right; ++x) {
        for (int y = ink.top; y < ink.bottom; ++y) {
            if (!canvas.Dark(x, y)) continue;
            if (y < top) top = y;
            if (y + 1 > bottom) bottom = y + 1;
        }
    }
    EXPECT_LE(bottom - top, 3) << "the row ends in dots";
}

TEST(TextRow, ACutNeverEndsInHalfASurrogatePairOrASpace) {
    Canvas canvas;
    const TextRowLayout& meaning = Row(TextField::Meaning);
    struct Case { std::u16string text; };
    // U+20B9F is the pair D842 DF9F, so an odd unit count would end on D842, half a character. In
    // the second text the spaces stand at odd indexes, so an even count would end on a space.
    const Case cases[] = {{Repeat(u"\U00020B9F", 40)}, {Repeat(u"가 ", 40)}};
    for (const Case& c : cases) {
        canvas.Clear();
        const RowDrawing drawn = DrawTextWithFont(canvas.dc(), meaning, c.text, ProgramFont(), kArea);
        ASSERT_TRUE(drawn.cut);
        // With no units drawn, the index units - 1 below would wrap around.
        ASSERT_GT(drawn.units, 0u);
        const char16_t last = c.text[drawn.units - 1];
        EXPECT_FALSE(last >= 0xD800 && last <= 0xDBFF);
        EXPECT_NE(last, u' ');
        EXPECT_EQ(canvas.MarkedOutside(kArea), 0);
    }
}

TEST(TextRow, AnEmptyFieldDrawsNothing) {
    Canvas canvas;
    const RowDrawing drawn = DrawTextWithFont(canvas.dc(), Row(TextField::Meaning), u"", ProgramFont(), kArea);
    EXPECT_EQ(drawn.height, 0);
    // An empty rectangle excludes no pixel, so this looks for marks on the whole canvas.
    EXPECT_EQ(canvas.MarkedOutside(RECT{}), 0);
}

using Bubble = ProgramTest;

// The bubble as it paints, into a surface of its own size.
void DrawBubble(Canvas& canvas) {
    canvas.Clear();
    TalkWindow::Instance().DrawContent(canvas.dc());
}

// Pixels that differ between two drawings, outside `inside`.
int DifferentOutside(const Canvas& a, const Canvas& b, const RECT& inside) {
    int count = 0;
    for (int y = 0; y < kTalkHeight; ++y) {
        for (int x = 0; x < kTalkWidth; ++x) {
            const POINT p{x, y};
            // PtInRect leaves out the right and bottom edges, so a pixel at x equal to
            // inside.right is compared too.
            if (!PtInRect(&inside, p) && GetPixel(a.dc(), x, y) != GetPixel(b.dc(), x, y)) ++count;
        }
    }
    return count;
}

TEST_F(Bubble, LongFieldsLeaveEveryPixelOutsideTheTextAreaAsThePictureHasIt) {
    StartRun();
    RunMainWindow([] {
        TalkWindow& talk = TalkWindow::Instance();
        AppState.difficulty = Easy;
        Canvas empty, full;
        // An empty word leaves the picture alone, which makes this drawing the reference for the
        // one with the longest fields.
        talk.currentWord = WordEntry{};
        DrawBubble(empty);
        WordEntry longest{};
        const std::u16string nine = u"漢字漢字漢字漢字漢";
        const std::u16string reading = Repeat(u"が", 19);
        const std::u16string meaning = Repeat(u"뜻", 49);
        // copy writes no terminator. The entry was zeroed above, so the unit after each field is
        // still the zero that ends it.
        nine.copy(longest.hanja, nine.size());
        reading.copy(longest.yomigana, reading.size());
        meaning.copy(longest.meaning, meaning.size());
        talk.currentWord = longest;
        DrawBubble(full);
        EXPECT_EQ(DifferentOutside(empty, full, kArea), 0);
        // Without this the comparison above would also pass if no row had been drawn at all.
        EXPECT_GT(full.Ink(kArea.top, kArea.bottom, kArea.left, kArea.right).right - kArea.left, 250)
            << "the rows were drawn";
    });
}

constexpr char16_t kNotice[] = u"jap_dic_uni.txt에 단어가 없습니다";

// A word list the program reads without a single entry; each case is a run of its own.
struct EmptyList {
    const char* name;
    std::string bytes;
};

void PrintTo(const EmptyList& c, std::ostream* out) { *out << c.name; }

class EmptyWordList : public ProgramTest, public ::testing::WithParamInterface<EmptyList> {};

TEST_P(EmptyWordList, SaysSoInTheMeaningRowAtEveryLevel) {
    // This holds the two lengths together at compile time, not the letters.
    static_assert(sizeof kNotice == sizeof kEmptyListNotice, "the test's copy of the notice");
    WriteBytes(L"jap_dic_uni.txt", GetParam().bytes);
    MessageBoxWatcher boxes;
    StartRun();
    ASSERT_TRUE(AppState.words.empty());
    bool ran = false;
    RunMainWindow([&] {
        ran = true;
        const TextRowLayout& meaning = Row(TextField::Meaning);
        Canvas alone;
        const RowDrawing notice = DrawTextWithFont(alone.dc(), meaning, kNotice, ProgramFont(), kArea);
        EXPECT_EQ(notice.height, meaning.height) << "the notice fits the row at its normal size";
        EXPECT_FALSE(notice.cut);
        const RECT expected = alone.Ink(meaning.y, meaning.y + meaning.height);
        // Hard otherwise leaves the meaning row out, so the notice has to appear there whatever
        // the level shows of a word.
        for (std::int32_t level : {Hard, Medium, Easy}) {
            AppState.difficulty = level;
            Canvas bubble;
            DrawBubble(bubble);
            const RECT ink = bubble.Ink(meaning.y, meaning.y + meaning.height, kArea.left, kArea.right);
            EXPECT_TRUE(EqualRect(&ink, &expected)) << "level " << level;
            // A right edge of 0 stands for no ink, here in the rows above the meaning.
            EXPECT_EQ(bubble.Ink(kArea.top, meaning.y, kArea.left, kArea.right).right, 0)
                << "nothing else is written at level " << level;
        }
    });
    EXPECT_TRUE(ran) << "the program keeps running";
    EXPECT_TRUE(boxes.boxes().empty());
}

// The zeros carry an explicit length of 4, since a string built from the pointer alone would stop
// at the first zero. The \x17 is a literal of its own because the hex escape would otherwise take
// in the letter a that follows it.
INSTANTIATE_TEST_SUITE_P(Files, EmptyWordList,
                         ::testing::Values(EmptyList{"EmptyFile", ""},
                                           EmptyList{"ZerosAlone", test_text::Utf16Le(std::u16string(u"\0\0\r\n", 4))},
                                           EmptyList{"BeginsWithTheEndMark", test_text::Utf16Le(u"\x17" u"a;b;c\r\n")},
                                           EmptyList{"LinesOfBlanks", test_text::Utf16Le(u" ; \r\n\u3000\r\n")}),
                         [](const ::testing::TestParamInfo<EmptyList>& info) { return info.param.name; });

}  // namespace
