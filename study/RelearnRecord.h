#pragma once
// How a list's relearn queue is stored, with the reviews shown on the day and
// not answered: one binary value beside the list's place, written when the
// queue changes, when another list is chosen and at exit, so that both survive
// a list switch and a restart. Earlier builds read a list's values by name and
// never this one. Portable: the Windows side moves the bytes to and from the
// registry.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "study/StudyList.h"

struct RelearnWord {
    std::u16string hanja;
    std::u16string yomigana;
    std::uint8_t pass;       // 0: waiting for its first return, 1: for its second
    std::uint8_t wordsLeft;  // words still to be shown before it, 0..kRelearnGaps[pass]
};

struct StoredWordKey {
    std::u16string hanja;
    std::u16string yomigana;
};

struct RelearnRecord {
    std::vector<RelearnWord> queue;           // soonest first
    std::int32_t shownDay = 0;                // the day of `shownReviews`
    std::vector<StoredWordKey> shownReviews;  // shown that day, not answered
};

inline constexpr std::uint8_t kRelearnFormat = 1;

// Byte 0 the format (1), byte 1 zero, bytes 2..3 the number of queued words
// (little-endian); each: the headword's length in units (1..9), the reading's
// (0..19), their UTF-16 units (little-endian), the pass and the words left. Then
// the day of the shown reviews (4 bytes, little-endian, 0..kLastStoredDay), their
// number (2 bytes) and each as a word is written above, without pass and count.
std::vector<std::uint8_t> EncodeRelearnRecord(const RelearnRecord& record);

// The record in a stored value, or nothing when it is not one the program
// writes: another type, another format, counts the bytes do not hold exactly, a
// word that is not a stored word (IsStoredWord), a pass past 1 or more words
// left than its gap, or a word twice in either part. Whatever it accepts
// encodes to the same bytes.
std::optional<RelearnRecord> DecodeRelearnRecord(std::uint32_t type, const std::uint8_t* bytes, std::size_t size);

// The list's queue and today's shown reviews as they are to be stored. A word
// on display for its last return is no longer stored.
RelearnRecord SaveRelearn(const StudyList& list);

// Takes in a stored record over marks already loaded: queued words of the list
// join the queue; the shown reviews, when their day is `today` and they are
// still due, wait for the next day. Words no longer in the list are left out.
void LoadRelearn(StudyList& list, const RelearnRecord& record, std::int32_t today);
