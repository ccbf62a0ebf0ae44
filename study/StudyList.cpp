#include "study/StudyList.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

namespace {

// Holds only for steps 1..6: step 0 would index before the table and step 7 past it, so callers
// rule those out first. Step 3 marked on day 100 gives 100 + 7 = 107.
std::int32_t DueDay(std::uint8_t step, std::int32_t markDay) { return markDay + kReviewDays[step - 1]; }

bool UnderReview(std::uint8_t step) { return step >= 1 && step < kLearnedStep; }

// `first` must be a word's first entry. The old review is found by a key made from the old step
// and day, so it is erased before either is overwritten; it may sit in either set.
void SetMark(StudyList& list, std::uint32_t first, std::uint8_t step, std::int32_t day) {
    std::uint8_t& current = list.steps[first];
    if (UnderReview(current)) {
        const std::pair<std::int32_t, std::uint32_t> review{DueDay(current, list.markDays[first]), first};
        list.reviews.erase(review);
        list.shownReviews.erase(review);
    }
    // knownEntries counts list entries, not words: a word with three copies moves it by 3, and
    // going from one known step to another leaves it alone.
    if (current == 0 && step != 0) list.knownEntries += list.copies[first];
    if (current != 0 && step == 0) list.knownEntries -= list.copies[first];
    current = step;
    list.markDays[first] = step == 0 ? 0 : day;
    if (UnderReview(step)) list.reviews.insert({DueDay(step, day), first});
}

struct CarriedMark {
    std::uint32_t first;
    StoredMark mark;
    std::u16string name;
};

std::optional<std::uint32_t> DueReview(const StudyList& list, std::int32_t today) {
    if (list.reviews.empty() || list.reviews.begin()->first > today) return std::nullopt;
    return list.reviews.begin()->second;
}

// The next entry after `place` whose word is neither marked nor in the relearn
// queue, going round once.
std::optional<std::uint32_t> NextNewEntry(const StudyList& list, const WordCursor& cursor) {
    const std::size_t size = list.words->size();
    std::size_t index = static_cast<std::size_t>(cursor.position - cursor.first);
    for (std::size_t step = 0; step < size; ++step) {
        index = index + 1 == size ? 0 : index + 1;
        const std::uint32_t first = list.firstOf[index];
        if (list.steps[first] == 0 && (list.relearning.empty() || list.relearning.count(first) == 0)) {
            return static_cast<std::uint32_t>(index);
        }
    }
    return std::nullopt;
}

// A word shown for its last return leaves the queue once another is shown; until
// then a grading still treats it as a word being relearned.
void DropFinishedRelearning(StudyList& list) {
    for (auto it = list.relearning.begin(); it != list.relearning.end();) {
        it = it->second.pass >= 2 ? list.relearning.erase(it) : std::next(it);
    }
}

std::u16string_view Hanja(const WordEntry& entry) { return SlotText(entry, 0); }
std::u16string_view Yomigana(const WordEntry& entry) { return SlotText(entry, 1); }

std::uint32_t WordHash(std::u16string_view hanja, std::u16string_view yomigana) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a, the TAB between as in the stored name
    const auto add = [&](char16_t unit) { hash = (hash ^ unit) * 1099511628211ull; };
    for (const char16_t unit : hanja) add(unit);
    add(u'\t');
    for (const char16_t unit : yomigana) add(unit);
    // FNV's low bits change little between words that differ in one unit, and
    // the table is indexed by them: mix the high bits down (splitmix64's end).
    hash = (hash ^ (hash >> 30)) * 0xbf58476d1ce4e5b9ull;
    hash = (hash ^ (hash >> 27)) * 0x94d049bb133111ebull;
    return static_cast<std::uint32_t>(hash ^ (hash >> 31));
}

// The slot holding this word, or the empty slot where it would go.
std::size_t FindSlot(const StudyList& list, std::u16string_view hanja, std::u16string_view yomigana,
                     std::uint32_t hash) {
    // The mask needs a table size that is a power of two. The search ends because at least half
    // the slots are empty, and as no slot is emptied singly, an empty one proves the word absent.
    const std::size_t mask = list.wordTable.size() - 1;
    std::size_t slot = hash & mask;
    for (;;) {
        const StudyList::WordSlot& held = list.wordTable[slot];
        if (held.entry == 0) return slot;
        if (held.hash == hash) {
            const WordEntry& entry = (*list.words)[held.entry - 1];
            if (Hanja(entry) == hanja && Yomigana(entry) == yomigana) return slot;
        }
        slot = (slot + 1) & mask;
    }
}

}  // namespace

std::optional<std::uint32_t> FindWord(const StudyList& list, std::u16string_view hanja, std::u16string_view yomigana) {
    // Before SetUpStudyList the table is empty and the mask in FindSlot would wrap to all ones.
    if (list.wordTable.empty()) return std::nullopt;
    const std::uint32_t held = list.wordTable[FindSlot(list, hanja, yomigana, WordHash(hanja, yomigana))].entry;
    if (held == 0) return std::nullopt;
    return held - 1;
}

void SetUpStudyList(StudyList& list, const WordList& words) {
    list = StudyList{};
    list.words = &words;
    list.firstOf.resize(words.size());
    list.copies.assign(words.size(), 0);
    list.steps.assign(words.size(), 0);
    list.markDays.assign(words.size(), 0);
    std::size_t tableSize = 1;
    while (tableSize < words.size() * 2) tableSize *= 2;  // at most half full
    list.wordTable.assign(tableSize, StudyList::WordSlot{0, 0});
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::u16string_view hanja = Hanja(words[i]);
        const std::u16string_view yomigana = Yomigana(words[i]);
        const std::uint32_t hash = WordHash(hanja, yomigana);
        StudyList::WordSlot& held = list.wordTable[FindSlot(list, hanja, yomigana, hash)];
        if (held.entry == 0) held = StudyList::WordSlot{static_cast<std::uint32_t>(i + 1), hash};
        // `held` refers into the table, so a word just added reads back here as its own first
        // entry. If entries 4 and 9 are the same word, firstOf[9] is 4, copies[4] is 2 and
        // copies[9] stays 0.
        list.firstOf[i] = held.entry - 1;
        ++list.copies[held.entry - 1];
    }
}

std::optional<std::uint32_t> KanaWordOf(const StudyList& list, std::u16string_view yomigana) {
    if (yomigana == kNoReading) return std::nullopt;
    return FindWord(list, yomigana.substr(0, yomigana.find(u'・')), kNoReading);
}

namespace {

// A marking dated after `today` counts as made today (the clock was ahead when
// it was made); otherwise its word would hide for as long as the clock was off.
StoredMark NoLaterThan(StudyList& list, std::uint32_t first, StoredMark mark, std::int32_t today) {
    if (mark.day > today) {
        mark.day = today;
        list.datedAhead.push_back(first);
    }
    return mark;
}

// The word of the list a stored mark's word became, when the list no longer has
// that word as it was: written in kana (KanaWordOf), or with its readings kept
// and another added (何階 なんかい, now なんかい・なんがい). Words are looked up by
// headword only for marks that need it, so a list whose marks all match builds nothing.
class MovedWords {
public:
    explicit MovedWords(const StudyList& list) : list_(list) {}

    std::optional<std::uint32_t> Of(std::u16string_view hanja, std::u16string_view yomigana) {
        if (const auto kana = KanaWordOf(list_, yomigana)) return kana;
        if (!built_) Build();
        const auto [from, to] = byHanja_.equal_range(hanja);
        for (auto it = from; it != to; ++it) {
            if (HoldsEveryReading(Yomigana((*list_.words)[it->second]), yomigana)) return it->second;
        }
        return std::nullopt;
    }

private:
    void Build() {
        built_ = true;
        for (std::uint32_t i = 0; i < list_.firstOf.size(); ++i) {
            if (list_.firstOf[i] == i) byHanja_.emplace(Hanja((*list_.words)[i]), i);
        }
    }

    static bool HoldsEveryReading(std::u16string_view readings, std::u16string_view old) {
        if (readings == kNoReading) return false;
        const auto holds = [&](std::u16string_view reading) {
            for (std::size_t start = 0;;) {
                const std::size_t end = readings.find(u'・', start);
                if (readings.substr(start, end - start) == reading) return true;
                if (end == std::u16string_view::npos) return false;
                start = end + 1;
            }
        };
        for (std::size_t start = 0;;) {
            const std::size_t end = old.find(u'・', start);
            if (!holds(old.substr(start, end - start))) return false;
            if (end == std::u16string_view::npos) return true;
            start = end + 1;
        }
    }

    const StudyList& list_;
    std::unordered_multimap<std::u16string_view, std::uint32_t> byHanja_;
    bool built_ = false;
};

// Marks taken over from the word's old form, given only to words without a mark of their own.
void SetCarriedMarks(StudyList& list, const std::vector<CarriedMark>& carried, std::int32_t today) {
    for (const CarriedMark& held : carried) {
        if (list.steps[held.first] != 0) continue;
        const StoredMark taken = NoLaterThan(list, held.first, held.mark, today);
        SetMark(list, held.first, taken.step, taken.day);
        list.carried[held.first] = held.name;
    }
}

// The marks a bucket value holds, if it is one.
std::optional<std::vector<BucketMark>> BucketMarks(const StoredValue& value) {
    const std::optional<std::uint32_t> bucket = MarkBucketNumber(value.name);
    return bucket ? DecodeMarkBucket(*bucket, value.type, value.bytes.data(), value.bytes.size()) : std::nullopt;
}

}  // namespace

std::size_t LoadMarks(StudyList& list, const StoredMarks& stored, std::int32_t today) {
    std::size_t unreadable = stored.incomplete ? 1 : 0;
    struct Found {
        std::uint32_t first;
        StoredMark mark;
    };
    std::vector<Found> found;
    std::vector<CarriedMark> carried;
    MovedWords moved(list);
    for (const StoredValue& value : stored.buckets) {
        const auto marks = BucketMarks(value);
        if (!marks) {
            if (const std::optional<std::uint32_t> bucket = MarkBucketNumber(value.name)) {
                list.unreadableBuckets.set(*bucket);
            }
            ++unreadable;
            continue;
        }
        for (const BucketMark& held : *marks) {
            if (const auto first = FindWord(list, held.hanja, held.yomigana)) {
                found.push_back({*first, held.mark});
            } else if (const auto now = moved.Of(held.hanja, held.yomigana)) {
                carried.push_back({*now, held.mark, MarkKey(held.hanja, held.yomigana)});
            }
        }
    }
    // A bucket's words lie all over the list: set in list order, and the reviews
    // added at once in their own order, the marks of a large list go in quickly.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.first < b.first; });
    std::vector<std::pair<std::int32_t, std::uint32_t>> reviews;
    for (std::size_t i = 0; i < found.size(); ++i) {
        // A word found twice comes from two values of one bucket's name, which the
        // registry holds as one: the last read stands, as the registry would keep it.
        if (i + 1 < found.size() && found[i + 1].first == found[i].first) continue;
        const Found mark{found[i].first, NoLaterThan(list, found[i].first, found[i].mark, today)};
        if (list.steps[mark.first] != 0) {  // marked already, by an earlier load
            SetMark(list, mark.first, mark.mark.step, mark.mark.day);
            continue;
        }
        list.steps[mark.first] = mark.mark.step;
        list.markDays[mark.first] = mark.mark.day;
        list.knownEntries += list.copies[mark.first];
        if (UnderReview(mark.mark.step)) reviews.push_back({DueDay(mark.mark.step, mark.mark.day), mark.first});
    }
    std::sort(reviews.begin(), reviews.end());
    list.reviews.insert(reviews.begin(), reviews.end());
    SetCarriedMarks(list, carried, today);
    std::sort(list.datedAhead.begin(), list.datedAhead.end());
    list.datedAhead.erase(std::unique(list.datedAhead.begin(), list.datedAhead.end()), list.datedAhead.end());
    return unreadable;
}

std::vector<StoredValue> UnreadableBuckets(const StoredMarks& stored) {
    std::vector<StoredValue> found;
    for (const StoredValue& value : stored.buckets) {
        if (!BucketMarks(value)) found.push_back(value);
    }
    return found;
}

bool MarkIsStored(const StudyList& list, std::size_t index) {
    const WordEntry& entry = (*list.words)[list.firstOf[index]];
    return !list.unreadableBuckets.test(MarkBucketOf(Hanja(entry), Yomigana(entry)));
}

WordStatus StatusOf(const StudyList& list, std::size_t index, std::int32_t today) {
    const std::uint32_t first = list.firstOf[index];
    const std::uint8_t step = list.steps[first];
    if (step == 0) return WordStatus::New;
    if (step == kLearnedStep) return WordStatus::Learned;
    // Due from the day itself: step 1 marked on day 10 waits on day 10 and is due from day 11.
    return DueDay(step, list.markDays[first]) <= today ? WordStatus::Due : WordStatus::Waiting;
}

ShownWord NextStudyWord(StudyList& list, WordCursor& cursor, std::int32_t& place, std::int32_t today) {
    if (cursor.position == nullptr || list.words == nullptr || list.words->empty()) {
        return ShownWord{ShownKind::Empty, 0};
    }
    if (today != list.shownDay) {
        list.reviews.merge(list.shownReviews);
        list.shownReviews.clear();
        list.shownDay = today;
    }
    if (!list.relearning.empty()) DropFinishedRelearning(list);
    const auto showRelearning = [&] {
        const std::uint32_t first = list.relearnOrder.begin()->second;
        list.relearnOrder.erase(list.relearnOrder.begin());
        ++list.shownCount;
        Relearning& held = list.relearning[first];
        if (++held.pass < 2) {
            held.dueAt = list.shownCount + kRelearnGaps[held.pass];
            list.relearnOrder.insert({held.dueAt, first});
        }
        return ShownWord{list.steps[first] == 0 ? ShownKind::Word : ShownKind::Review, first};
    };
    if (!list.relearnOrder.empty() && list.relearnOrder.begin()->first <= list.shownCount) return showRelearning();
    const std::optional<std::uint32_t> review = DueReview(list, today);
    const auto showReview = [&] {
        ++list.shownCount;
        list.lastWasReview = true;
        list.shownReviews.insert(*list.reviews.begin());
        list.reviews.erase(list.reviews.begin());
        return ShownWord{ShownKind::Review, *review};
    };
    // On a review's turn no scan is needed, so a due review never costs one.
    if (review && !list.lastWasReview) return showReview();
    if (const std::optional<std::uint32_t> next = NextNewEntry(list, cursor)) {
        ++list.shownCount;
        list.lastWasReview = false;
        cursor.position = cursor.first + *next;
        place = static_cast<std::int32_t>(*next);
        return ShownWord{ShownKind::Word, *next};
    }
    if (review) return showReview();
    if (!list.relearnOrder.empty()) return showRelearning();
    list.lastWasReview = false;
    return ShownWord{ShownKind::AllKnown, 0};
}

MarkChange MarkKnown(StudyList& list, std::size_t index, std::int32_t today) {
    const std::uint32_t first = list.firstOf[index];
    const std::u16string name = MarkValueName((*list.words)[first]);
    const bool store = MarkIsStored(list, index);
    const std::uint8_t step = list.steps[first];
    const WordStatus status = StatusOf(list, index, today);
    if (status == WordStatus::Waiting || status == WordStatus::Learned) {
        return MarkChange{false, store, name, StoredMark{step, list.markDays[first]}};
    }
    // Only steps 0..6 get here, so the result is 1..7. The wait counts from today, not from the
    // day the review fell due: step 2 answered late on day 20 becomes step 3, next due on day 27.
    const StoredMark mark{static_cast<std::uint8_t>(step + 1), today};
    SetMark(list, first, mark.step, mark.day);
    return MarkChange{true, store, name, mark};
}

bool ForgetWord(StudyList& list, std::size_t index) {
    const std::uint32_t first = list.firstOf[index];
    LeaveRelearning(list, first);
    if (list.steps[first] == 0) return false;
    SetMark(list, first, 0, 0);
    return true;
}

const std::u16string* CarriedMarkName(const StudyList& list, std::size_t index) {
    const auto held = list.carried.find(list.firstOf[index]);
    return held == list.carried.end() ? nullptr : &held->second;
}

void DropCarriedMark(StudyList& list, std::size_t index) { list.carried.erase(list.firstOf[index]); }

void ClearMarks(StudyList& list) {
    list.carried.clear();
    list.reviews.clear();
    list.shownReviews.clear();
    std::fill(list.steps.begin(), list.steps.end(), 0);
    std::fill(list.markDays.begin(), list.markDays.end(), 0);
    list.knownEntries = 0;
    list.lastWasReview = false;
    list.relearning.clear();
    list.relearnOrder.clear();
}

void JoinRelearning(StudyList& list, std::uint32_t first, std::uint8_t pass, std::uint64_t wordsLeft) {
    LeaveRelearning(list, first);
    const Relearning held{list.shownCount + wordsLeft, pass};
    list.relearning[first] = held;
    list.relearnOrder.insert({held.dueAt, first});
}

bool LeaveRelearning(StudyList& list, std::uint32_t first) {
    const auto found = list.relearning.find(first);
    if (found == list.relearning.end()) return false;
    list.relearnOrder.erase({found->second.dueAt, first});
    list.relearning.erase(found);
    return true;
}
