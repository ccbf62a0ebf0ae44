#pragma once
// The learner's side of the run: which word list is in use, what is known in
// it, the words shown before, and what the bubble shows now. Beside AppState,
// whose words and cursor it works on; one thread uses it, so nothing is locked.

#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "state/WordListRef.h"
#include "study/GradingDays.h"
#include "study/ShownHistory.h"
#include "study/StudyList.h"
#include "words/WordEntry.h"

struct StudyRecord {
    // The list in use as it is opened: a file name of the folder the lists are read
    // from (the shipped and the user's own lists), or a full path: of one opened from
    // elsewhere, or of one beside the program chosen while started from another folder.
    // Resolved once, when it was chosen or read at start.
    WordListRef list;
    std::wstring listName;         // what the menu and the tray tip call it
    bool chosen;                   // the learner chose a list this run or before
    StudyList marks;               // what the learner knows of AppState.words
    ShownHistory history;
    ShownWord shown;               // what the bubble shows
    std::vector<WordListRef> recent;  // lists opened from elsewhere, most recent first, resolved when read or changed
    std::vector<WordListRef> menuLists;  // the folder's lists the menu showed last, so its command ids name them
    std::vector<DayGradings> gradings;  // the list's gradings per day, oldest first
    // The stored gradings could not be read when the list was opened: the learner was
    // told that the past starts afresh, and the next grading writes over them.
    bool gradingsRestarted;
    std::int32_t dueToldDay;       // the day the bubble last told of the reviews due (0: not yet)
    bool relearnUnreadable;        // and its stored relearn queue
    std::vector<std::uint8_t> relearnStored;  // the relearn queue as last read or written
};

extern StudyRecord Study;

// Today's learning day, from 04:00 local time to 04:00 (study/StudyDay.h).
std::int32_t Today();

// Whether the list in use is jap_dic_uni.txt of the working folder, whose place
// is DicCount.
bool UsingFullList();

