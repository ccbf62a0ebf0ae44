#pragma once

// Loads jap_dic_uni.txt (from the working folder, else from the program's own)
// into AppState.words and sets the word cursor on the stored index. On a file that cannot be read it reports the failure and posts
// the quit request; it always returns.
void LoadDictionary();
