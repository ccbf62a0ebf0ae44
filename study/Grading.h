#pragma once
// The learner's two answers to a word on display, "알아요" and "모르겠어요",
// and what each does to its mark and to the relearn queue; the notice that says
// so. Portable: the caller stores what the outcome names and shows the notice.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "study/StudyList.h"

enum class Grade : std::uint8_t {
    Known,    // 알아요
    Unknown,  // 모르겠어요
};

enum class GradeResult : std::uint8_t {
    AlreadyKnown,  // known and its review not due (or learned): nothing changed
    Stepped,       // its next review is `days` away
    Learned,       // past the last review: it no longer comes back
    Relearn,       // in the relearn queue: back after a few more words
};

struct GradeOutcome {
    GradeResult result;
    std::int32_t days;    // Stepped: days to the review
    MarkChange mark;      // mark.changed: store mark.mark under mark.name (if mark.store)
    bool relearnChanged;  // the relearn queue changed: store it (study/RelearnRecord.h)
};

// Grades the word at `index` on `today`.
// Known: a word in the relearn queue leaves it for the first step (due
// tomorrow); otherwise as MarkKnown: a new word takes the first step, a due
// review the next one, a word waiting for its review stays as it is.
// Unknown: the word joins the relearn queue, back after kRelearnGaps[0] more
// words and again kRelearnGaps[1] after that; a word with a mark (a lapse) goes
// back to the first step, due tomorrow, not to the new words.
GradeOutcome GradeWord(StudyList& list, std::size_t index, Grade grade, std::int32_t today);

// The notice after a grading, naming the word: "準備 — 알아요! 1일 뒤 복습",
// "比較 — 곧 다시 나와요". `stored` false: the mark could not be written, and
// the notice says so.
std::u16string GradeNotice(std::u16string_view headword, const GradeOutcome& outcome, bool stored);

// The mark to store for a word listed in `datedAhead` by LoadMarks: its step,
// dated the day it was loaded on.
MarkChange DatedAheadMark(const StudyList& list, std::uint32_t first);
