/*
 * Holds the process-wide state and steps its word cursor to the next entry.
 */
#include "state/AppState.h"

ApplicationState AppState{};

WordEntry NextWord() {
    return NextWord(AppState.cursor, AppState.wordIndex);
}
