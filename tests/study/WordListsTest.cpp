/*
 * Checks how word list files are recognised, sorted and named for the menu, when a full list
 * counts as holding a level, how the tray tip is put together and cut, and how recent lists and
 * shown words are remembered. Most cases hand a table of inputs to one function and compare what
 * it returns. The history cases depend on the order of calls instead: each RememberShown, StepBack
 * or StepForward moves the place that the next step starts from.
 */
#include "study/WordLists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "study/ShownHistory.h"
#include "tests/TestText.h"
#include "tests/study/StudyTestLists.h"

namespace {

using study_test::Entry;

TEST(WordLists, WordListFilesOfTheProgramsFolder) {
    struct Case {
        std::u16string name;
        bool list;
    };
    // Prefix and extension match in either case, something must stand between them, and the
    // extension must end the name, so "jap_dic_n5.txt.bak" is refused.
    const Case cases[] = {
        {u"jap_dic_uni.txt", true}, {u"jap_dic_n5.txt", true}, {u"JAP_DIC_Mine.TXT", true},
        {u"jap_dic_.txt", false},   {u"jap_dic_n5.txt.bak", false}, {u"jap_dic_n5.csv", false},
        {u"my_jap_dic_n5.txt", false}, {u"jap_dicn5.txt", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsWordListFile(c.name), c.list) << test_text::Show(c.name);
}

TEST(WordLists, FullListFirstThenTheLevelsFromTheEasiestThenByName) {
    std::vector<std::u16string> names = {u"jap_dic_n5.txt",   u"jap_dic_Zoo.txt", u"jap_dic_n1.txt",
                                         u"jap_dic_katakana.txt", u"jap_dic_n2.txt", u"JAP_DIC_UNI.TXT",
                                         u"jap_dic_apple.txt", u"jap_dic_N3.txt", u"jap_dic_n4.txt",
                                         u"jap_dic_n6.txt"};
    SortListFiles(names);
    // Only n5 to n1 rank as levels, so n6 falls among the names sorted by letter. Case is ignored
    // there: "Zoo" comes last, though a capital Z sorts before a small a by code unit.
    EXPECT_EQ(names, (std::vector<std::u16string>{u"JAP_DIC_UNI.TXT", u"jap_dic_n5.txt", u"jap_dic_n4.txt",
                                                  u"jap_dic_N3.txt", u"jap_dic_n2.txt", u"jap_dic_n1.txt",
                                                  u"jap_dic_apple.txt", u"jap_dic_katakana.txt", u"jap_dic_n6.txt",
                                                  u"jap_dic_Zoo.txt"}));
}

TEST(WordLists, FullListIsNamedForTheLevelsItHolds) {
    struct Case {
        bool held[kShippedLevelCount];
        std::u16string name;
    };
    // The flags run from N5 at index 0 to N1 at index 4. Only the easiest and the hardest level
    // held are named, so a gap does not show: N4 and N2 without N3 still give "N4~N2".
    const Case cases[] = {
        {{true, true, true, false, false}, u"전체 (N5~N3)"},
        {{true, true, true, true, false}, u"전체 (N5~N2)"},
        {{true, true, true, true, true}, u"전체 (N5~N1)"},
        {{false, true, false, true, false}, u"전체 (N4~N2)"},
        {{false, false, false, false, true}, u"전체 (N1)"},
        {{true, false, false, false, false}, u"전체 (N5)"},
        {{false, false, false, false, false}, u"전체"},
    };
    for (const Case& c : cases) EXPECT_EQ(FullListName(c.held), c.name) << test_text::Show(c.name);
}

TEST(WordLists, HoldingALevelMeansHoldingEachOfItsWords) {
    const auto keys = WordKeys({Entry(u"山", u"やま"), Entry(u"川", u"かわ"), Entry(u"海", u"うみ")});
    struct Case { const char* what; WordList level; bool held; };
    // A word is matched by headword and reading together and its meaning plays no part. An empty
    // level is not held, although no word of it is lacking.
    const Case cases[] = {
        {"two of its words, another meaning", {Entry(u"海", u"うみ", u"other meaning"), Entry(u"山", u"やま")}, true},
        {"one word twice", {Entry(u"川", u"かわ"), Entry(u"川", u"かわ")}, true},
        {"one word it lacks", {Entry(u"海", u"うみ"), Entry(u"空", u"そら")}, false},
        {"a headword read otherwise", {Entry(u"海", u"かい")}, false},
        {"an empty level", {}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(HoldsLevel(keys, WordKeys(c.level)), c.held) << c.what;
}

TEST(WordLists, NamesAndMenuTexts) {
    EXPECT_EQ(FolderListName(u"jap_dic_n5.txt"), u"N5");
    EXPECT_EQ(FolderListName(u"JAP_DIC_N2.TXT"), u"N2");
    EXPECT_EQ(FolderListName(u"jap_dic_n1.txt"), u"N1");
    EXPECT_EQ(FolderListName(u"jap_dic_mine.txt"), u"jap_dic_mine.txt");
    EXPECT_EQ(FolderListName(u"Jap_Dic_Katakana.txt"), u"가타카나 (N5~N3)");
    // Either slash ends the folder part, and a path without one is returned whole.
    EXPECT_EQ(OutsideListName(u"C:\\단어\\my list.txt"), u"my list.txt");
    EXPECT_EQ(OutsideListName(u"Z:/tmp/a.txt"), u"a.txt");
    EXPECT_EQ(OutsideListName(u"a.txt"), u"a.txt");
    EXPECT_EQ(ListMenuText(u"N5", 690), u"N5 (690 단어)");
    EXPECT_EQ(ListMenuText(u"전체 (N5~N3)", 0), u"전체 (N5~N3) (0 단어)");
    EXPECT_EQ(ListMenuText(u"x", 100000), u"x (100000 단어)");
}

TEST(WordLists, TrayTipKeepsTheProgressWhenCut) {
    // The last argument is the tip's size in UTF-16 units, counting the closing NUL.
    EXPECT_EQ(StudyTrayTip(u"N4", 8, 45, 801, 128), u"Orvela... N4 · 오늘 복습 8 · 알아요 45 / 801");
    EXPECT_EQ(StudyTrayTip(u"N5", 0, 45, 690, 64), u"Orvela... N5 · 오늘 복습 0 · 알아요 45 / 690");
    const std::u16string progress = u" · 오늘 복습 12 · 알아요 1 / 2";
    const std::u16string longName(200, u'가');
    const std::u16string tip = StudyTrayTip(longName, 12, 1, 2, 64);
    EXPECT_EQ(tip.size(), 63u) << "the tip's 64 units with its NUL";
    EXPECT_EQ(tip.substr(0, 10), u"Orvela... ");
    EXPECT_EQ(tip.substr(tip.size() - progress.size()), progress) << "the list's name gives way";
    // Eight units leave room for seven, too few even for the fixed start, which is then cut
    // itself.
    EXPECT_EQ(StudyTrayTip(u"N5", 1, 1, 2, 8), u"Orvela.");
    // A cut never keeps half of a pair: 𠮟 is two units.
    std::u16string pairs;
    for (int i = 0; i < 30; ++i) pairs += u"𠮟";
    // Of 63 usable units the start takes 10 and the progress 22, which leaves 31 for the name.
    // That would split the sixteenth pair, so 30 are used: 10 + 30 + 22 = 62.
    const std::u16string cut = StudyTrayTip(pairs, 1, 1, 2, 64);
    EXPECT_EQ(cut.size(), 62u) << "31 units of the name would end inside a pair";
    EXPECT_EQ(cut.substr(10, 30), pairs.substr(0, 30));
    EXPECT_EQ(cut.substr(40), u" · 오늘 복습 1 · 알아요 1 / 2");
}

TEST(WordLists, RecentListsMostRecentFirstAtMostFive) {
    std::vector<std::u16string> recent;
    for (const char16_t* path : {u"C:\\a.txt", u"C:\\b.txt", u"C:\\c.txt", u"C:\\A.TXT", u"C:\\d.txt", u"C:\\e.txt",
                                 u"C:\\f.txt"}) {
        RememberRecentList(recent, path);
    }
    // "A.TXT" replaces "a.txt" and moves to the front, so the two count once. When f arrives as
    // the sixth path, b is the oldest and drops out.
    EXPECT_EQ(recent, (std::vector<std::u16string>{u"C:\\f.txt", u"C:\\e.txt", u"C:\\d.txt", u"C:\\A.TXT",
                                                   u"C:\\c.txt"}));
}

TEST(ShownHistory, WheelGoesBackAndForwardThroughWhatWasShown) {
    ShownHistory history;
    EXPECT_FALSE(StepBack(history).has_value());
    for (std::size_t i = 0; i < 3; ++i) RememberShown(history, {ShownKind::Word, i});
    // The place starts at the newest word, 2, so the first step back already gives 1.
    EXPECT_EQ(StepBack(history)->index, 1u);
    EXPECT_EQ(StepBack(history)->index, 0u);
    EXPECT_FALSE(StepBack(history).has_value());
    EXPECT_EQ(StepForward(history)->index, 1u);
    EXPECT_EQ(StepForward(history)->index, 2u);
    EXPECT_FALSE(StepForward(history).has_value());
    // A new word while looking back: display returns to the newest.
    StepBack(history);
    RememberShown(history, {ShownKind::Review, 7});
    EXPECT_FALSE(StepForward(history).has_value());
    // The place was at 1 when 7 came. Word 2 was ahead of it and is still kept, so it is what
    // stands just before 7.
    EXPECT_EQ(StepBack(history)->index, 2u);
}

TEST(ShownHistory, KeepsTheLastSixtyFour) {
    struct Case { std::size_t shown, steps, oldest; };
    // With 64 words kept, 63 steps lead from the newest to the oldest. After 100 words, 36 to 99
    // remain.
    const Case cases[] = {{63, 62, 0}, {64, 63, 0}, {65, 63, 1}, {100, 63, 36}};
    for (const Case& c : cases) {
        ShownHistory history;
        for (std::size_t i = 0; i < c.shown; ++i) RememberShown(history, {ShownKind::Word, i});
        std::size_t steps = 0;
        std::size_t oldest = c.shown - 1;
        while (const auto word = StepBack(history)) {
            ++steps;
            oldest = word->index;
        }
        EXPECT_EQ(steps, c.steps) << c.shown << " shown";
        EXPECT_EQ(oldest, c.oldest) << c.shown << " shown";
        ForgetShown(history);
        EXPECT_FALSE(StepBack(history).has_value());
    }
}

}  // namespace
