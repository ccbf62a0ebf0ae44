/*
 * Keeps each list's word count and keys under the file's stamp and answers from them while the
 * stamp still matches. A question about a file that is new or has changed puts it in wanted_ and
 * starts a reading thread, which ends once that queue is empty. mutex_ guards kept_, wanted_ and
 * working_; stamps are taken and lists read without it, so a slow file holds up no other caller.
 */
#include "lists/ListFacts.h"

#include "study/WordLists.h"
#include "win32/WideText.h"

#include <algorithm>

ListFacts& ListFacts::Shared() {
    static ListFacts facts;
    return facts;
}

ListFacts::~ListFacts() {
    WaitForReading();
    // working_ turns false just before Work returns, so the thread may still be ending here;
    // destroying a joinable std::thread would terminate the program.
    if (reader_.joinable()) reader_.join();
}

// Call with mutex_ held, and drop the pointer before releasing it: a later push_back in Store may
// move the entries.
ListFacts::Kept* ListFacts::Find(const std::wstring& file) {
    for (Kept& kept : kept_) {
        if (SameFileName(Units(kept.file), Units(file))) return &kept;
    }
    return nullptr;
}

const ListFacts::Kept* ListFacts::Current(const std::wstring& file, const std::optional<FileStamp>& now, bool orLast) {
    const Kept* kept = Find(file);
    if (now && kept && kept->stamp == *now) return kept;
    if (!now) return nullptr;  // gone, or never there: nothing to read, nothing held
    const Kept* last = orLast ? kept : nullptr;
    const auto same = [&](const std::wstring& wanted) { return SameFileName(Units(wanted), Units(file)); };
    // A file still waiting is queued once however often it is asked for. One the thread has
    // already taken is no longer in wanted_, so a change noticed during its reading queues it
    // anew.
    if (std::none_of(wanted_.begin(), wanted_.end(), same)) wanted_.push_back(file);
    if (!working_) {
        // Joining under the lock cannot deadlock: Work sets working_ to false under this same lock
        // and takes it no more after that.
        if (reader_.joinable()) reader_.join();  // ended, or about to: it found nothing more to take
        working_ = true;
        reader_ = std::thread(&ListFacts::Work, this);
    }
    return last;
}

std::optional<std::size_t> ListFacts::Words(const std::wstring& file) {
    const std::optional<FileStamp> now = StampOf(file.c_str());
    std::lock_guard<std::mutex> lock(mutex_);
    const Kept* kept = Current(file, now);
    if (!kept) return std::nullopt;
    return kept->words;
}

bool ListFacts::Holds(const std::wstring& file, const std::wstring& level) {
    const std::optional<FileStamp> listNow = StampOf(file.c_str());
    const std::optional<FileStamp> levelNow = StampOf(level.c_str());
    std::lock_guard<std::mutex> lock(mutex_);
    const Kept* list = Current(file, listNow, true);
    // Both are looked up before either is tested, so one call queues both files when neither is
    // known.
    const Kept* part = Current(level, levelNow, true);
    return list && part && HoldsLevel(list->keys, part->keys);
}

void ListFacts::Store(const std::wstring& file, const FileStamp& stamp, const WordList& words) {
    // The keys are built before the lock is taken, as that work grows with the list.
    std::vector<std::u16string> keys = WordKeys(words);
    std::lock_guard<std::mutex> lock(mutex_);
    Kept* kept = Find(file);
    if (!kept) {
        kept_.push_back({file, {}, 0, {}, 0});
        kept = &kept_.back();
    }
    kept->stamp = stamp;
    kept->words = words.size();
    kept->keys = std::move(keys);
    ++kept->reads;
}

ListRead ListFacts::ReadList(const std::wstring& file, WordList& words, ListDamage* damage) {
    const std::optional<FileStamp> before = StampOf(file.c_str());
    const ListRead result = ReadWordList(file.c_str(), words, damage);
    // Changed while it was read: what was read may be of neither version, so it is
    // not kept, and the next look reads the file again.
    if (result == ListRead::Read && before && StampOf(file.c_str()) == before) Store(file, *before, words);
    return result;
}

void ListFacts::ReadNow(const std::vector<std::wstring>& files) {
    for (const std::wstring& file : files) {
        const std::optional<FileStamp> now = StampOf(file.c_str());
        if (!now) continue;
        {
            // The lock ends with this block: ReadList takes it again in Store, and a std::mutex
            // cannot be locked twice by one thread.
            std::lock_guard<std::mutex> lock(mutex_);
            const Kept* kept = Find(file);
            if (kept && kept->stamp == *now) continue;
        }
        WordList words;
        ReadList(file, words);
    }
}

void ListFacts::ReadAhead(const std::vector<std::wstring>& files) {
    for (const std::wstring& file : files) {
        const std::optional<FileStamp> now = StampOf(file.c_str());
        std::lock_guard<std::mutex> lock(mutex_);
        // The answer is dropped; what counts is that Current queues a file whose facts are not up
        // to date.
        Current(file, now);
    }
}

void ListFacts::Work() {
    for (;;) {
        std::wstring file;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (wanted_.empty()) {
                // Cleared under the same lock that found the queue empty. Current therefore either
                // sees true, and this loop still meets its file, or sees false and starts a new
                // thread; no file is left waiting.
                working_ = false;
                idle_.notify_all();
                return;
            }
            file = std::move(wanted_.front());
            wanted_.erase(wanted_.begin());
        }
        WordList words;
        ReadList(file, words);
    }
}

void ListFacts::WaitForReading() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty wanted_ would not be enough to wait for, as the last file taken may still be being
    // read. With no thread at work this returns at once.
    idle_.wait(lock, [this] { return !working_; });
}

int ListFacts::Reads(const std::wstring& file) {
    std::lock_guard<std::mutex> lock(mutex_);
    const Kept* kept = Find(file);
    return kept ? kept->reads : 0;
}
