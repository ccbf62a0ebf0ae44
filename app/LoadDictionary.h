#pragma once

#include "words/WordEntry.h"

// Loads jap_dic_uni.txt (from the working folder, else from the program's own)
// into AppState.words and sets the word cursor on the stored index. On a file that cannot be read it reports the failure and posts
// the quit request; it always returns.
void LoadDictionary();

// At start, the word list the learner chose in an earlier run, in place of
// jap_dic_uni.txt: true when it was loaded into AppState.words with the word
// cursor on its stored place. False when none was chosen, jap_dic_uni.txt was,
// or the chosen one cannot be read (then the user is told, and nothing stored
// for it is touched): LoadDictionary then loads jap_dic_uni.txt as always.
bool LoadChosenList();
