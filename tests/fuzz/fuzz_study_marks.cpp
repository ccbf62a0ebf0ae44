// Any stored values as a word list's marks: the reader must take in exactly the
// values a plainly written model of the record calls marks (the last one per
// word winning), write each back byte for byte, count every other value as
// unreadable and never offer to write over it; and the study list built from
// them must stay consistent while words are shown, marked and forgotten.
//
// Input: a list size byte, then records of a name byte, a type byte, a length
// byte and that many data bytes; then each remaining byte is one operation.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <vector>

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

// A mark as a reader of the format's description would check it.
bool ModelIsMark(std::uint32_t type, const std::vector<std::uint8_t>& b) {
    if (type != 3 || b.size() != 8) return false;
    const std::int64_t day = b[4] + (b[5] << 8) + (b[6] << 16) + (static_cast<std::int64_t>(b[7]) << 24);
    return b[0] == 1 && b[1] >= 1 && b[1] <= 7 && b[2] == 0 && b[3] == 0 && day <= 2'000'000;
}

// Names from a few words (so that several entries and values meet), or raw
// units that may or may not form a name.
std::u16string Name(std::uint8_t selector, const std::uint8_t*& data, const std::uint8_t* end) {
    if (selector < 0xC0) {
        const std::u16string k(1, static_cast<char16_t>(u'a' + selector % 6));
        return k + u"\t" + (selector & 0x40 ? u"" : k);
    }
    std::u16string raw;
    for (int i = 0; i < (selector & 0x0F) && data != end; ++i) raw.push_back(static_cast<char16_t>(*data++ % 0x50));
    return raw;
}

WordEntry Word(std::uint8_t pick) {
    WordEntry entry{};
    entry.hanja[0] = static_cast<char16_t>(u'a' + pick % 6);
    if (!(pick & 0x40)) entry.yomigana[0] = entry.hanja[0];
    return entry;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t* end = data + size;
    if (data == end) return 0;
    const std::size_t count = *data++ % 12;
    WordList words;
    for (std::size_t i = 0; i < count && data != end; ++i) words.push_back(Word(*data++));

    std::vector<StoredValue> values;
    while (end - data >= 3 && values.size() < 32) {
        const std::uint8_t selector = *data++;
        if (selector == 0xFF) break;  // the rest is operations
        StoredValue value;
        value.name = Name(selector, data, end);
        if (end - data < 2) break;
        value.type = *data++ % 5;
        const std::size_t length = *data++ % 12;
        for (std::size_t i = 0; i < length && data != end; ++i) value.bytes.push_back(*data++);
        values.push_back(std::move(value));
    }

    std::size_t modelUnreadable = 0;
    std::map<std::u16string, StoredMark> modelMarks;
    std::set<std::u16string> modelBad;
    for (const StoredValue& value : values) {
        const auto mark = DecodeMark(value.type, value.bytes.data(), value.bytes.size());
        Require(mark.has_value() == ModelIsMark(value.type, value.bytes), "a mark is what the format says");
        if (mark) {
            const auto again = EncodeMark(*mark);
            Require(std::vector<std::uint8_t>(again.begin(), again.end()) == value.bytes, "a mark writes back as read");
        }
        if (mark && IsMarkValueName(value.name)) {
            modelMarks[value.name] = *mark;
        } else {
            ++modelUnreadable;
            modelBad.insert(value.name);
        }
    }

    WordCursor cursor{};
    std::int32_t place = 0;
    SetUpWordCursor(cursor, words, 0, place);
    StudyList study;
    SetUpStudyList(study, words);
    Require(LoadMarks(study, values) == modelUnreadable, "every other value is unreadable");
    Require(study.unreadable == std::unordered_set<std::u16string>(modelBad.begin(), modelBad.end()),
            "unreadable names are kept");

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
                Require(change.store == (modelBad.count(change.name) == 0), "unreadable values are never written");
                Require(change.name == MarkValueName(words[index]), "the mark names its word");
            }
            break;
        case 3:
            if (!words.empty()) ForgetWord(study, index);
            break;
        }
        Require(study.knownEntries == known(), "the known count follows every change");
    }
    return 0;
}
