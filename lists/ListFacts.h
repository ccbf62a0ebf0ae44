#pragma once
// What the word list menu shows of each list file without opening one while it is
// built: how many words the list holds, and the words themselves by key (headword TAB
// reading), from which the full list's name tells the shipped levels it holds. Each
// file's facts are kept with its size and write time, as ui/PictureCache keeps its
// pictures, and count only while the file still has both: a file that changed or is
// new is read on a thread of its own, so the next look knows it. A menu opened
// meanwhile, or while a list is held by another program, shows what is known.

#include <windows.h>

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "lists/ReadWordList.h"
#include "win32/FileStamp.h"
#include "words/WordEntry.h"

class ListFacts {
public:
    static ListFacts& Shared();
    ~ListFacts();

    // How many words the list `file` (a full path) holds, if that was read from the
    // file as it stands now. Looks at the file's size and write time, never opens it;
    // a file whose facts are not known is read on the reading thread for a later look.
    std::optional<std::size_t> Words(const std::wstring& file);
    // Whether the list `file` holds every word of the list `level` (false for an
    // empty level), from what was last read of both, so that a name does not change
    // while a list is read again; false when either was never read. A changed one is
    // asked of the reading thread as Words asks.
    bool Holds(const std::wstring& file, const std::wstring& level);

    // Reads the list `file` as ReadWordList does (lists/ReadWordList.h), and keeps its
    // facts when the file did not change while it was read: every list the program
    // loads is read through here, so that it is not read again for the menu.
    ListRead ReadList(const std::wstring& file, WordList& words, ListDamage* damage = nullptr);
    // Reads on the calling thread what is not known of `files`: for a name that is
    // kept (the list in use's), made before any window shows or when a list is chosen.
    void ReadNow(const std::vector<std::wstring>& files);
    // Asks the reading thread for what is not known of `files`, and returns at once.
    void ReadAhead(const std::vector<std::wstring>& files);

    // Waits until the reading thread has read every file asked of it so far.
    void WaitForReading();
    // How many times `file` has been read for its facts in this process.
    int Reads(const std::wstring& file);

private:
    struct Kept {
        std::wstring file;
        FileStamp stamp;
        std::size_t words = 0;
        std::vector<std::u16string> keys;  // the words' keys, sorted, each once
        int reads = 0;
    };
    Kept* Find(const std::wstring& file);
    // With the lock held: the facts of `file` if they are of the file as it stands
    // now (`now`); else null, and the file asked of the reading thread when it is there.
    // `orLast`: the facts last read of it instead of null, if any.
    const Kept* Current(const std::wstring& file, const std::optional<FileStamp>& now, bool orLast = false);
    void Store(const std::wstring& file, const FileStamp& stamp, const WordList& words);
    void Work();

    std::mutex mutex_;
    std::condition_variable idle_;
    std::vector<Kept> kept_;
    std::vector<std::wstring> wanted_;  // asked of the reading thread, not yet taken
    bool working_ = false;
    std::thread reader_;
};
