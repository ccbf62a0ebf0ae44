#pragma once
// The learner's commands: the word list submenu, "known" marks and their undoing,
// and what they store. The bubble shows their effect (windows/TalkWindow.h), the
// tray icon's tip the progress.

#include <windows.h>

#include <cstddef>
#include <string>

#include "study/Grading.h"
#include "words/WordEntry.h"

// Sets up the marks of the list in use over AppState.words, from the store.
// Tells the user once when some stored values could not be read.
void StartStudy(HWND owner);

// Stores what the list in use keeps between runs: its place (DicCount for
// jap_dic_uni.txt, the list's own value for the others) and its relearn queue.
void StoreListPlace();

// Stores the relearn queue of the list in use, when it differs from what is stored.
void StoreRelearn();

// Adds the word list submenu and the grading items after "대기시간 조절":
// 알아요 and 모르겠어요, and 다시 외울래요 for a word with a mark; and 떠올리기
// under the levels.
void AddStudyItems(HMENU popup);

// The learner's commands from either menu; false for any other command.
bool HandleStudyCommand(HWND owner, WPARAM commandId);

// Grades the word on display (the menus, the keys that work from anywhere) and
// shows on it what follows; the next word comes with its whole interval after.
void GradeShownWord(Grade grade);

// The word on display graded 알아요 (a double click on the bubble).
void MarkShownWord();

// A grading of the word on display that changed something, counted for today among
// the list's gradings per day (the charts of 학습 현황) and stored.
void RecordGrading(Grade grade);

// What the list in use is called, e.g. "N5" or "전체 (N5~N3)".
std::wstring CurrentListName();

// Once the first word is drawn: the lists the word list menu shows are read on a
// thread of their own, so that the first menu shows their counts without reading.
void ReadListsAhead();

// Whether the learner has used the study commands: a list chosen, or a mark made.
bool StudyInUse();

// The tray icon's tip (the character window's icon): once the learner uses the word
// lists or marks, the list and how many of its words are known; until then it keeps
// the program's name it was added with.
void UpdateTrayTip();
// After the bubble moved on by itself: the tip again when the reviews due today changed
// (a review shown and not graded waits for tomorrow; the learning day turned).
void FollowWordChange();
