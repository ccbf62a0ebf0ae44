#pragma once
// The clock and the report shared by the start benchmark (PictureBenchmark.cpp) and
// the programs whose starts it measures: a start prints
// "<microseconds since the parent's mark> <CPU microseconds>" on its standard output
// and ends there.

#include <windows.h>

#include <cstdio>

namespace start_report {

inline long long Now() {
    LARGE_INTEGER now, frequency;
    QueryPerformanceCounter(&now);
    QueryPerformanceFrequency(&frequency);
    return now.QuadPart * 1000000 / frequency.QuadPart;
}

inline long long MicrosecondsOf(const FILETIME& kernel, const FILETIME& user) {
    const auto of = [](const FILETIME& t) {
        return (static_cast<long long>(t.dwHighDateTime) << 32 | t.dwLowDateTime) / 10;
    };
    return of(kernel) + of(user);
}

inline long long ProcessCpu() {
    FILETIME created, ended, kernel, user;
    GetProcessTimes(GetCurrentProcess(), &created, &ended, &kernel, &user);
    return MicrosecondsOf(kernel, user);
}

// `mark` is the parent's clock just before it created this process.
[[noreturn]] inline void Report(long long mark) {
    std::printf("%lld %lld\n", Now() - mark, ProcessCpu());
    std::fflush(stdout);
    ExitProcess(0);  // the start is what is measured, not the way out
}

}  // namespace start_report
