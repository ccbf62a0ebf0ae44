/*
 * Turns typed or stored seconds into a timer period, clamping before it multiplies.
 */
#include "interval/WordInterval.h"

std::int32_t IntervalMsFromSeconds(std::int64_t seconds) {
    if (seconds < 1) seconds = 1;
    // At the cap the product is 2147483000, still below 2147483647.
    if (seconds > kMaxIntervalSeconds) seconds = kMaxIntervalSeconds;
    return static_cast<std::int32_t>(seconds * 1000);
}

std::int32_t IntervalMsFromStoredSeconds(std::int32_t storedSeconds, std::int32_t defaultSeconds) {
    if (storedSeconds < 0) storedSeconds = defaultSeconds;
    return IntervalMsFromSeconds(storedSeconds);
}

std::int64_t ParseIntervalSeconds(std::u16string_view text) {
    std::int64_t seconds = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9') return 0;  // pasted text can get past ES_NUMBER
        seconds = seconds * 10 + (c - u'0');
        // Capping after each digit keeps the next step at most 21474849, however long the text.
        if (seconds > kMaxIntervalSeconds) seconds = kMaxIntervalSeconds + 1;
    }
    return seconds;
}
