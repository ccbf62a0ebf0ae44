/*
 * Keeps a list's daily grading counts in day order and converts them to and from the stored bytes.
 * AddGrading relies on that order for its binary search, so DecodeGradingDays refuses days that
 * break it; EncodeGradingDays writes what it is given unchecked.
 */
#include "study/GradingDays.h"

#include "study/MarkRecord.h"

#include <algorithm>

void AddGrading(std::vector<DayGradings>& days, std::int32_t today, Grade grade) {
    // With 400 days kept and today 1000, oldest is 601, and 601 to 1000 is 400 days.
    const std::int32_t oldest = today - (kGradingDaysKept - 1);
    std::erase_if(days, [&](const DayGradings& d) { return d.day < oldest; });
    auto at = std::lower_bound(days.begin(), days.end(), today,
                               [](const DayGradings& d, std::int32_t day) { return d.day < day; });
    // When today has no record, at is the end or a later day; inserting there keeps the order, and
    // insert's result replaces the iterator it invalidates.
    if (at == days.end() || at->day != today) at = days.insert(at, DayGradings{today, 0, 0});
    std::uint16_t& count = grade == Grade::Known ? at->known : at->unknown;
    // Stops at 65535, since one more would wrap the count to 0.
    if (count < 0xFFFF) ++count;
    // Days after today, kept as they are (a clock set ahead and back again wrote them),
    // still leave no more than the bound: the oldest go, and never today's.
    while (days.size() > static_cast<std::size_t>(kGradingDaysKept)) {
        // A front that is not before today means only today and later days remain, so the last is
        // later than today and can go.
        if (days.front().day < today) {
            days.erase(days.begin());
        } else {
            days.pop_back();
        }
    }
}

std::vector<std::uint8_t> EncodeGradingDays(const std::vector<DayGradings>& days) {
    std::vector<std::uint8_t> bytes;
    bytes.reserve(kGradingDaysHeaderBytes + days.size() * kGradingDayBytes);
    const auto count = static_cast<std::uint16_t>(days.size());
    bytes.insert(bytes.end(), {kGradingDaysFormat, 0, static_cast<std::uint8_t>(count),
                               static_cast<std::uint8_t>(count >> 8)});
    for (const DayGradings& d : days) {
        const auto day = static_cast<std::uint32_t>(d.day);
        bytes.insert(bytes.end(), {static_cast<std::uint8_t>(day), static_cast<std::uint8_t>(day >> 8),
                                   static_cast<std::uint8_t>(day >> 16), static_cast<std::uint8_t>(day >> 24),
                                   static_cast<std::uint8_t>(d.known), static_cast<std::uint8_t>(d.known >> 8),
                                   static_cast<std::uint8_t>(d.unknown), static_cast<std::uint8_t>(d.unknown >> 8)});
    }
    return bytes;
}

std::optional<std::vector<DayGradings>> DecodeGradingDays(std::uint32_t type, const std::uint8_t* bytes,
                                                          std::size_t size) {
    // The size is tested before any byte is read, so bytes may be null when size is 0.
    if (type != kGradingDaysType || size < kGradingDaysHeaderBytes || bytes[0] != kGradingDaysFormat ||
        bytes[1] != 0) {
        return std::nullopt;
    }
    const std::size_t count = bytes[2] | (std::size_t{bytes[3]} << 8);
    if (count > static_cast<std::size_t>(kGradingDaysKept) ||
        size != kGradingDaysHeaderBytes + count * kGradingDayBytes) {
        return std::nullopt;
    }
    std::vector<DayGradings> days;
    days.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* record = bytes + kGradingDaysHeaderBytes + i * kGradingDayBytes;
        const std::uint32_t raw = record[0] | (std::uint32_t{record[1]} << 8) | (std::uint32_t{record[2]} << 16) |
                                  (std::uint32_t{record[3]} << 24);
        // Checked while unsigned: a negative day reads back as 0x80000000 or more and is refused
        // here.
        if (raw > static_cast<std::uint32_t>(kLastStoredDay)) return std::nullopt;
        const auto day = static_cast<std::int32_t>(raw);
        if (!days.empty() && day <= days.back().day) return std::nullopt;
        days.push_back({day, static_cast<std::uint16_t>(record[4] | (record[5] << 8)),
                        static_cast<std::uint16_t>(record[6] | (record[7] << 8))});
    }
    return days;
}
