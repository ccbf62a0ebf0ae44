/*
 * Defines the shared study record, takes the learning day from the local clock, and treats an
 * unnamed list as the full one.
 */
#include "state/StudyState.h"

#include "state/AppState.h"
#include "study/StudyDay.h"
#include "study/WordLists.h"
#include "win32/WideText.h"

StudyRecord Study{};

std::int32_t Today() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return LearningDay(now.wYear, now.wMonth, now.wDay, now.wHour);
}

bool UsingFullList() {
    return Study.list.name.empty() || SameFileName(Units(Study.list.name), kFullListFile);
}

