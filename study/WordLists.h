#pragma once
// The word lists the learner can choose: which files are lists, in what order
// the menu shows them, what each is called, and the lists opened from
// elsewhere. Portable: file names in, texts out.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "words/WordEntry.h"

// The full list, the one start-up reads unless another was chosen.
inline constexpr char16_t kFullListFileName[] = u"jap_dic_uni.txt";
inline constexpr std::u16string_view kFullListFile = kFullListFileName;

// What the tray icon's tip says before anything else.
inline constexpr char16_t kProgramTip[] = u"Orvela...";

// The level lists the project ships, easiest first. The full list is named
// after the levels of this table that it holds.
struct ShippedLevel {
    std::u16string_view file;
    std::u16string_view name;
};
inline constexpr ShippedLevel kShippedLevels[] = {
    {u"jap_dic_n5.txt", u"N5"},
    {u"jap_dic_n4.txt", u"N4"},
    {u"jap_dic_n3.txt", u"N3"},
    {u"jap_dic_n2.txt", u"N2"},
    {u"jap_dic_n1.txt", u"N1"},
};
inline constexpr std::size_t kShippedLevelCount = sizeof(kShippedLevels) / sizeof(kShippedLevels[0]);

// The loanwords of N5 to N3, written in katakana: a list of their own, which the
// full list does not hold, for learners who want to drill them.
inline constexpr ShippedLevel kKatakanaList = {u"jap_dic_katakana.txt", u"가타카나 (N5~N3)"};

inline constexpr std::size_t kMaxRecentLists = 5;

// Whether a file of the program's folder is a word list: jap_dic_*.txt, the
// letters in either case, as Windows matches file names.
bool IsWordListFile(std::u16string_view fileName);

// The menu's order: jap_dic_uni.txt first, then the shipped levels from the easiest
// (N5 to N1), then the others (katakana, the learner's own) by name, letters in
// either case alike.
void SortListFiles(std::vector<std::u16string>& fileNames);

// The keys of a list's words (by headword and reading, as MarkValueName gives
// them), sorted, each once: what HoldsLevel compares.
std::vector<std::u16string> WordKeys(const WordList& words);

// Whether the list with the keys `full` holds every word of the one with the
// keys `level` (both from WordKeys); an empty level is held by no list.
bool HoldsLevel(const std::vector<std::u16string>& full, const std::vector<std::u16string>& level);

// "전체 (N5~N3)": the full list with the first and last levels it holds
// (`held` per kShippedLevels); "전체 (N5)" for one, "전체" for none.
std::u16string FullListName(const bool (&held)[kShippedLevelCount]);

// The name a list of the program's folder goes by: a shipped level's name, the
// file name of a user's own. (The full list's name comes from FullListName.)
std::u16string FolderListName(std::u16string_view fileName);

// The name of a list opened from elsewhere: its file name without the folder.
std::u16string OutsideListName(std::u16string_view path);

// "N5 (690 단어)".
std::u16string ListMenuText(std::u16string_view name, std::size_t words);

// The tray icon's tip with the list, the reviews due today and the progress, cut to
// `maxUnits` units (with the NUL) as the tip's buffer requires:
// "Orvela... N4 · 오늘 복습 8 · 알아요 45 / 801".
std::u16string StudyTrayTip(std::u16string_view listName, std::size_t dueToday, std::size_t known, std::size_t total,
                            std::size_t maxUnits);

// Puts `path` first among the lists opened from elsewhere, once (paths compared
// with letters in either case alike), keeping at most kMaxRecentLists.
void RememberRecentList(std::vector<std::u16string>& recent, std::u16string_view path);

// Letters A-Z and a-z alike; what Windows' file names need for the names here.
bool SameFileName(std::u16string_view a, std::u16string_view b);
