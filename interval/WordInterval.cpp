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

namespace {

// A pasted number often brings the space or line end after it.
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == 0x00A0 || c == 0x3000; }

// The digit's value, or -1: ASCII and full-width digits alike.
int DigitValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= 0xFF10 && c <= 0xFF19) return c - 0xFF10;
    return -1;
}

}  // namespace

std::optional<std::int64_t> ParseIntervalSeconds(std::u16string_view text) {
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    std::int64_t seconds = 0;
    for (const char16_t c : text) {
        const int digit = DigitValue(c);
        if (digit < 0) return std::nullopt;  // pasted text gets past ES_NUMBER
        seconds = seconds * 10 + digit;
        if (seconds > kMaxIntervalSeconds) seconds = kMaxIntervalSeconds + 1;
    }
    return seconds;
}
