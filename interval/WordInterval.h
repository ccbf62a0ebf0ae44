#pragma once
// The word interval's arithmetic: from the seconds a user types or the registry
// holds to the word timer's period in milliseconds. Portable, so that the host
// build checks it under the sanitizers.

#include <cstdint>
#include <optional>
#include <string_view>

// The largest whole number of seconds whose milliseconds fit a signed 32-bit int.
constexpr std::int64_t kMaxIntervalSeconds = 2147483;

// Milliseconds for a number of seconds, never wrapped: more than kMaxIntervalSeconds
// gives kMaxIntervalSeconds, and anything under one second one second, since a
// shorter period would change the word faster than anyone reads it and keep the
// processor busy for nothing.
std::int32_t IntervalMsFromSeconds(std::int64_t seconds);

// The interval for a stored TimeSet. A negative value is no number of seconds at
// all (a damaged or hand-edited setting), so it gives defaultSeconds' interval; any
// other value reads as IntervalMsFromSeconds does.
std::int32_t IntervalMsFromStoredSeconds(std::int32_t storedSeconds, std::int32_t defaultSeconds);

// The seconds typed or pasted into the interval box: digits, ASCII or full-width
// (as a Korean or Japanese input method types them), with blanks before and
// after, saturating at kMaxIntervalSeconds + 1. Anything else (nothing at all, a
// sign, letters, blanks between digits) is no number of seconds: nullopt.
std::optional<std::int64_t> ParseIntervalSeconds(std::u16string_view text);
