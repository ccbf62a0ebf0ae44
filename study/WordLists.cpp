/*
 * Picks word list files out of a folder by name, orders them for a menu, and builds the texts
 * shown for them and for study progress. File names and paths are compared unit by unit with only
 * A-Z folded, and the matching, ranking, naming and recent-list code all share that comparison. To
 * name the full list, its keys and a level's keys go from WordKeys to HoldsLevel, and the
 * resulting flags, in kShippedLevels order, go to FullListName. No state is kept between calls.
 */
#include "study/WordLists.h"

#include <algorithm>

#include "study/MarkRecord.h"
#include "words/Utf16.h"

namespace {

// Only ASCII capitals change; kana, Hangul and accented letters compare by their exact units.
char16_t Folded(char16_t unit) { return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit; }

bool FoldedLess(std::u16string_view a, std::u16string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char16_t x, char16_t y) { return Folded(x) < Folded(y); });
}

}  // namespace

bool SameFileName(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) { return Folded(x) == Folded(y); });
}

bool IsWordListFile(std::u16string_view fileName) {
    constexpr std::u16string_view kPrefix = u"jap_dic_";
    constexpr std::u16string_view kSuffix = u".txt";
    // The strict length test keeps both substr calls in range and the prefix and suffix from
    // overlapping. It also refuses the bare 12-unit "jap_dic_.txt", which has nothing between
    // them.
    return fileName.size() > kPrefix.size() + kSuffix.size() &&
           SameFileName(fileName.substr(0, kPrefix.size()), kPrefix) &&
           SameFileName(fileName.substr(fileName.size() - kSuffix.size()), kSuffix);
}

namespace {

// Where a list stands in the menu: the full list, then the shipped levels from the
// easiest (kShippedLevels' order), then every other list.
std::size_t MenuRank(std::u16string_view fileName) {
    // Ranks run from 0 for the full list through 1 to 5 for the shipped levels to 6 for the rest,
    // so reordering kShippedLevels reorders the menu.
    if (SameFileName(fileName, kFullListFile)) return 0;
    for (std::size_t i = 0; i < kShippedLevelCount; ++i) {
        if (SameFileName(fileName, kShippedLevels[i].file)) return 1 + i;
    }
    return 1 + kShippedLevelCount;
}

}  // namespace

void SortListFiles(std::vector<std::u16string>& fileNames) {
    std::sort(fileNames.begin(), fileNames.end(), [](const std::u16string& a, const std::u16string& b) {
        const std::size_t aRank = MenuRank(a);
        const std::size_t bRank = MenuRank(b);
        if (aRank != bRank) return aRank < bRank;
        return FoldedLess(a, b);
    });
}

std::vector<std::u16string> WordKeys(const WordList& words) {
    std::vector<std::u16string> keys;
    keys.reserve(words.size());
    for (const WordEntry& entry : words) keys.push_back(MarkValueName(entry));
    std::sort(keys.begin(), keys.end());
    // unique drops only adjacent repeats, so the sort must come first; HoldsLevel relies on the
    // same order.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

bool HoldsLevel(const std::vector<std::u16string>& full, const std::vector<std::u16string>& level) {
    // std::includes needs both ranges sorted alike, and would report an empty level as held
    // without the first test.
    return !level.empty() && std::includes(full.begin(), full.end(), level.begin(), level.end());
}

std::u16string FullListName(const bool (&held)[kShippedLevelCount]) {
    std::size_t first = kShippedLevelCount;
    std::size_t last = 0;
    for (std::size_t i = 0; i < kShippedLevelCount; ++i) {
        if (!held[i]) continue;
        // kShippedLevelCount stands for "none found yet". Gaps are not shown: N5 and N3 held
        // without N4 still gives "N5~N3".
        if (first == kShippedLevelCount) first = i;
        last = i;
    }
    std::u16string name = u"전체";
    if (first == kShippedLevelCount) return name;
    name += u" (";
    name += kShippedLevels[first].name;
    if (last != first) {
        name += u"~";
        name += kShippedLevels[last].name;
    }
    name += u")";
    return name;
}

std::u16string FolderListName(std::u16string_view fileName) {
    for (const ShippedLevel& level : kShippedLevels) {
        if (SameFileName(fileName, level.file)) return std::u16string(level.name);
    }
    if (SameFileName(fileName, kKatakanaList.file)) return std::u16string(kKatakanaList.name);
    return std::u16string(fileName);
}

std::u16string OutsideListName(std::u16string_view path) {
    const std::size_t slash = path.find_last_of(u"\\/");
    return std::u16string(slash == std::u16string_view::npos ? path : path.substr(slash + 1));
}

std::u16string ListMenuText(std::u16string_view name, std::size_t words) {
    std::u16string text(name);
    text += u" (";
    text += DecimalUnits(words);
    text += u" 단어)";
    return text;
}

std::u16string StudyTrayTip(std::u16string_view listName, std::size_t dueToday, std::size_t known, std::size_t total,
                            std::size_t maxUnits) {
    std::u16string progress = u" · 오늘 복습 " + DecimalUnits(dueToday) + u" · 알아요 " + DecimalUnits(known) + u" / " +
                              DecimalUnits(total);
    std::u16string tip = std::u16string(kProgramTip) + u" ";
    // Must precede the subtraction below, which would wrap around at zero.
    if (maxUnits == 0) return {};
    const std::size_t room = maxUnits - 1;
    // The progress is what changes as the learner works, so a long list name
    // gives way to it.
    if (tip.size() + progress.size() < room) {
        // With maxUnits 40, room is 39; a 10-unit tip and 25 units of progress leave 4 for the
        // name.
        std::size_t keep = std::min(listName.size(), room - tip.size() - progress.size());
        // Gives up one more unit when the cut would split a surrogate pair.
        if (keep > 0 && keep < listName.size() && IsPairAt(listName, keep - 1)) --keep;
        tip.append(listName.substr(0, keep));
    }
    tip += progress;
    // Takes effect when the tip and progress alone exceed the room; the end of the progress is
    // then cut.
    if (tip.size() > room) tip.resize(room);
    return tip;
}

void RememberRecentList(std::vector<std::u16string>& recent, std::u16string_view path) {
    // Erasing first moves a reopened list to the front instead of repeating it, with the newest
    // spelling of its path. `path` must not view a string held in `recent`, since the erase can
    // overwrite it before it is copied.
    recent.erase(std::remove_if(recent.begin(), recent.end(),
                                [&](const std::u16string& known) { return SameFileName(known, path); }),
                 recent.end());
    recent.insert(recent.begin(), std::u16string(path));
    if (recent.size() > kMaxRecentLists) recent.resize(kMaxRecentLists);
}
