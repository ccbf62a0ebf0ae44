/*
 * Turns an answer into changes to the mark and the relearn queue, then into the words of the
 * notice. GradeWord changes the list in memory and returns what to store; GradeNotice is told
 * afterwards whether the storing worked.
 */
#include "study/Grading.h"

#include "study/MarkRecord.h"
#include "words/Utf16.h"

namespace {

MarkChange SetFirstStep(StudyList& list, std::size_t index, std::int32_t today) {
    const std::uint32_t first = list.firstOf[index];
    const StoredMark mark{1, today};
    // A word at step 1 dated today is left alone. Any other marked word is forgotten first,
    // because MarkKnown would move a due one to a later step and leave a waiting one as it is.
    const bool changed = list.steps[first] != mark.step || list.markDays[first] != mark.day;
    if (changed) {
        // MarkKnown from the rotation takes it to the first step.
        if (list.steps[first] != 0) ForgetWord(list, index);
        MarkKnown(list, index, today);
    }
    return MarkChange{changed, MarkIsStored(list, index), MarkValueName((*list.words)[first]), mark};
}

}  // namespace

GradeOutcome GradeWord(StudyList& list, std::size_t index, Grade grade, std::int32_t today) {
    const std::uint32_t first = list.firstOf[index];
    if (grade == Grade::Unknown) {
        const MarkChange mark = list.steps[first] == 0
                                    ? MarkChange{false, MarkIsStored(list, index), MarkValueName((*list.words)[first]),
                                                 StoredMark{0, 0}}
                                    : SetFirstStep(list, index, today);
        JoinRelearning(list, first, 0, kRelearnGaps[0]);
        return GradeOutcome{GradeResult::Relearn, 0, mark, true};
    }
    // The test itself takes the word out of the queue. It comes before MarkKnown, which would
    // leave a word that lapsed earlier today unchanged and report AlreadyKnown.
    if (LeaveRelearning(list, first)) {
        return GradeOutcome{GradeResult::Stepped, kReviewDays[0], SetFirstStep(list, index, today), true};
    }
    const MarkChange mark = MarkKnown(list, index, today);
    if (!mark.changed) return GradeOutcome{GradeResult::AlreadyKnown, 0, mark, false};
    if (mark.mark.step == kLearnedStep) return GradeOutcome{GradeResult::Learned, 0, mark, false};
    // Steps count from 1 and the table from 0, so step 2 reads kReviewDays[1].
    return GradeOutcome{GradeResult::Stepped, kReviewDays[mark.mark.step - 1], mark, false};
}

std::u16string GradeNotice(std::u16string_view headword, const GradeOutcome& outcome, bool stored) {
    std::u16string text(headword);
    text += u" — ";
    switch (outcome.result) {
    case GradeResult::AlreadyKnown: return text + u"이미 알아요";
    case GradeResult::Relearn: return text + (stored ? u"곧 다시 나와요" : u"곧 다시 나와요! 저장은 못 했어요");
    case GradeResult::Learned: return text + (stored ? u"외웠어요! 이제 나오지 않아요" : u"외웠어요! 저장은 못 했어요");
    case GradeResult::Stepped: break;
    }
    if (!stored) return text + u"알아요! 저장은 못 했어요";
    return text + u"알아요! " + DecimalUnits(static_cast<std::uint32_t>(outcome.days)) + u"일 뒤 복습";
}

MarkChange DatedAheadMark(const StudyList& list, std::uint32_t first) {
    // changed is set though the list is not touched, so that the caller stores the mark.
    return MarkChange{true, MarkIsStored(list, first), MarkValueName((*list.words)[first]),
                      StoredMark{list.steps[first], list.markDays[first]}};
}
