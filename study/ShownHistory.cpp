/*
 * Keeps a bounded deque of shown words and an offset back from its newest end; stepping moves only
 * the offset, so going back and forward loses no word.
 */
#include "study/ShownHistory.h"

void RememberShown(ShownHistory& history, const ShownWord& word) {
    history.shown.push_back(word);
    if (history.shown.size() > ShownHistory::kCapacity) history.shown.pop_front();
    history.back = 0;
}

std::optional<ShownWord> StepBack(ShownHistory& history) {
    // Adding one before comparing also covers an empty history, where size() - 1 would wrap.
    if (history.back + 1 >= history.shown.size()) return std::nullopt;
    ++history.back;
    return history.shown[history.shown.size() - 1 - history.back];
}

std::optional<ShownWord> StepForward(ShownHistory& history) {
    if (history.back == 0) return std::nullopt;
    --history.back;
    return history.shown[history.shown.size() - 1 - history.back];
}

void ForgetShown(ShownHistory& history) {
    history.shown.clear();
    history.back = 0;
}
