#pragma once
// Where the learner's word lists and marks are kept: under
// HKEY_CURRENT_USER\Software\Lumivo\Lists, beside the options and never
// elsewhere. One key per list holds its place and, in its MarkBuckets key, the
// marks gathered into buckets (study/MarkBuckets.h), so that a start reads at
// most 64 values however many words are known. A change of a bucket is made
// under a lock that every copy of the program takes, so that two copies marking
// different words keep both. Nothing is written for a user who never chooses a list or marks a word. Each
// call opens its key, makes its accesses and closes it.

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "study/GradingDays.h"
#include "study/RelearnRecord.h"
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

// The list's relearn queue and the reviews shown today and not answered, in one
// value beside its place that earlier builds never read. Unreadable: a value the
// program does not write, left as it is (the caller then writes none this run).
StoredState ReadRelearn(const std::wstring& list, RelearnRecord& record);
bool WriteRelearn(const std::wstring& list, const RelearnRecord& record);

// The lock around every change of stored marks, one for the session. A copy
// that was ended while holding it leaves it abandoned, which counts as taken:
// every value it wrote is whole. A change that cannot take it within
// kMarksLockWaitMs is not made.
inline constexpr wchar_t kMarksLockName[] = L"Local\\OrvelaStudyMarks";
inline constexpr DWORD kMarksLockWaitMs = 3000;

// Every bucket of the list, readable or not, as it is stored.
StoredMarks ReadStoredMarks(const std::wstring& list);
// The mark of the word `name` (MarkValueName) written into its bucket and
// flushed, so that a power cut after the call keeps it. False when it was not
// written: the bucket cannot be read (it is left as it is), the lock was not
// taken, or the registry refused.
bool WriteStoredMark(const std::wstring& list, const std::u16string& name, const StoredMark& mark);
// The mark of the word taken out of its bucket. True when the store holds no
// mark of the word now (also when it held none); false when the lock was not
// taken, the bucket cannot be read, or the registry refused.
bool DeleteStoredMark(const std::wstring& list, const std::u16string& name);
// Deletes every readable bucket of the list; buckets that cannot be read stay,
// unless `unreadableToo` (the learner asked for them to go as well).
// False when the lock was not taken or the registry refused a deletion.
bool DeleteStoredMarks(const std::wstring& list, bool unreadableToo = false);

// The list's gradings per day (study/GradingDays.h), in its key's value "Gradings": a
// few kilobytes at most, read when the list is opened. Missing leaves `days` empty.
StoredState ReadGradingDays(const std::wstring& list, std::vector<DayGradings>& days);

// The lists that have marks or gradings stored, by the names they are stored under
// (the key's slashes back as the path's backslashes), in the registry's order.
std::vector<std::wstring> ListsWithProgress();

enum class GradingWrite { Written, Unreadable, Failed };
// One grading on `today` added to the days as stored now, read again under the marks'
// lock so that the gradings another copy added meanwhile stay, and flushed. A stored
// value that cannot be read is left as it is (Unreadable) unless `replaceUnreadable`:
// the learner was told that the past gradings are lost, and they start afresh. Failed:
// the lock was not taken or the registry refused. On Written, `days` are the days stored.
GradingWrite WriteGrading(const std::wstring& list, std::int32_t today, Grade grade, bool replaceUnreadable,
                          std::vector<DayGradings>& days);

// Whether anything is stored under a list's name (its place, its marks).
bool HasStoredList(const std::wstring& list);

// The key of a list: its name with the backslashes of a path as slashes (a key
// name cannot hold a backslash, a file name cannot hold a slash).
std::wstring ListKeyPath(const std::wstring& list);
