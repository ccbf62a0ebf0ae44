#include "state/StudyState.h"

#include "state/AppState.h"
#include "study/StudyDay.h"
#include "study/WordLists.h"

StudyRecord Study{};

std::int32_t Today() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return LearningDay(now.wYear, now.wMonth, now.wDay, now.wHour);
}

bool UsingFullList() {
    return Study.list.empty() ||
           SameFileName(std::u16string_view(reinterpret_cast<const char16_t*>(Study.list.c_str()), Study.list.size()),
                        kFullListFile);
}

