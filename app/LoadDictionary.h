#pragma once

// Loads jap_dic_uni.txt into AppState.words and sets the word cursor on the
// stored index. On a file that cannot be read it reports the failure and posts
// the quit request; it always returns.
void LoadDictionary();
