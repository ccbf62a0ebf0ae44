#pragma once
// Which word lists there are and what each is called: the lists' folder, the file a
// list's name opens, and the names the menu and the tray tip give them. Nothing here
// opens a list file: what a name needs of a list's words comes from lists/ListFacts.h.

#include <string>
#include <vector>

#include "state/WordListRef.h"

// `name` with the file it opens at this start.
WordListRef ResolveList(const std::wstring& name);
std::vector<WordListRef> ResolveLists(const std::vector<std::wstring>& names);
std::vector<std::wstring> ListNames(const std::vector<WordListRef>& lists);
bool SameList(const WordListRef& a, const WordListRef& b);

// The folder the program reads its word lists from, found as jap_dic_uni.txt is
// found at start (FindProgramFile): empty for the working folder, else the
// program's own folder, ending in a backslash. Started from a shortcut whose
// start folder is elsewhere, or from a command prompt, the lists are beside the
// program, not in the working folder.
std::wstring ListFolder();

// The file a list's name opens at this start, as a full path.
std::wstring OpenedPath(const std::wstring& list);

// The word lists of ListFolder(), in the menu's order, by the names they are
// opened under: a bare name in the working folder; in the program's folder seen
// from elsewhere, the full path, so that a list of the same name in the working
// folder is never taken for it. jap_dic_uni.txt keeps its bare name: that name is
// what start-up reads, wherever it finds it, and DicCount is its place.
std::vector<WordListRef> FolderLists();

// The files of the shipped levels in the lists' folder, in kShippedLevels' order:
// what the full list's name is made of.
std::vector<std::wstring> LevelFiles();

// jap_dic_uni.txt, by whichever name.
bool IsFullList(const std::wstring& list);
// A bare name: a list of the lists' folder.
bool IsFolderList(const std::wstring& list);

// What a list is called, e.g. "N5" or "전체 (N5~N3)": the full list by the shipped
// levels it holds as far as they are known now (lists/ListFacts.h).
std::wstring ListNameOf(const WordListRef& list);
