/*
 * Turns the name a list is stored under, bare or a full path, into the file it opens and into the
 * title shown for it. ListFolder decides where lists are looked for, and FolderLists and
 * LevelFiles build their paths on it. Titles depend on the name's form, except the full list's,
 * which asks ListFacts which levels it holds and so can change once more files have been read.
 */
#include "lists/ListFiles.h"

#include "lists/ListFacts.h"
#include "study/WordLists.h"
#include "ui/ProgramFiles.h"
#include "win32/WideText.h"

#include <windows.h>

namespace {

// A list of the program's own folder goes by the name its file has there, also
// when it was chosen by its full path.
bool InProgramFolder(const std::wstring& list) {
    const std::wstring folder = ProgramFolder();
    // The list must start with the folder and have no separator after it: with the folder C:\App\,
    // C:\App\a.txt passes and C:\App\sub\a.txt does not. This counts on the folder ending in a
    // separator.
    return !folder.empty() && list.size() > folder.size() &&
           SameFileName(Units(list).substr(0, folder.size()), Units(folder)) &&
           list.find_first_of(L"\\/", folder.size()) == std::wstring::npos;
}

// Which shipped levels the full list holds, as far as the facts of both are known.
std::wstring FullName(const std::wstring& fullFile) {
    const std::vector<std::wstring> levels = LevelFiles();
    bool held[kShippedLevelCount] = {};
    // Holds also answers false for files not read yet and queues them, so a level missing from the
    // name now may appear at a later look.
    for (std::size_t i = 0; i < kShippedLevelCount; ++i) held[i] = ListFacts::Shared().Holds(fullFile, levels[i]);
    return Wide(FullListName(held));
}

}  // namespace

WordListRef ResolveList(const std::wstring& name) { return {name, OpenedPath(name)}; }

std::vector<WordListRef> ResolveLists(const std::vector<std::wstring>& names) {
    std::vector<WordListRef> lists;
    for (const std::wstring& name : names) lists.push_back(ResolveList(name));
    return lists;
}

std::vector<std::wstring> ListNames(const std::vector<WordListRef>& lists) {
    std::vector<std::wstring> names;
    for (const WordListRef& list : lists) names.push_back(list.name);
    return names;
}

bool SameList(const WordListRef& a, const WordListRef& b) {
    // Either match is enough: a bare name and a full path differ as names yet can open the same
    // file.
    return SameFileName(Units(a.name), Units(b.name)) || SameFileName(Units(a.file), Units(b.file));
}

// The colon rules out drive-relative names such as D:a.txt, which have no slash.
bool IsFolderList(const std::wstring& list) { return list.find_first_of(L"\\/:") == std::wstring::npos; }

bool IsFullList(const std::wstring& list) { return SameFileName(Units(list), kFullListFile); }

std::wstring ListFolder() {
    const std::wstring found = FindProgramFile(WideText(kFullListFileName));
    const std::size_t slash = found.find_last_of(L"\\/");
    // The slash is kept, so callers can append a file name directly; an empty result leaves that
    // name bare.
    return slash == std::wstring::npos ? std::wstring() : found.substr(0, slash + 1);
}

std::wstring OpenedPath(const std::wstring& list) {
    const std::wstring found = FindProgramFile(list.c_str());
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(found.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return found;
        // On success the length leaves out the terminating null; when the buffer is too small it
        // is the size needed, null included. A path of 300 characters first gives 301 against 260,
        // the buffer grows to 301, and the second call gives 300, which fits.
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);
    }
}

std::vector<WordListRef> FolderLists() {
    const std::wstring folder = ListFolder();
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"jap_dic_*.txt").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // The pattern also meets short names and longer extensions.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsWordListFile(Units(name))) {
                names.emplace_back(Units(name));
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    // Sorted while still bare file names, before a folder is put in front of some of them.
    SortListFiles(names);
    std::vector<WordListRef> lists;
    for (const std::u16string& name : names) {
        lists.push_back(ResolveList(SameFileName(name, kFullListFile) ? Wide(name) : folder + Wide(name)));
    }
    return lists;
}

std::vector<std::wstring> LevelFiles() {
    const std::wstring folder = ListFolder();
    std::vector<std::wstring> files;
    // A level whose file is absent still takes its slot, as FullName pairs the two lists by index.
    for (const ShippedLevel& level : kShippedLevels) files.push_back(OpenedPath(folder + Wide(level.file)));
    return files;
}

std::wstring ListNameOf(const WordListRef& list) {
    // Tested first, since the full list's bare name would also pass as a folder list and lose its
    // levels.
    if (IsFullList(list.name)) return FullName(list.file);
    if (IsFolderList(list.name)) return Wide(FolderListName(Units(list.name)));
    if (InProgramFolder(list.name)) return Wide(FolderListName(OutsideListName(Units(list.name))));
    return Wide(OutsideListName(Units(list.name)));
}
