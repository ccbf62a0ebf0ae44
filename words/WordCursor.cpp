#include "words/WordCursor.h"

#include <cstddef>

void SetUpWordCursor(WordCursor& cursor, const WordList& words, std::int32_t storedIndex,
                     std::int32_t& wordIndex) {
    if (words.empty()) {
        cursor = WordCursor{nullptr, nullptr, nullptr};
        wordIndex = storedIndex;
        return;
    }
    // A list read from one file of at most 4 GiB holds far fewer than 2^31
    // entries, so the last index always fits the stored 32-bit value.
    const std::size_t lastIndex = words.size() - 1;
    std::size_t index = 0;
    if (storedIndex > 0) index = static_cast<std::size_t>(storedIndex);
    if (index > lastIndex) index = lastIndex;

    cursor.first = words.data();
    cursor.last = words.data() + lastIndex;
    cursor.position = words.data() + index;
    wordIndex = static_cast<std::int32_t>(index);
}

void SetUpWordCursorBeforeFirst(WordCursor& cursor, const WordList& words, std::int32_t& wordIndex) {
    SetUpWordCursor(cursor, words, words.empty() ? 0 : static_cast<std::int32_t>(words.size() - 1), wordIndex);
    if (words.empty()) wordIndex = 0;
}

WordEntry NextWord(WordCursor& cursor, std::int32_t& wordIndex) {
    if (cursor.position == nullptr) return WordEntry{};
    cursor.position = cursor.position == cursor.last ? cursor.first : cursor.position + 1;
    // Taken from the position rather than counted, so the stored index always
    // names the entry on display.
    wordIndex = static_cast<std::int32_t>(cursor.position - cursor.first);
    return *cursor.position;
}
