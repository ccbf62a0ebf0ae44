#pragma once
// A word list as the menu, the commands and the study record know it: the name its
// place and marks are stored under (a bare name of the lists' folder, or a full path),
// and the file that name opens at this start, as a full path. Resolved once, when the
// list is found, chosen or read from the store (lists/ListFiles.h ResolveList); two
// lists are the same when either their names or their files are (SameList).

#include <string>

struct WordListRef {
    std::wstring name;
    std::wstring file;
};
