/*
 * Carries the relearn queue and the day's unanswered reviews between a StudyList and the bytes of
 * one stored value. Saving goes from SaveRelearn to EncodeRelearnRecord, loading from
 * DecodeRelearnRecord to LoadRelearn. Words are stored by their text rather than their index, so a
 * record still fits after the word list has changed. LoadRelearn must run after the marks are
 * loaded, because it finds the shown reviews through the list's steps and due days.
 */
#include "study/RelearnRecord.h"

#include <set>

#include "study/MarkRecord.h"
#include "study/StoredUnits.h"

namespace {

constexpr std::size_t kHeaderBytes = 4;

void PutWord(std::vector<std::uint8_t>& bytes, const std::u16string& hanja, const std::u16string& yomigana) {
    bytes.push_back(static_cast<std::uint8_t>(hanja.size()));
    bytes.push_back(static_cast<std::uint8_t>(yomigana.size()));
    PutUnits(bytes, hanja);
    PutUnits(bytes, yomigana);
}

void PutCount(std::vector<std::uint8_t>& bytes, std::size_t count) {
    bytes.push_back(static_cast<std::uint8_t>(count));
    bytes.push_back(static_cast<std::uint8_t>(count >> 8));
}

// Reads the stored bytes front to back; any read past the end fails the whole value.
struct Reader {
    const std::uint8_t* at;
    const std::uint8_t* end;

    bool Has(std::size_t count) const { return static_cast<std::size_t>(end - at) >= count; }
    // Builds a little-endian number and moves on: bytes 2C 01 give 300. The result has 32 bits, so
    // `count` may be at most 4. On failure `at` stays where it was.
    std::optional<std::uint32_t> Take(std::size_t count) {
        if (!Has(count)) return std::nullopt;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < count; ++i) value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
        at += count;
        return value;
    }
    // A word: it must be one the program stores, and not one `seen` holds already.
    std::optional<StoredWordKey> Word(std::set<std::u16string>& seen) {
        // The two length bytes must be there before they are read; the second check then covers
        // the text they announce.
        if (!Has(2)) return std::nullopt;
        const std::size_t hanjaUnits = at[0], yomiganaUnits = at[1];
        if (!Has(2 + 2 * (hanjaUnits + yomiganaUnits))) return std::nullopt;
        StoredWordKey key{TakeUnits(at + 2, hanjaUnits), TakeUnits(at + 2 + 2 * hanjaUnits, yomiganaUnits)};
        at += 2 + 2 * (hanjaUnits + yomiganaUnits);
        if (!IsStoredWord(key.hanja, key.yomigana) || !seen.insert(MarkKey(key.hanja, key.yomigana)).second) {
            return std::nullopt;
        }
        return key;
    }
};

std::u16string_view Hanja(const WordEntry& entry) { return SlotText(entry, 0); }
std::u16string_view Yomigana(const WordEntry& entry) { return SlotText(entry, 1); }

StoredWordKey KeyOf(const StudyList& list, std::uint32_t first) {
    const WordEntry& entry = (*list.words)[first];
    return StoredWordKey{std::u16string(Hanja(entry)), std::u16string(Yomigana(entry))};
}

}  // namespace

std::vector<std::uint8_t> EncodeRelearnRecord(const RelearnRecord& record) {
    std::vector<std::uint8_t> bytes{kRelearnFormat, 0};
    PutCount(bytes, record.queue.size());
    for (const RelearnWord& word : record.queue) {
        PutWord(bytes, word.hanja, word.yomigana);
        bytes.push_back(word.pass);
        bytes.push_back(word.wordsLeft);
    }
    const auto day = static_cast<std::uint32_t>(record.shownDay);
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(day >> shift));
    PutCount(bytes, record.shownReviews.size());
    for (const StoredWordKey& word : record.shownReviews) PutWord(bytes, word.hanja, word.yomigana);
    return bytes;
}

std::optional<RelearnRecord> DecodeRelearnRecord(std::uint32_t type, const std::uint8_t* bytes, std::size_t size) {
    if (type != kMarkValueType || bytes == nullptr || size < kHeaderBytes) return std::nullopt;
    if (bytes[0] != kRelearnFormat || bytes[1] != 0) return std::nullopt;
    // Starts at the count, the format and the zero byte having been checked above.
    Reader read{bytes + 2, bytes + size};
    RelearnRecord record;
    std::set<std::u16string> seen;
    // Cannot come back empty, as the size check leaves at least two bytes here.
    const std::uint32_t queued = *read.Take(2);
    for (std::uint32_t i = 0; i < queued; ++i) {
        std::optional<StoredWordKey> key = read.Word(seen);
        // Each read happens only if the one before it succeeded, so testing `left` covers all
        // three. The pass is then checked before it is used as an index into the gaps.
        const std::optional<std::uint32_t> pass = key ? read.Take(1) : std::nullopt;
        const std::optional<std::uint32_t> left = pass ? read.Take(1) : std::nullopt;
        if (!left || *pass > 1 || *left > kRelearnGaps[*pass]) return std::nullopt;
        record.queue.push_back(RelearnWord{std::move(key->hanja), std::move(key->yomigana),
                                           static_cast<std::uint8_t>(*pass), static_cast<std::uint8_t>(*left)});
    }
    const std::optional<std::uint32_t> day = read.Take(4);
    const std::optional<std::uint32_t> shown = day ? read.Take(2) : std::nullopt;
    if (!shown || *day > static_cast<std::uint32_t>(kLastStoredDay)) return std::nullopt;
    record.shownDay = static_cast<std::int32_t>(*day);
    // A word may stand in both parts, but not twice in one.
    seen.clear();
    for (std::uint32_t i = 0; i < *shown; ++i) {
        std::optional<StoredWordKey> key = read.Word(seen);
        if (!key) return std::nullopt;
        record.shownReviews.push_back(std::move(*key));
    }
    if (read.at != read.end) return std::nullopt;
    return record;
}

RelearnRecord SaveRelearn(const StudyList& list) {
    RelearnRecord record;
    // The order set is sorted by when each word is due, which puts the queue soonest first. A word
    // shown for its last return has already left this set, though `relearning` may still hold it.
    for (const auto& [dueAt, first] : list.relearnOrder) {
        const Relearning& held = list.relearning.at(first);
        // Stored as a distance because the count of shown words belongs to the running list: due
        // at 25 with 22 shown gives 3. An overdue word gives 0, where the unsigned subtraction
        // would wrap round.
        const std::uint64_t left = dueAt > list.shownCount ? dueAt - list.shownCount : 0;
        StoredWordKey key = KeyOf(list, first);
        record.queue.push_back(RelearnWord{std::move(key.hanja), std::move(key.yomigana), held.pass,
                                           static_cast<std::uint8_t>(left)});
    }
    // Without shown reviews the day stays 0, and LoadRelearn ignores it.
    if (!list.shownReviews.empty()) {
        record.shownDay = list.shownDay;
        for (const auto& review : list.shownReviews) record.shownReviews.push_back(KeyOf(list, review.second));
    }
    return record;
}

void LoadRelearn(StudyList& list, const RelearnRecord& record, std::int32_t today) {
    for (const RelearnWord& word : record.queue) {
        if (const auto first = FindWord(list, word.hanja, word.yomigana)) {
            // Turns the distance back into a due point counted from the list's present
            // `shownCount`.
            JoinRelearning(list, *first, word.pass, word.wordsLeft);
        }
    }
    if (record.shownDay != today || record.shownReviews.empty()) return;
    // Reviews shown on another day go back to waiting before today's are taken in. Setting the day
    // also matters later: NextStudyWord returns all shown reviews to the waiting set when
    // `shownDay` is not today, which would undo this load.
    if (list.shownDay != today) {
        list.reviews.merge(list.shownReviews);
        list.shownReviews.clear();
        list.shownDay = today;
    }
    for (const StoredWordKey& word : record.shownReviews) {
        const auto first = FindWord(list, word.hanja, word.yomigana);
        if (!first) continue;
        const std::uint8_t step = list.steps[*first];
        // Unmarked and learned words have no review, and their steps would index outside
        // kReviewDays.
        if (step == 0 || step >= kLearnedStep) continue;
        // Must equal the pair SetMark and LoadMarks put into `reviews`, or the erase finds
        // nothing. Step 3 marked on day 100 gives 100 + 7 = 107.
        const std::pair<std::int32_t, std::uint32_t> review{list.markDays[*first] + kReviewDays[step - 1], *first};
        // Only a review actually taken out of the waiting set is added to the shown ones, so none
        // is in both. One marked anew since the record was saved is due later and stays waiting.
        if (review.first > today || list.reviews.erase(review) == 0) continue;
        list.shownReviews.insert(review);
    }
}
