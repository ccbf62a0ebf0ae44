#pragma once
// The words shown before, for going back with the mouse wheel and forward
// again. Portable.

#include <cstddef>
#include <deque>
#include <optional>

#include "study/StudyList.h"

struct ShownHistory {
    static constexpr std::size_t kCapacity = 64;  // the oldest go first

    std::deque<ShownWord> shown;  // oldest first; the last is the newest
    std::size_t back = 0;         // how far from the newest the word on display is
};

// A word newly shown: it becomes the newest, and display returns to it.
void RememberShown(ShownHistory& history, const ShownWord& word);

// The word before the one on display, or nothing at the oldest.
std::optional<ShownWord> StepBack(ShownHistory& history);

// The word after the one on display, or nothing at the newest (the caller then
// moves on to a new word).
std::optional<ShownWord> StepForward(ShownHistory& history);

void ForgetShown(ShownHistory& history);
