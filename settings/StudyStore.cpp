/*
 * Keeps what a learner has done with word lists in the registry under HKEY_CURRENT_USER: the
 * chosen and recent lists on one key, and on a key per list its place, relearn record, gradings
 * and buckets of marks. Reads open a key, fetch raw bytes and then decode them, and StoredState
 * keeps "nothing stored" apart from "stored but not readable", so that callers do not overwrite
 * what they could not read. Marks and gradings are changed by reading, altering and writing back a
 * whole value, so those functions hold MarksLock throughout. The chosen list, recent lists, place
 * and relearn record are replaced outright, without the lock.
 */
#include "settings/StudyStore.h"

#include "settings/RegistryKey.h"
#include "win32/WideText.h"

#include <cstring>

namespace {

constexpr wchar_t kListsKey[] = LISTS_KEY;
// These two values sit on the lists key itself, beside the subkeys of the single lists.
constexpr wchar_t kChosenValue[] = L"Current";
constexpr wchar_t kRecentValue[] = L"Recent";
// These three values sit on the key of one list, the path ListKeyPath gives.
constexpr wchar_t kPlaceValue[] = L"Place";
constexpr wchar_t kGradingsValue[] = L"Gradings";
constexpr wchar_t kRelearnValue[] = L"Relearn";
// Begins with a backslash because it is appended directly to a list's key path, which does not end
// in one.
constexpr wchar_t kBucketsSubkey[] = L"\\MarkBuckets";


// What opening a key found: the key, no such key, or a key that is there (or may
// be) but was refused. A refused key is never taken for a missing one: a deletion
// under it was not made, and what it holds is not known to be nothing.
enum class KeyOpen { Opened, Missing, Refused };

// With `create`, a missing key is made, so a failure of whatever kind is Refused; Missing can come
// back only from a plain open. `key` must be a fresh RegistryKey: put() hands out its handle
// without closing one already held.
KeyOpen Open(const std::wstring& path, REGSAM access, RegistryKey& key, bool create) {
    const LSTATUS status =
        create ? RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access,
                                 nullptr, key.put(), nullptr)
               : RegOpenKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, access, key.put());
    if (status == ERROR_SUCCESS) return KeyOpen::Opened;
    return status == ERROR_FILE_NOT_FOUND && !create ? KeyOpen::Missing : KeyOpen::Refused;
}

// A value's type and bytes, or Missing. Most values fit the first buffer, so
// most reads are one call.
StoredState ReadValue(HKEY key, const wchar_t* name, DWORD& type, std::vector<BYTE>& data) {
    data.resize(4096);
    // On ERROR_MORE_DATA the registry puts the needed size in `size`. A value of 5000 bytes fails
    // on the 4096-byte buffer, which then grows to 5064; the second call succeeds and the data is
    // cut back to 5000. Four attempts bound the loop should the value keep growing between calls.
    for (int attempt = 0; attempt < 4; ++attempt) {
        DWORD size = static_cast<DWORD>(data.size());
        const LSTATUS status = RegQueryValueExW(key, name, nullptr, &type, data.data(), &size);
        if (status == ERROR_FILE_NOT_FOUND) return StoredState::Missing;
        if (status == ERROR_SUCCESS) {
            data.resize(size);
            return StoredState::Read;
        }
        if (status != ERROR_MORE_DATA) return StoredState::Unreadable;
        data.resize(size + 64);  // and again, should another copy grow it meanwhile
    }
    return StoredState::Unreadable;
}

// Opens without creating, so reading about a list leaves no key behind for it. A missing key and a
// missing value both give Missing.
StoredState ReadRaw(const std::wstring& path, const wchar_t* name, DWORD& type, std::vector<BYTE>& data) {
    RegistryKey key;
    switch (Open(path, KEY_QUERY_VALUE, key, false)) {
    case KeyOpen::Missing: return StoredState::Missing;
    case KeyOpen::Refused: return StoredState::Unreadable;
    case KeyOpen::Opened: break;
    }
    return ReadValue(key.get(), name, type, data);
}

// Creates the key when it is not there yet. The result tells whether the value was set; the
// outcome of the flush does not change it.
bool WriteRaw(const std::wstring& path, const wchar_t* name, DWORD type, const void* data, DWORD size) {
    RegistryKey key;
    if (Open(path, KEY_SET_VALUE, key, true) != KeyOpen::Opened) return false;
    if (RegSetValueExW(key.get(), name, 0, type, static_cast<const BYTE*>(data), size) != ERROR_SUCCESS) return false;
    // The learner's choice of list and its place outlive a power cut, not only a kill.
    RegFlushKey(key.get());
    return true;
}

// Text stored as REG_SZ or REG_MULTI_SZ: whole UTF-16 units, ending in the NULs
// the type requires. Anything else is unreadable.
bool TextUnits(DWORD type, DWORD wanted, const std::vector<BYTE>& data, std::wstring& units) {
    // Takes one NUL off the end: a REG_SZ of "ab" and its NUL, 6 bytes, gives "ab". Of a
    // REG_MULTI_SZ the NUL that closes its last string stays, which ReadRecentLists relies on.
    // Further NULs inside are left for the caller to judge.
    if (type != wanted || data.size() % sizeof(wchar_t) != 0 || data.empty()) return false;
    units.assign(reinterpret_cast<const wchar_t*>(data.data()), data.size() / sizeof(wchar_t));
    if (units.back() != L'\0') return false;
    units.pop_back();
    return true;
}

// Every value of a key with its name, type and bytes: the key's sizes first, then
// one call per value. False when the registry refused a call on the way: `values`
// then holds what was read before, which is not all there is.
bool ReadValues(HKEY key, std::vector<StoredValue>& values) {
    values.clear();
    DWORD count = 0, longestName = 0, longestData = 0;
    if (RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &count, &longestName,
                         &longestData, nullptr, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    values.reserve(count);
    // The longest name is reported without its terminating NUL, but RegEnumValueW needs room for
    // it, hence the one unit more.
    std::vector<wchar_t> name(longestName + 1);
    std::vector<BYTE> data(longestData + 1);
    for (DWORD index = 0;; ++index) {
        // Both sizes go in as room and come out as lengths, so they are set anew for each call.
        DWORD nameLength = static_cast<DWORD>(name.size());
        DWORD dataSize = static_cast<DWORD>(data.size());
        DWORD type = 0;
        const LSTATUS status = RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type, data.data(), &dataSize);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status == ERROR_MORE_DATA) {
            // Grown by another copy since the sizes were taken: read this index again.
            name.resize(name.size() * 2 + 64);
            // The status does not tell which buffer was too small, so both grow.
            data.resize(data.size() * 2 + 64);
            // Cancels the loop's increment. At index 0 it wraps to the largest DWORD and the
            // increment brings it back to 0, which unsigned arithmetic defines.
            --index;
            continue;
        }
        if (status != ERROR_SUCCESS) return false;
        values.push_back({UnitString({name.data(), nameLength}), type,
                          std::vector<std::uint8_t>(data.begin(), data.begin() + dataSize)});
    }
    return true;
}

// The lock of every change of stored marks, held while it lives.
class MarksLock {
public:
    // A named mutex is shared between processes, so it also keeps out other running copies of the
    // program. The wait is bounded: after kMarksLockWaitMs the object exists without the lock, and
    // callers must ask held() before they touch anything.
    MarksLock() : mutex_(CreateMutexW(nullptr, FALSE, kMarksLockName)) {
        if (mutex_ == nullptr) return;
        const DWORD waited = WaitForSingleObject(mutex_, kMarksLockWaitMs);
        // WAIT_ABANDONED means the previous owner ended without releasing the mutex; ownership has
        // passed to this thread all the same, so it must be released as usual.
        held_ = waited == WAIT_OBJECT_0 || waited == WAIT_ABANDONED;
    }
    ~MarksLock() {
        // Only an owner may release a mutex; after a wait that timed out there is just the handle
        // to close.
        if (held_) ReleaseMutex(mutex_);
        if (mutex_ != nullptr) CloseHandle(mutex_);
    }
    MarksLock(const MarksLock&) = delete;
    MarksLock& operator=(const MarksLock&) = delete;

    bool held() const { return held_; }

private:
    HANDLE mutex_;
    bool held_ = false;
};

// Both parts are views into the name given to WordOf, so that string must outlive the Word.
struct Word {
    std::u16string_view hanja, yomigana;
};

// The word a mark's name (MarkValueName) stands for, if it is one.
std::optional<Word> WordOf(std::u16string_view name) {
    if (!IsMarkValueName(name)) return std::nullopt;
    // The first tab divides the name: what stands before it is the hanja, all that follows is the
    // yomigana.
    const std::size_t tab = name.find(u'\t');
    return Word{name.substr(0, tab), name.substr(tab + 1)};
}

std::wstring BucketName(std::uint32_t bucket) { return Wide(MarkBucketName(bucket)); }

// A bucket's records as stored now (none when it is missing); false when it
// cannot be read, so that it is never written.
bool ReadBucket(HKEY key, std::uint32_t bucket, std::vector<BucketMark>& marks) {
    DWORD type = 0;
    std::vector<BYTE> data;
    const StoredState state = ReadValue(key, BucketName(bucket).c_str(), type, data);
    // Cleared before the state is looked at, so a missing bucket gives an empty list and a failed
    // read leaves no records of an earlier call.
    marks.clear();
    if (state == StoredState::Missing) return true;
    if (state != StoredState::Read) return false;
    auto held = DecodeMarkBucket(bucket, type, data.data(), data.size());
    if (!held) return false;
    marks = std::move(*held);
    return true;
}

// Writes a bucket's records, or deletes the bucket when none is left. Not flushed.
bool WriteBucket(HKEY key, std::uint32_t bucket, const std::vector<BucketMark>& marks) {
    const std::wstring name = BucketName(bucket);
    // A bucket that is already missing counts as deleted, since the wanted state is reached.
    if (marks.empty()) {
        const LSTATUS status = RegDeleteValueW(key, name.c_str());
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    // Refused before anything is written, so the bucket keeps the records it had.
    if (marks.size() > kMostBucketMarks) return false;
    const std::vector<std::uint8_t> bytes = EncodeMarkBucket(marks);
    // Stops the build if the type the bucket code names ever differs from the one written here.
    static_assert(kMarkValueType == REG_BINARY);
    return RegSetValueExW(key, name.c_str(), 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size())) ==
           ERROR_SUCCESS;
}

}  // namespace

// A backslash would split the name into nested keys, so each becomes a slash: the list
// C:\words\a.txt gets one key named C:/words/a.txt. ListsWithProgress turns the slashes back.
// Nothing is put between kListsKey and the name, so LISTS_KEY has to end in the separator itself.
std::wstring ListKeyPath(const std::wstring& list) {
    std::wstring path = kListsKey;
    for (const wchar_t unit : list) path.push_back(unit == L'\\' ? L'/' : unit);
    return path;
}

// Asks for the key, not for its contents: a list whose marks were all deleted still counts while
// its key exists.
bool HasStoredList(const std::wstring& list) {
    RegistryKey key;
    // A key that is there but refused holds something all the same.
    return Open(ListKeyPath(list), KEY_QUERY_VALUE, key, false) != KeyOpen::Missing;
}

// `list` is changed only when the result is Read. An empty text or one with a NUL inside names no
// list and is Unreadable.
StoredState ReadChosenList(std::wstring& list) {
    DWORD type = 0;
    std::vector<BYTE> data;
    const StoredState state = ReadRaw(kListsKey, kChosenValue, type, data);
    if (state != StoredState::Read) return state;
    std::wstring units;
    if (!TextUnits(type, REG_SZ, data, units) || units.empty() || units.find(L'\0') != std::wstring::npos) {
        return StoredState::Unreadable;
    }
    list = units;
    return StoredState::Read;
}

bool WriteChosenList(const std::wstring& list) {
    // The size is in bytes and includes the NUL that TextUnits demands on reading: three units are
    // stored as 8 bytes.
    return WriteRaw(kListsKey, kChosenValue, REG_SZ, list.c_str(),
                    static_cast<DWORD>((list.size() + 1) * sizeof(wchar_t)));
}

StoredState ReadRecentLists(std::vector<std::wstring>& lists) {
    DWORD type = 0;
    std::vector<BYTE> data;
    const StoredState state = ReadRaw(kListsKey, kRecentValue, type, data);
    if (state != StoredState::Read) return state;
    std::wstring units;
    if (!TextUnits(type, REG_MULTI_SZ, data, units)) return StoredState::Unreadable;
    // Strings each ending in a NUL, the last NUL of the value already taken off.
    lists.clear();
    std::size_t start = 0;
    // For "a" and "b" the units are now a, NUL, b, NUL, giving two strings. A string without its
    // NUL means a value not properly ended. Empty strings are passed over, and a value of a lone
    // NUL gives no lists.
    while (start < units.size()) {
        const std::size_t end = units.find(L'\0', start);
        if (end == std::wstring::npos) return StoredState::Unreadable;
        if (end > start) lists.push_back(units.substr(start, end - start));
        start = end + 1;
    }
    return StoredState::Read;
}

bool WriteRecentLists(const std::vector<std::wstring>& lists) {
    std::wstring units;
    for (const std::wstring& list : lists) {
        units += list;
        units.push_back(L'\0');
    }
    // The closing NUL of a REG_MULTI_SZ: "a" and "b" become a, NUL, b, NUL, NUL, which is 5 units
    // or 10 bytes. No lists at all is stored as this NUL alone.
    units.push_back(L'\0');
    return WriteRaw(kListsKey, kRecentValue, REG_MULTI_SZ, units.data(),
                    static_cast<DWORD>(units.size() * sizeof(wchar_t)));
}

StoredState ReadListPlace(const std::wstring& list, std::int32_t& place) {
    DWORD type = 0;
    std::vector<BYTE> data;
    const StoredState state = ReadRaw(ListKeyPath(list), kPlaceValue, type, data);
    if (state != StoredState::Read) return state;
    if (type != REG_DWORD || data.size() != 4) return StoredState::Unreadable;
    // Copies the bits unchanged, the reverse of the cast in WriteListPlace: -1 is stored as
    // 0xFFFFFFFF and comes back as -1.
    std::memcpy(&place, data.data(), 4);
    return StoredState::Read;
}

bool WriteListPlace(const std::wstring& list, std::int32_t place) {
    const DWORD value = static_cast<DWORD>(place);
    return WriteRaw(ListKeyPath(list), kPlaceValue, REG_DWORD, &value, sizeof value);
}

StoredState ReadRelearn(const std::wstring& list, RelearnRecord& record) {
    DWORD type = 0;
    std::vector<BYTE> data;
    const StoredState state = ReadRaw(ListKeyPath(list), kRelearnValue, type, data);
    if (state != StoredState::Read) return state;
    // Decoded into a local first, so `record` keeps its contents unless the whole value is good.
    std::optional<RelearnRecord> read = DecodeRelearnRecord(type, data.data(), data.size());
    if (!read) return StoredState::Unreadable;
    record = std::move(*read);
    return StoredState::Read;
}

bool WriteRelearn(const std::wstring& list, const RelearnRecord& record) {
    const std::vector<std::uint8_t> bytes = EncodeRelearnRecord(record);
    return WriteRaw(ListKeyPath(list), kRelearnValue, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
}

// Returns the values undecoded. No bucket key means no marks and is a complete answer; a refused
// key or a listing broken off sets `incomplete`, with whatever was read until then kept in
// `buckets`.
StoredMarks ReadStoredMarks(const std::wstring& list) {
    StoredMarks stored;
    RegistryKey buckets;
    switch (Open(ListKeyPath(list) + kBucketsSubkey, KEY_QUERY_VALUE, buckets, false)) {
    case KeyOpen::Opened:
        if (!ReadValues(buckets.get(), stored.buckets)) stored.incomplete = true;
        break;
    case KeyOpen::Refused:
        stored.incomplete = true;
        break;
    case KeyOpen::Missing:
        break;
    }
    return stored;
}

bool WriteStoredMark(const std::wstring& list, const std::u16string& name, const StoredMark& mark) {
    const std::optional<Word> word = WordOf(name);
    if (!word) return false;
    // Taken before the bucket is read and held until after the flush. A bucket holds the marks of
    // several words, so two copies that read it at the same time would each write back a version
    // without the other's mark. Being declared before the key, it is released after the key is
    // closed.
    const MarksLock lock;
    if (!lock.held()) return false;
    RegistryKey key;
    if (Open(ListKeyPath(list) + kBucketsSubkey, KEY_QUERY_VALUE | KEY_SET_VALUE, key, true) != KeyOpen::Opened) {
        return false;
    }
    const std::uint32_t bucket = MarkBucketOf(word->hanja, word->yomigana);
    std::vector<BucketMark> marks;
    // An unreadable bucket is left as it is: writing it with this one mark would destroy the other
    // records in it.
    if (!ReadBucket(key.get(), bucket, marks)) return false;
    // Nothing to write then, which counts as success.
    if (!PutBucketMark(marks, word->hanja, word->yomigana, mark)) return true;
    if (!WriteBucket(key.get(), bucket, marks)) return false;
    // A mark the learner just made must outlive a power cut, not only a kill.
    RegFlushKey(key.get());
    return true;
}

bool DeleteStoredMark(const std::wstring& list, const std::u16string& name) {
    const std::optional<Word> word = WordOf(name);
    if (!word) return false;
    const MarksLock lock;
    if (!lock.held()) return false;
    RegistryKey buckets;
    // Opened without creating: where there is no bucket key there is no mark, and the deletion has
    // succeeded already.
    const KeyOpen bucketsOpen = Open(ListKeyPath(list) + kBucketsSubkey, KEY_QUERY_VALUE | KEY_SET_VALUE, buckets, false);
    bool gone = bucketsOpen != KeyOpen::Refused;
    if (bucketsOpen == KeyOpen::Opened) {
        const std::uint32_t bucket = MarkBucketOf(word->hanja, word->yomigana);
        std::vector<BucketMark> marks;
        // The mark may be in a bucket that cannot be read, so it cannot be reported gone. A
        // readable bucket without the word leaves `gone` true and is not written.
        if (!ReadBucket(buckets.get(), bucket, marks)) {
            gone = false;
        } else if (RemoveBucketMark(marks, word->hanja, word->yomigana)) {
            gone = WriteBucket(buckets.get(), bucket, marks);
            RegFlushKey(buckets.get());
        }
    }
    return gone;
}

// Deletes the list's buckets but not its key, place, relearn record or gradings. Values that do
// not decode as buckets stay unless `unreadableToo` is set, and leaving them does not make the
// result false.
bool DeleteStoredMarks(const std::wstring& list, bool unreadableToo) {
    const MarksLock lock;
    if (!lock.held()) return false;
    RegistryKey buckets;
    switch (Open(ListKeyPath(list) + kBucketsSubkey, KEY_QUERY_VALUE | KEY_SET_VALUE, buckets, false)) {
    case KeyOpen::Missing: return true;
    case KeyOpen::Refused: return false;  // what it holds was not deleted
    case KeyOpen::Opened: break;
    }
    // A listing broken off leaves buckets that were not deleted.
    std::vector<StoredValue> values;
    // All values are listed before the first is deleted, because deleting during an enumeration
    // shifts the indexes of those that follow.
    bool deleted = ReadValues(buckets.get(), values);
    for (const StoredValue& value : values) {
        const std::optional<std::uint32_t> bucket = MarkBucketNumber(value.name);
        // The name must give a bucket number before the bytes are decoded, since decoding needs
        // that number.
        const bool readable = bucket && DecodeMarkBucket(*bucket, value.type, value.bytes.data(), value.bytes.size());
        if (!readable && !unreadableToo) continue;
        const LSTATUS status = RegDeleteValueW(buckets.get(), Wide(value.name).c_str());
        // One failure makes the result false for good, yet the loop goes on to delete what it can.
        deleted &= status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    RegFlushKey(buckets.get());
    return deleted;
}

namespace {

// Shared by ReadGradingDays and WriteGrading so that both judge a stored value alike. `days` ends
// up empty for each state but Read.
StoredState DecodeStoredDays(StoredState state, DWORD type, const std::vector<BYTE>& data,
                             std::vector<DayGradings>& days) {
    days.clear();
    if (state != StoredState::Read) return state;
    auto decoded = DecodeGradingDays(type, data.data(), data.size());
    if (!decoded) return StoredState::Unreadable;
    days = std::move(*decoded);
    return StoredState::Read;
}

}  // namespace

StoredState ReadGradingDays(const std::wstring& list, std::vector<DayGradings>& days) {
    DWORD type = 0;
    std::vector<BYTE> data;
    const StoredState state = ReadRaw(ListKeyPath(list), kGradingsValue, type, data);
    return DecodeStoredDays(state, type, data, days);
}

// Adds one grading to the days stored now, not to the caller's copy, so gradings another copy of
// the program has written since are kept. `days` is replaced only when the result is Written.
GradingWrite WriteGrading(const std::wstring& list, std::int32_t today, Grade grade, bool replaceUnreadable,
                          std::vector<DayGradings>& days) {
    const MarksLock lock;
    if (!lock.held()) return GradingWrite::Failed;
    RegistryKey key;
    if (Open(ListKeyPath(list), KEY_QUERY_VALUE | KEY_SET_VALUE, key, true) != KeyOpen::Opened) return GradingWrite::Failed;
    DWORD type = 0;
    std::vector<BYTE> data;
    std::vector<DayGradings> stored;
    const StoredState read = ReadValue(key.get(), kGradingsValue, type, data);
    const StoredState state = DecodeStoredDays(read, type, data, stored);
    // With `replaceUnreadable` the write goes on from empty days, so the old value is replaced by
    // a record of this grading alone. A missing value also starts empty but needs no such leave.
    if (state == StoredState::Unreadable && !replaceUnreadable) return GradingWrite::Unreadable;
    AddGrading(stored, today, grade);
    const std::vector<std::uint8_t> bytes = EncodeGradingDays(stored);
    static_assert(kGradingDaysType == REG_BINARY);
    if (RegSetValueExW(key.get(), kGradingsValue, 0, REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size())) !=
        ERROR_SUCCESS) {
        return GradingWrite::Failed;
    }
    RegFlushKey(key.get());
    days = std::move(stored);
    return GradingWrite::Written;
}

// A list is included when its bucket key holds at least one value or its gradings value can be
// fetched; neither is decoded here. A lists key that cannot be opened gives an empty result,
// whether missing or refused.
std::vector<std::wstring> ListsWithProgress() {
    std::vector<std::wstring> lists;
    RegistryKey root;
    if (Open(kListsKey, KEY_ENUMERATE_SUB_KEYS, root, false) != KeyOpen::Opened) return lists;
    for (DWORD index = 0;; ++index) {
        wchar_t name[256];  // a key name holds at most 255 units
        // Goes in as the room in `name` and comes out as the name's length without the NUL, so it
        // is set again on each pass.
        DWORD length = 256;
        const LSTATUS status = RegEnumKeyExW(root.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
        if (status == ERROR_NO_MORE_ITEMS) break;
        if (status != ERROR_SUCCESS) continue;
        std::wstring list(name, length);
        // Built while `list` still has the slashes of its key name, before they are turned back
        // below.
        const std::wstring path = std::wstring(kListsKey) + list;
        RegistryKey buckets;
        DWORD values = 0;
        const bool marked = Open(path + kBucketsSubkey, KEY_QUERY_VALUE, buckets, false) == KeyOpen::Opened &&
                            RegQueryInfoKeyW(buckets.get(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                             &values, nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
                            values > 0;
        DWORD type = 0;
        std::vector<BYTE> data;
        // The gradings are looked up only for a list without marks.
        if (!marked && ReadRaw(path, kGradingsValue, type, data) != StoredState::Read) continue;
        for (wchar_t& unit : list) {
            if (unit == L'/') unit = L'\\';
        }
        lists.push_back(std::move(list));
    }
    return lists;
}
