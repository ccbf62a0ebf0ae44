// The stored marks under the real registry: buckets read and written whole
// under the lock, values the program cannot read left exactly as they are.
#include "settings/StudyStore.h"
#include "study/MarkBuckets.h"
#include "tests/support/WinTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using namespace testing_support;

namespace {

constexpr wchar_t kList[] = L"store test.txt";
constexpr wchar_t kBuckets[] = L"Software\\Lumivo\\Lists\\store test.txt\\MarkBuckets";
constexpr wchar_t kSingles[] = L"Software\\Lumivo\\Lists\\store test.txt\\Marks";

class StudyStore : public ::testing::Test {
protected:
    void SetUp() override { ClearSettings(); }
    void TearDown() override { ClearSettings(); }
};

std::wstring Wide(std::u16string_view units) { return std::wstring(units.begin(), units.end()); }

// A headword "<stem><n>" (reading "r") whose word falls in `bucket`.
std::u16string HeadwordIn(std::uint32_t bucket, std::u16string_view stem = u"w") {
    for (unsigned n = 0;; ++n) {
        const std::wstring number = std::to_wstring(n);
        const std::u16string hanja = std::u16string(stem) + std::u16string(number.begin(), number.end());
        if (MarkBucketOf(hanja, u"r") == bucket) return hanja;
    }
}

void StoreBucket(std::uint32_t bucket, const std::vector<BucketMark>& marks) {
    const std::vector<std::uint8_t> bytes = EncodeMarkBucket(marks);
    StoreRaw(kBuckets, Wide(MarkBucketName(bucket)).c_str(), REG_BINARY, bytes.data(), static_cast<DWORD>(bytes.size()));
}

// The lock held by another thread of this process, which lets it go or ends
// without letting it go, as a copy that is killed does.
class OtherHolder {
public:
    explicit OtherHolder(bool abandon) {
        std::thread([this, abandon] {
            HANDLE mutex = CreateMutexW(nullptr, FALSE, kMarksLockName);
            WaitForSingleObject(mutex, INFINITE);
            SetEvent(taken_);
            if (!abandon) WaitForSingleObject(release_, INFINITE);
            if (!abandon) ReleaseMutex(mutex);
            CloseHandle(mutex);
        }).swap(thread_);
        WaitForSingleObject(taken_, INFINITE);
    }
    ~OtherHolder() { Release(); }
    void Release() {
        SetEvent(release_);
        if (thread_.joinable()) thread_.join();
    }

private:
    HANDLE taken_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    HANDLE release_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    std::thread thread_;
};

TEST_F(StudyStore, MarksGoIntoTheirBucketsAndOutAgain) {
    const std::u16string a = HeadwordIn(9), b = HeadwordIn(9, u"x"), c = HeadwordIn(10);
    EXPECT_TRUE(WriteStoredMark(kList, a + u"\tr", {1, 100}));
    EXPECT_TRUE(WriteStoredMark(kList, b + u"\tr", {2, 101}));
    EXPECT_TRUE(WriteStoredMark(kList, c + u"\tr", {3, 102}));
    EXPECT_TRUE(WriteStoredMark(kList, a + u"\tr", {2, 110})) << "a word marked again";
    const auto values = StoredValues(kBuckets);
    EXPECT_EQ(values.size(), 2u);
    EXPECT_TRUE(values.count(L"9") && values.count(L"10"));
    const auto marks = StoredBucketMarks(kBuckets);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks.at(a + u"\tr").day, 110);
    EXPECT_EQ(marks.at(b + u"\tr").step, 2);
    EXPECT_FALSE(KeyExists(kSingles)) << "nothing of one word each";

    EXPECT_TRUE(DeleteStoredMark(kList, a + u"\tr"));
    EXPECT_TRUE(DeleteStoredMark(kList, a + u"\tr")) << "gone already, which is what was asked";
    EXPECT_TRUE(DeleteStoredMark(kList, c + u"\tr"));
    EXPECT_EQ(StoredBucketMarks(kBuckets).size(), 1u);
    EXPECT_FALSE(ValueExists(kBuckets, L"10")) << "an empty bucket leaves nothing";
    EXPECT_FALSE(WriteStoredMark(kList, u"no tab", {1, 1}));
}

// The registry compares names without case; the buckets compare words as they are.
TEST_F(StudyStore, WordsThatDifferOnlyInCaseAreTwoMarks) {
    EXPECT_TRUE(WriteStoredMark(kList, u"ABC\tr", {1, 100}));
    EXPECT_TRUE(WriteStoredMark(kList, u"abc\tr", {4, 200}));
    const StoredMarks stored = ReadStoredMarks(kList);
    StudyList study;
    const WordList words{{u"ABC", u"r", u"a"}, {u"abc", u"r", u"b"}, {u"Abc", u"r", u"c"}};
    SetUpStudyList(study, words);
    EXPECT_EQ(LoadMarks(study, stored), 0u);
    EXPECT_EQ(StatusOf(study, 0, 101), WordStatus::Due);
    EXPECT_EQ(StatusOf(study, 1, 101), WordStatus::Waiting);
    EXPECT_EQ(StatusOf(study, 2, 101), WordStatus::New);
    EXPECT_TRUE(DeleteStoredMark(kList, u"abc\tr"));
    EXPECT_EQ(StoredBucketMarks(kBuckets).count(u"ABC\tr"), 1u);
}

// A copy ended while it held the lock leaves it abandoned, and every value it
// wrote whole: the lock counts as taken. One that holds it past the wait makes
// the change fail, with nothing written.
TEST_F(StudyStore, TheLockIsWaitedForWithinItsBound) {
    {
        OtherHolder abandoned(true);
        abandoned.Release();
        EXPECT_TRUE(WriteStoredMark(kList, u"w\tr", {1, 100}));
    }
    OtherHolder holder(false);
    EXPECT_FALSE(WriteStoredMark(kList, u"v\tr", {1, 100}));
    EXPECT_FALSE(DeleteStoredMark(kList, u"w\tr"));
    EXPECT_FALSE(DeleteStoredMarks(kList));
    EXPECT_EQ(StoredBucketMarks(kBuckets).size(), 1u);
    EXPECT_EQ(StoredBucketMarks(kBuckets).count(u"w\tr"), 1u);
    holder.Release();
    EXPECT_TRUE(WriteStoredMark(kList, u"v\tr", {1, 100}));
}

// A bucket the program did not write is never written over or deleted: not by
// a marking, a forgetting or a clearing; the buckets beside it are.
TEST_F(StudyStore, BucketsThatCannotBeReadAreLeftAsTheyAre) {
    const std::uint32_t bucket = 20;
    const std::u16string word = HeadwordIn(bucket) + u"\tr";
    const std::vector<std::uint8_t> good = EncodeMarkBucket({{HeadwordIn(bucket), u"r", {1, 100}}});
    std::vector<std::uint8_t> cut = good, misplaced = EncodeMarkBucket({{HeadwordIn(bucket + 1), u"r", {1, 100}}});
    cut.pop_back();
    struct Case {
        const char* what;
        DWORD type;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"a number", REG_DWORD, {0xef, 0xbe, 0xad, 0xde}},
        {"text", REG_SZ, {'a', 0, 0, 0}},
        {"empty", REG_BINARY, {}},
        {"cut short", REG_BINARY, cut},
        {"garbage", REG_BINARY, {0x13, 0x37, 0x00, 0xff, 0x42}},
        {"a word of another bucket", REG_BINARY, misplaced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ClearSettings();
        StoreRaw(kBuckets, L"20", c.type, c.bytes.data(), static_cast<DWORD>(c.bytes.size()));
        StoreRaw(kBuckets, L"020", REG_BINARY, good.data(), static_cast<DWORD>(good.size()));
        StoreBucket(bucket + 1, {{HeadwordIn(bucket + 1), u"r", {1, 100}}});
        const auto before = StoredValues(kBuckets);

        const StoredMarks stored = ReadStoredMarks(kList);
        EXPECT_EQ(stored.buckets.size(), 3u);
        EXPECT_FALSE(WriteStoredMark(kList, word, {2, 200}));
        EXPECT_FALSE(DeleteStoredMark(kList, word));
        EXPECT_EQ(StoredValues(kBuckets), before);
        DeleteStoredMarks(kList);
        auto after = before;
        after.erase(Wide(MarkBucketName(bucket + 1)));
        EXPECT_EQ(StoredValues(kBuckets), after) << "the clearing took the readable bucket only";
    }
}

// The store is the buckets alone: a Marks key of one value per word, which no
// release ever wrote, is neither read nor changed.
TEST_F(StudyStore, OnlyTheBucketsAreTheStore) {
    const std::u16string word = HeadwordIn(30) + u"\tr";
    const std::uint8_t single[] = {1, 1, 0, 0, 100, 0, 0, 0};
    StoreRaw(kSingles, Wide(word).c_str(), REG_BINARY, single, sizeof single);
    const auto before = StoredValues(kSingles);
    const StoredMarks stored = ReadStoredMarks(kList);
    EXPECT_TRUE(stored.buckets.empty());
    EXPECT_FALSE(stored.incomplete);
    EXPECT_TRUE(DeleteStoredMark(kList, word));
    EXPECT_TRUE(DeleteStoredMarks(kList));
    EXPECT_EQ(StoredValues(kSingles), before);
    EXPECT_FALSE(KeyExists(kBuckets));
}



// While it lives, the registry answers the program's opening of a key whose path ends
// in `suffix` with `status`, and its listing of a key's values with `status` at
// `enumIndex`; every other call goes through.
class RegistryRefusal {
public:
    RegistryRefusal(const wchar_t* suffix, LSTATUS status, DWORD enumIndex = ~0u)
        : open_("advapi32.dll", "RegOpenKeyExW", reinterpret_cast<void*>(Open)),
          list_("advapi32.dll", "RegEnumValueW", reinterpret_cast<void*>(List)) {
        realOpen_ = reinterpret_cast<decltype(&RegOpenKeyExW)>(open_.original());
        realList_ = reinterpret_cast<decltype(&RegEnumValueW)>(list_.original());
        suffix_ = suffix ? suffix : L"";
        status_ = status;
        enumIndex_ = enumIndex;
    }

private:
    static LSTATUS WINAPI Open(HKEY key, LPCWSTR path, DWORD options, REGSAM access, PHKEY result) {
        const std::wstring name = path ? path : L"";
        if (!suffix_.empty() && name.size() >= suffix_.size() &&
            name.compare(name.size() - suffix_.size(), suffix_.size(), suffix_) == 0) {
            return status_;
        }
        return realOpen_(key, path, options, access, result);
    }
    static LSTATUS WINAPI List(HKEY key, DWORD index, LPWSTR name, LPDWORD nameLength, LPDWORD reserved,
                               LPDWORD type, LPBYTE data, LPDWORD dataSize) {
        if (index == enumIndex_) return status_;
        return realList_(key, index, name, nameLength, reserved, type, data, dataSize);
    }
    static inline decltype(&RegOpenKeyExW) realOpen_ = nullptr;
    static inline decltype(&RegEnumValueW) realList_ = nullptr;
    static inline std::wstring suffix_;
    static inline LSTATUS status_ = ERROR_SUCCESS;
    static inline DWORD enumIndex_ = ~0u;
    ImportHook open_;
    ImportHook list_;
};

// A key the registry refuses is not a missing one: a deletion under it was not made,
// and a reading of it is not whole. Only "no such key" means there is nothing.
TEST_F(StudyStore, ARefusedKeyIsNeverTakenForAMissingOne) {
    struct Case { const char* what; LSTATUS status; bool done; };
    const Case cases[] = {
        {"access denied", ERROR_ACCESS_DENIED, false},
        {"no memory", ERROR_NOT_ENOUGH_MEMORY, false},
        {"a bad key", ERROR_BADKEY, false},
        {"no such key", ERROR_FILE_NOT_FOUND, true},
    };
    const std::u16string word = HeadwordIn(3) + u"\tr";
    for (const Case& c : cases) {
        ClearSettings();
        ASSERT_TRUE(WriteStoredMark(kList, word, {1, 100}));
        bool cleared = false, forgotten = false;
        StoredMarks stored;
        {
            const RegistryRefusal refusal(L"\\MarkBuckets", c.status);
            stored = ReadStoredMarks(kList);
            forgotten = DeleteStoredMark(kList, word);
            cleared = DeleteStoredMarks(kList);
        }
        EXPECT_EQ(stored.incomplete, !c.done) << c.what;
        EXPECT_EQ(forgotten, c.done) << c.what;
        EXPECT_EQ(cleared, c.done) << c.what;
        EXPECT_EQ(StoredBucketMarks(kBuckets).count(word), 1u) << c.what << ": nothing was deleted";
    }
}

// A listing of a key's values that the registry breaks off is not the whole key: a
// clearing that deleted only what it saw says so, and a reading says it is not whole.
TEST_F(StudyStore, AListingBrokenOffIsNotTakenForTheWholeKey) {
    struct Case { const char* what; LSTATUS status; bool whole; };
    const Case cases[] = {
        {"access denied", ERROR_ACCESS_DENIED, false},
        {"no memory", ERROR_NOT_ENOUGH_MEMORY, false},
        {"a bad key", ERROR_BADKEY, false},
        {"the end", ERROR_NO_MORE_ITEMS, true},
    };
    for (const Case& c : cases) {
        ClearSettings();
        for (std::uint32_t bucket : {1u, 2u, 3u}) ASSERT_TRUE(WriteStoredMark(kList, HeadwordIn(bucket) + u"\tr", {1, 100}));
        StoredMarks stored;
        bool cleared = false;
        {
            const RegistryRefusal refusal(nullptr, c.status, 1);
            stored = ReadStoredMarks(kList);
            cleared = DeleteStoredMarks(kList);
        }
        EXPECT_EQ(stored.buckets.size(), 1u) << c.what << ": what came before the break";
        EXPECT_EQ(stored.incomplete, !c.whole) << c.what;
        EXPECT_EQ(cleared, c.whole) << c.what;
        EXPECT_EQ(StoredBucketMarks(kBuckets).size(), 2u) << c.what << ": only the value seen was deleted";
    }
}

constexpr wchar_t kListKey[] = L"Software\\Lumivo\\Lists\\store test.txt";

TEST_F(StudyStore, AGradingIsAddedToTheDaysAsStoredNowKeepingAnotherCopysGradings) {
    std::vector<DayGradings> mine, theirs;
    ASSERT_EQ(WriteGrading(kList, 20000, Grade::Known, false, mine), GradingWrite::Written);
    // Another copy, which read the days before this copy's grading, grades too.
    ASSERT_EQ(WriteGrading(kList, 20000, Grade::Unknown, false, theirs), GradingWrite::Written);
    ASSERT_EQ(WriteGrading(kList, 20001, Grade::Known, false, mine), GradingWrite::Written);
    const std::vector<DayGradings> expected = {{20000, 1, 1}, {20001, 1, 0}};
    EXPECT_EQ(mine, expected);
    std::vector<DayGradings> read;
    EXPECT_EQ(ReadGradingDays(kList, read), StoredState::Read);
    EXPECT_EQ(read, expected);
}

TEST_F(StudyStore, AnUnreadableRecordOfGradingsIsWrittenOverOnlyWhenTheLearnerWasTold) {
    const std::vector<BYTE> damaged = {1, 0, 1, 0, 7};
    StoreRaw(kListKey, L"Gradings", REG_BINARY, damaged.data(), static_cast<DWORD>(damaged.size()));
    std::vector<DayGradings> days = {{19999, 5, 5}};
    EXPECT_EQ(ReadGradingDays(kList, days), StoredState::Unreadable);
    EXPECT_TRUE(days.empty());
    EXPECT_EQ(WriteGrading(kList, 20000, Grade::Known, false, days), GradingWrite::Unreadable);
    EXPECT_EQ(StoredValues(kListKey).at(L"Gradings").bytes, damaged);
    EXPECT_EQ(WriteGrading(kList, 20000, Grade::Known, true, days), GradingWrite::Written);
    EXPECT_EQ(days, (std::vector<DayGradings>{{20000, 1, 0}}));
    EXPECT_EQ(ReadGradingDays(kList, days), StoredState::Read);
    EXPECT_EQ(ReadGradingDays(L"no such list.txt", days), StoredState::Missing);
}

// The relearn queue beside the list's place: written and read back whole; a
// value the program does not write is reported and left as it is.
TEST_F(StudyStore, RelearnRecordIsReadBackOrLeftAlone) {
    constexpr wchar_t kListKey[] = L"Software\\Lumivo\\Lists\\store test.txt";
    RelearnRecord record;
    EXPECT_EQ(ReadRelearn(kList, record), StoredState::Missing);
    record.queue = {{u"準備", u"じゅんび", 1, 12}};
    record.shownDay = 20'000;
    record.shownReviews = {{u"比較", u"ひかく"}};
    ASSERT_TRUE(WriteRelearn(kList, record));
    RelearnRecord back;
    ASSERT_EQ(ReadRelearn(kList, back), StoredState::Read);
    EXPECT_EQ(EncodeRelearnRecord(back), EncodeRelearnRecord(record));
    EXPECT_TRUE(WriteListPlace(kList, 7)) << "the place beside it";
    std::int32_t place = 0;
    EXPECT_EQ(ReadListPlace(kList, place), StoredState::Read);
    EXPECT_EQ(place, 7);

    const std::vector<std::uint8_t> foreign = {2, 0, 0, 0};
    StoreRaw(kListKey, L"Relearn", REG_BINARY, foreign.data(), static_cast<DWORD>(foreign.size()));
    EXPECT_EQ(ReadRelearn(kList, back), StoredState::Unreadable);
    const DWORD number = 1;
    StoreRaw(kListKey, L"Relearn", REG_DWORD, &number, sizeof number);
    EXPECT_EQ(ReadRelearn(kList, back), StoredState::Unreadable);
}

}  // namespace
