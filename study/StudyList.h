#pragma once
// Which word comes next, and what the learner knows: the word list in its
// order, less the words marked known, with each known word coming back as a
// review on the day it is due. Over a list with no marks it steps exactly as
// the word cursor does (resume after the stored place, wrap, clamp).
// Portable: days come from the caller (study/StudyDay.h), stored marks in and
// out as names and bytes (study/MarkBuckets.h).

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <map>
#include <set>
#include <string_view>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "study/MarkBuckets.h"
#include "study/MarkRecord.h"
#include "words/WordCursor.h"
#include "words/WordEntry.h"

enum class WordStatus : std::uint8_t {
    New,      // not marked: in the rotation
    Waiting,  // known, its review not yet due
    Due,      // known, its review due today or overdue
    Learned,  // known past the last review
};

enum class ShownKind : std::uint8_t {
    Word,      // the next word of the list in its order
    Review,    // a known word whose review is due
    AllKnown,  // every word is known and no review is due: nothing to show
    Empty,     // the list has no words
};

struct ShownWord {
    ShownKind kind;
    std::size_t index;  // the entry in the list; 0 for AllKnown and Empty
};

// A stored value as read back: its name, registry type and bytes.
struct StoredValue {
    std::u16string name;
    std::uint32_t type;
    std::vector<std::uint8_t> bytes;
};

// What a start reads of a list's marks: its buckets.
struct StoredMarks {
    std::vector<StoredValue> buckets;
    // The store refused a key or a value on the way: what was not read is not known
    // to be absent. LoadMarks counts it as one value it could not read.
    bool incomplete = false;
};

// A word graded "don't know" comes back after this many more words have been
// shown, and once more after the second number, whatever the list's order or
// the reviews; then it leaves the relearn queue.
inline constexpr std::uint64_t kRelearnGaps[2] = {5, 15};

// A word in the relearn queue: the count of words shown at which it is due
// (StudyList::shownCount), and which of its returns that is (0 the first, 1 the
// second; 2 while it is on display for the last time).
struct Relearning {
    std::uint64_t dueAt;
    std::uint8_t pass;
};

// Entries with the same headword and reading are one word: one mark serves
// every copy. State is kept at the word's first entry.
struct StudyList {
    const WordList* words = nullptr;
    std::vector<std::uint32_t> firstOf;                    // per entry: its word's first entry
    std::vector<std::uint32_t> copies;                     // per first entry: how many entries share it
    // Open addressing over the words' first entries, by headword and reading:
    // no key is built, and the hash beside each entry spares reading entries
    // that cannot match, so a large list sets up quickly.
    struct WordSlot {
        std::uint32_t entry;  // first entry + 1; 0 for an empty slot
        std::uint32_t hash;
    };
    std::vector<WordSlot> wordTable;
    std::vector<std::uint8_t> steps;                       // per first entry: 0 unmarked, else the step
    std::vector<std::int32_t> markDays;                    // per first entry: the day of the marking
    std::set<std::pair<std::int32_t, std::uint32_t>> reviews;  // (due day, first entry), soonest first
    // Reviews shown on `shownDay` and not marked again: they wait for the next
    // day, so one unanswered review does not come back every second change.
    std::set<std::pair<std::int32_t, std::uint32_t>> shownReviews;
    std::int32_t shownDay = 0;
    std::bitset<kMarkBucketCount> unreadableBuckets;       // buckets left as they are: no word of theirs is stored
    std::size_t knownEntries = 0;                          // entries whose word is marked
    // Per first entry of a word the list changed: the stored name of the mark it
    // took over from the word's old form (see LoadMarks), until its own is stored.
    std::unordered_map<std::uint32_t, std::u16string> carried;
    bool lastWasReview = false;
    // The relearn queue, by first entry, and its words in the order they fall due.
    std::map<std::uint32_t, Relearning> relearning;
    std::set<std::pair<std::uint64_t, std::uint32_t>> relearnOrder;  // (dueAt, first entry)
    std::uint64_t shownCount = 0;                          // words NextStudyWord has shown this run
    // Words whose stored mark is dated after the day the list was loaded on: they
    // count as marked that day, and the caller stores them so (study/Grading.h).
    std::vector<std::uint32_t> datedAhead;
};

// The first entry of the word with this headword and reading, if the list has it.
std::optional<std::uint32_t> FindWord(const StudyList& list, std::u16string_view hanja, std::u16string_view yomigana);

// Builds the study state over `words` (which must outlive it) with no marks.
void SetUpStudyList(StudyList& list, const WordList& words);

// The word written in kana that a word read `yomigana`, no longer in the list,
// may have become: the list's word with no reading (kNoReading) whose headword
// is that reading, or the first of its readings. Lists once wrote such words in
// kanji (貰う もらう), and now write them as they are usually written (もらう).
std::optional<std::uint32_t> KanaWordOf(const StudyList& list, std::u16string_view yomigana);

// Takes in the list's stored marks. A bucket that is not one the program writes
// is left out whole, and no word of it is stored this run; a mark of a word no
// longer in the list is left out too (it stays stored, and comes back if the
// word does), unless the list now writes that word in kana (KanaWordOf) or gave
// it a reading beside those it had (何階 なんかい, now なんかい・なんがい): then it
// is that word's mark, where the word has none of its own. A mark dated after
// `today` (the clock was set ahead when it was made) counts as made today, and
// its word is listed in `datedAhead`. Returns how many values were unreadable.
std::size_t LoadMarks(StudyList& list, const StoredMarks& stored, std::int32_t today = kLastStoredDay);

// The stored values under MarkBuckets LoadMarks could not read: whose name, type
// or data is not a bucket the program writes. Left as they are, unless the
// learner removes them.
std::vector<StoredValue> UnreadableBuckets(const StoredMarks& stored);

// Whether a change of the word at `index` may be stored: its bucket is not one
// the program cannot read.
bool MarkIsStored(const StudyList& list, std::size_t index);

WordStatus StatusOf(const StudyList& list, std::size_t index, std::int32_t today);

// The next word to show, moving `cursor` and `place` (the stored place in the
// list's order) over the words not marked: first a word of the relearn queue
// whose turn has come; then a due review every second change while any is due,
// the most overdue first; otherwise the next word in order that is not marked
// and not in the queue; a due review again when no such word is left, and a
// word of the queue before its turn when nothing else is. A review shown and not
// marked again is due again the next day. A word of the queue shows as a Review
// when it has a mark (a lapsed review), else as a Word.
ShownWord NextStudyWord(StudyList& list, WordCursor& cursor, std::int32_t& place, std::int32_t today);

// What a marking changed, for the caller to store.
struct MarkChange {
    bool changed;           // false: the word was already known and not due
    bool store;             // false: its bucket is unreadable, so the change lasts for the run only
    std::u16string name;    // the value to write
    StoredMark mark;        // what to write
};

// Marks the word at `index` known: a new word takes the first step, a due
// review the next step (past the last, learned). A word waiting for its review,
// or learned, stays as it is.
MarkChange MarkKnown(StudyList& list, std::size_t index, std::int32_t today);

// Puts the word at `index` back into the rotation, out of the relearn queue.
// Returns whether it had a mark, which the caller then deletes from the store if MarkIsStored.
bool ForgetWord(StudyList& list, std::size_t index);

// The stored name of the mark the word at `index` took over from its old form
// (kanji spelling, fewer readings), if it did: once the word's own change is stored, the caller deletes
// that value too, so that it cannot come back at the next start, and then
// calls DropCarriedMark.
const std::u16string* CarriedMarkName(const StudyList& list, std::size_t index);
void DropCarriedMark(StudyList& list, std::size_t index);

// Drops every mark of the list, and empties the relearn queue.
void ClearMarks(StudyList& list);

// Puts the word whose first entry is `first` into the relearn queue (again, if
// it is there), due for its return `pass` (0 or 1) after `wordsLeft` more words.
void JoinRelearning(StudyList& list, std::uint32_t first, std::uint8_t pass, std::uint64_t wordsLeft);
// Takes the word out of the relearn queue; returns whether it was there.
bool LeaveRelearning(StudyList& list, std::uint32_t first);
