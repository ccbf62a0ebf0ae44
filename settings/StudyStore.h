#pragma once
// Where the learner's word lists and marks are kept: under
// HKEY_CURRENT_USER\Software\Lumivo\Lists, beside the options and never
// elsewhere. One key per list holds its place and, in its Marks key, one value
// per known word (study/MarkRecord.h), so that two copies of the program marking
// different words keep both. Nothing is written for a user who never chooses a
// list or marks a word. Each call opens its key, makes its accesses and closes it.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "study/StudyList.h"

#define LISTS_KEY L"Software\\Lumivo\\Lists\\"

enum class StoredState { Missing, Read, Unreadable };

// The list in use, as it is opened: a file name of the working folder or a full path.
StoredState ReadChosenList(std::wstring& list);
bool WriteChosenList(const std::wstring& list);

// The lists opened from elsewhere, most recent first.
StoredState ReadRecentLists(std::vector<std::wstring>& lists);
bool WriteRecentLists(const std::vector<std::wstring>& lists);

// The place in the list's order of the word last shown. jap_dic_uni.txt keeps
// its place in DicCount (settings/SettingsStore.h); these serve every other list.
StoredState ReadListPlace(const std::wstring& list, std::int32_t& place);
bool WriteListPlace(const std::wstring& list, std::int32_t place);

// Every value stored under the list's Marks key, readable or not.
std::vector<StoredValue> ReadStoredMarks(const std::wstring& list);
// Written and flushed, so that a power cut after the call keeps it.
bool WriteStoredMark(const std::wstring& list, const std::u16string& name, const StoredMark& mark);
bool DeleteStoredMark(const std::wstring& list, const std::u16string& name);
// Deletes every mark of the list except the values named in `keep`.
void DeleteStoredMarks(const std::wstring& list, const std::unordered_set<std::u16string>& keep);

// The key of a list: its name with the backslashes of a path as slashes (a key
// name cannot hold a backslash, a file name cannot hold a slash).
std::wstring ListKeyPath(const std::wstring& list);
