// Any stored values as a word list's buckets of marks: the readers must take in
// exactly the values a plainly written model of the format calls marks, write
// each readable bucket back byte for byte, count every other value as
// unreadable and never write over a bucket that cannot be read; and the study
// list built from them must stay consistent while words are shown, marked and
// forgotten, the buckets changed as the program's store changes them.
//
// Input: a list size byte and that many word bytes; then buckets, each a
// selector byte (any but 0xFF, which ends them), a shape byte, records of a
// word, a step and a day byte, and maybe a byte to spoil. Each remaining byte is
// one operation.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "study/MarkBuckets.h"
#include "study/MarkRecord.h"
#include "study/StudyList.h"
#include "words/WordCursor.h"

namespace {

void Require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

WordEntry Word(std::uint8_t pick) {
    WordEntry entry{};
    entry.hanja[0] = static_cast<char16_t>(u'a' + pick % 6);
    if (!(pick & 0x40)) entry.yomigana[0] = entry.hanja[0];
    return entry;
}

struct ModelRecord {
    std::u16string hanja, yomigana;
    std::uint8_t step;
    std::int64_t day;
};

// The bucket as the format's description gives it: FNV-1a over the little-endian
// bytes of headword, TAB and reading, the hash's four bytes XORed, modulo 64.
std::uint32_t ModelBucket(const std::u16string& hanja, const std::u16string& yomigana) {
    std::uint32_t h = 0x811C9DC5u;
    for (const char16_t unit : hanja + u"\t" + yomigana) {
        h = (h ^ (unit & 0xFF)) * 0x01000193u;
        h = (h ^ (unit >> 8)) * 0x01000193u;
    }
    return ((h >> 24) ^ (h >> 16) ^ (h >> 8) ^ h) % 64;
}

// Decimal digits, no leading zero, below 64.
std::optional<std::uint32_t> ModelBucketNumber(const std::u16string& name) {
    if (name.empty() || name.size() > 3 || (name[0] == u'0' && name.size() > 1)) return std::nullopt;
    std::uint32_t n = 0;
    for (const char16_t unit : name) {
        if (unit < u'0' || unit > u'9') return std::nullopt;
        n = n * 10 + (unit - u'0');
    }
    if (n > 63) return std::nullopt;
    return n;
}

std::vector<std::uint8_t> ModelEncode(const std::vector<ModelRecord>& records) {
    std::vector<std::uint8_t> b{1, 0, static_cast<std::uint8_t>(records.size()), 0};
    for (const ModelRecord& r : records) {
        b.push_back(static_cast<std::uint8_t>(r.hanja.size()));
        b.push_back(static_cast<std::uint8_t>(r.yomigana.size()));
        for (const char16_t unit : r.hanja + r.yomigana) {
            b.push_back(unit & 0xFF);
            b.push_back(unit >> 8);
        }
        b.push_back(r.step);
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(r.day) >> (8 * i)));
    }
    return b;
}

bool ModelFieldOk(const std::u16string& text, std::size_t least, std::size_t most) {
    if (text.size() < least || text.size() > most) return false;
    for (const char16_t unit : text) {
        if (unit == 0 || unit == u'\t') return false;
    }
    return true;
}

// A bucket as a reader of the format's description would check it.
std::optional<std::vector<ModelRecord>> ModelDecode(std::uint32_t bucket, std::uint32_t type,
                                                   const std::vector<std::uint8_t>& b) {
    if (type != 3 || b.size() < 4 || b[0] != 1 || b[1] != 0) return std::nullopt;
    const std::size_t count = b[2] + 256 * b[3];
    std::vector<ModelRecord> records;
    std::set<std::pair<std::u16string, std::u16string>> seen;
    std::size_t at = 4;
    for (std::size_t i = 0; i < count; ++i) {
        if (at + 2 > b.size()) return std::nullopt;
        const std::size_t h = b[at], y = b[at + 1];
        if (at + 2 + 2 * (h + y) + 5 > b.size()) return std::nullopt;
        ModelRecord r;
        for (std::size_t u = 0; u < h + y; ++u) {
            const char16_t unit = static_cast<char16_t>(b[at + 2 + 2 * u] + 256 * b[at + 3 + 2 * u]);
            (u < h ? r.hanja : r.yomigana).push_back(unit);
        }
        at += 2 + 2 * (h + y);
        r.step = b[at];
        r.day = b[at + 1] + (b[at + 2] << 8) + (b[at + 3] << 16) + (static_cast<std::int64_t>(b[at + 4]) << 24);
        at += 5;
        if (!ModelFieldOk(r.hanja, 1, 9) || !ModelFieldOk(r.yomigana, 0, 19)) return std::nullopt;
        if (r.step < 1 || r.step > 7 || r.day > 2'000'000) return std::nullopt;
        if (ModelBucket(r.hanja, r.yomigana) != bucket) return std::nullopt;
        if (!seen.insert({r.hanja, r.yomigana}).second) return std::nullopt;
        records.push_back(std::move(r));
    }
    if (at != b.size()) return std::nullopt;
    return records;
}

// A record's word: one of the list's (so that marks meet words), or an odd one.
void RecordWord(std::uint8_t pick, ModelRecord& r) {
    const WordEntry word = Word(pick);
    r.hanja = std::u16string(SlotText(word, 0));
    r.yomigana = std::u16string(SlotText(word, 1));
    switch (pick >> 5 & 7) {
    case 5: r.hanja.clear(); break;
    case 6: r.yomigana.push_back(pick & 1 ? u'\t' : u'\0'); break;
    case 7: r.hanja.append(9, u'x'); break;
    default: break;
    }
}

StoredValue BucketValue(const std::uint8_t*& data, const std::uint8_t* end) {
    const std::uint8_t shape = *data++;
    std::vector<ModelRecord> records;
    for (int i = 0; i < shape % 5 && end - data >= 3; ++i) {
        ModelRecord r;
        RecordWord(*data++, r);
        r.step = static_cast<std::uint8_t>(*data++ % 9);
        const std::uint8_t day = *data++;
        r.day = day & 0x80 ? 1'999'990 + (day & 0x1F) : day;
        records.push_back(std::move(r));
    }
    StoredValue value;
    value.type = shape & 0x20 ? 4 : 3;
    value.bytes = ModelEncode(records);
    if (shape & 0x80 && data != end) {
        const std::size_t at = *data++ % (value.bytes.size() + 1);
        if (at == value.bytes.size()) {
            value.bytes.push_back(0);
        } else {
            value.bytes[at] ^= static_cast<std::uint8_t>(1 + (shape & 0x0F));
        }
    }
    // Named for its first record's bucket, or for any bucket, or not as a bucket is.
    std::uint32_t bucket = records.empty() ? shape : ModelBucket(records[0].hanja, records[0].yomigana);
    if (shape & 0x40) bucket = (shape * 37u) & 0xFF;
    value.name = MarkBucketName(bucket);
    if ((shape & 0x58) == 0x58) value.name = u"0" + value.name;
    if ((shape & 0x1C) == 0x1C) value.name = MarkBucketName(64 + shape);
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* end = data + size;
    if (data == end) return 0;
    const std::size_t count = *data++ % 12;
    WordList words;
    for (std::size_t i = 0; i < count && data != end; ++i) words.push_back(Word(*data++));

    StoredMarks stored;
    while (end - data >= 3 && stored.buckets.size() < 32) {
        const std::uint8_t selector = *data++;
        if (selector == 0xFF) break;  // the rest is operations
        stored.buckets.push_back(BucketValue(data, end));
    }

    std::size_t modelUnreadable = 0;
    std::map<std::u16string, StoredMark> modelMarks;

    // The buckets, as the program's store holds them: only readable ones change.
    std::map<std::uint32_t, std::vector<std::uint8_t>> bucketBytes;
    std::set<std::uint32_t> modelBadBuckets;
    for (const StoredValue& value : stored.buckets) {
        const std::optional<std::uint32_t> bucket = MarkBucketNumber(value.name);
        const std::optional<std::uint32_t> modelBucket = ModelBucketNumber(value.name);
        Require(bucket == modelBucket, "a bucket's name is its number");
        const auto model = bucket ? ModelDecode(*bucket, value.type, value.bytes) : std::nullopt;
        const auto decoded = bucket ? DecodeMarkBucket(*bucket, value.type, value.bytes.data(), value.bytes.size())
                                    : std::nullopt;
        Require(decoded.has_value() == model.has_value(), "a bucket is what the format says");
        if (bucket) bucketBytes[*bucket] = value.bytes;
        if (!model) {
            ++modelUnreadable;
            if (bucket) modelBadBuckets.insert(*bucket);
            continue;
        }
        Require(EncodeMarkBucket(*decoded) == value.bytes, "a bucket writes back as read");
        for (std::size_t i = 0; i < model->size(); ++i) {
            const ModelRecord& r = (*model)[i];
            Require((*decoded)[i].hanja == r.hanja && (*decoded)[i].yomigana == r.yomigana &&
                        (*decoded)[i].mark.step == r.step && (*decoded)[i].mark.day == r.day,
                    "a bucket's records are what it holds");
            modelMarks[MarkKey(r.hanja, r.yomigana)] = StoredMark{r.step, static_cast<std::int32_t>(r.day)};
        }
    }
    // Two values under one name are one value in the registry: the last read stands,
    // as it does for the list; a bucket read well after one that was not stays unstored.
    const std::map<std::uint32_t, std::vector<std::uint8_t>> unreadableBytes = [&] {
        std::map<std::uint32_t, std::vector<std::uint8_t>> held;
        for (const std::uint32_t bucket : modelBadBuckets) held[bucket] = bucketBytes[bucket];
        return held;
    }();

    WordCursor cursor{};
    std::int32_t place = 0;
    SetUpWordCursor(cursor, words, 0, place);
    StudyList study;
    SetUpStudyList(study, words);
    Require(LoadMarks(study, stored) == modelUnreadable, "every other value is unreadable");
    for (std::uint32_t bucket = 0; bucket < kMarkBucketCount; ++bucket) {
        Require(study.unreadableBuckets.test(bucket) == (modelBadBuckets.count(bucket) != 0),
                "unreadable buckets are kept");
    }
    const auto isStored = [&](const WordEntry& entry) {
        return modelBadBuckets.count(ModelBucket(std::u16string(SlotText(entry, 0)), std::u16string(SlotText(entry, 1)))) == 0;
    };
    // A change as the store makes it: the word's bucket read, changed and written.
    const auto store = [&](const WordEntry& entry, const StoredMark* mark) {
        const std::u16string hanja(SlotText(entry, 0)), yomigana(SlotText(entry, 1));
        const std::uint32_t bucket = MarkBucketOf(hanja, yomigana);
        Require(bucket == ModelBucket(hanja, yomigana), "a word's bucket is what the format says");
        std::vector<BucketMark> marks;
        if (bucketBytes.count(bucket)) {
            const auto& bytes = bucketBytes[bucket];
            auto held = DecodeMarkBucket(bucket, kMarkValueType, bytes.data(), bytes.size());
            Require(held.has_value(), "only readable buckets are written");
            marks = std::move(*held);
        }
        if (mark) {
            PutBucketMark(marks, hanja, yomigana, *mark);
        } else {
            RemoveBucketMark(marks, hanja, yomigana);
        }
        bucketBytes[bucket] = EncodeMarkBucket(marks);
        Require(DecodeMarkBucket(bucket, kMarkValueType, bucketBytes[bucket].data(), bucketBytes[bucket].size())
                    .has_value(),
                "what is written reads back");
    };

    std::int32_t today = 0;
    const auto known = [&] {
        std::size_t entries = 0;
        for (std::size_t i = 0; i < words.size(); ++i) entries += StatusOf(study, i, today) != WordStatus::New;
        return entries;
    };
    std::size_t expectedKnown = 0;
    for (const WordEntry& entry : words) expectedKnown += modelMarks.count(MarkValueName(entry));
    Require(known() == expectedKnown && study.knownEntries == expectedKnown, "loaded marks count their entries");

    for (; data != end; ++data) {
        const std::uint8_t op = *data;
        today += op >> 6;
        const std::size_t index = words.empty() ? 0 : (op & 0x3F) % words.size();
        switch (op & 3) {
        case 0:
        case 1: {
            const ShownWord shown = NextStudyWord(study, cursor, place, today);
            if (words.empty()) {
                Require(shown.kind == ShownKind::Empty, "an empty list shows nothing");
                break;
            }
            Require(shown.index < words.size(), "shown entries are in the list");
            if (shown.kind == ShownKind::Word) {
                Require(StatusOf(study, shown.index, today) == WordStatus::New, "the rotation holds new words");
                Require(place == static_cast<std::int32_t>(shown.index), "the place names the word shown");
            }
            if (shown.kind == ShownKind::Review) Require(StatusOf(study, shown.index, today) == WordStatus::Due, "reviews are due");
            if (shown.kind == ShownKind::AllKnown) Require(known() == words.size(), "all known only when all are");
            break;
        }
        case 2:
            if (!words.empty()) {
                const MarkChange change = MarkKnown(study, index, today);
                Require(change.store == isStored(words[index]), "unreadable values are never written");
                Require(change.name == MarkValueName(words[index]), "the mark names its word");
                if (change.changed && change.store) store(words[index], &change.mark);
            }
            break;
        case 3:
            if (!words.empty() && ForgetWord(study, index) && MarkIsStored(study, index)) {
                Require(isStored(words[index]), "unreadable values are never deleted");
                store(words[index], nullptr);
            }
            break;
        }
        for (const auto& [bucket, bytes] : unreadableBytes) {
            Require(bucketBytes[bucket] == bytes, "an unreadable bucket stays as it was");
        }
        Require(study.knownEntries == known(), "the known count follows every change");
    }
    return 0;
}
