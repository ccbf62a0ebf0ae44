#pragma once
// Reading a word list file, for start-up and for the word list menu alike.

#include <cstddef>
#include <string>
#include <vector>

#include "words/WordEntry.h"

enum class ListRead { Read, Missing, Unreadable };

// What a list read in part left out: the lines that could not be read (counted from
// 1), and whether its encoding could not be told at all, or it was no text (then no
// word was read); and whether it was read as Shift-JIS, told apart from the system's
// code page.
struct ListDamage {
    std::vector<std::size_t> damagedLines;
    bool unknown = false;
    bool notText = false;
    bool shiftJis = false;
};

// What to say once, before any window shows, about the list `name` read as
// `damage` tells: its lines left out, a list read as Shift-JIS, or why no word
// was read. Empty when it read as it is.
std::wstring ListNotice(const ListDamage& damage, const std::wstring& name);

// Why a list read as `read` gave no word, as the first line of a message about
// `subject` ("단어장", "지난번에 쓰던 단어장"), ending in a line end; `noticed` when its
// ListNotice has told what is wrong with it already.
std::wstring NoWordReason(const std::wstring& subject, ListRead read, bool noticed);

// Reads the word list `fileName` (a bare name is found as FindProgramFile finds it,
// a path is used as it is) with one read, decodes it (any encoding Notepad saves, see
// words/DictionaryEncoding.h) and parses it, leaving out damaged lines; `damage`, when
// given, tells of them. Missing when there is no such file; Unreadable when it is there
// but cannot be opened or read, or is too large to hold in memory. A list another
// program holds without sharing is tried again for up to 2 s.
ListRead ReadWordList(const wchar_t* fileName, WordList& words, ListDamage* damage = nullptr);
