#include "app/LoadDictionary.h"

#include "lists/ListFacts.h"
#include "lists/ListFiles.h"

#include "settings/StudyStore.h"
#include "state/AppState.h"
#include "state/StudyState.h"
#include "study/WordLists.h"
#include "win32/WideText.h"
#include "words/WordCursor.h"

#include <windows.h>

#include <string>

bool LoadChosenList() {
    Study.recentUnreadable = ReadRecentLists(Study.recent) == StoredState::Unreadable;
    std::wstring list;
    const StoredState state = ReadChosenList(list);
    Study.chosenUnreadable = state == StoredState::Unreadable;
    if (state != StoredState::Read) return false;
    Study.chosen = true;
    if (SameFileName(Units(list), kFullListFile)) {
        Study.list = list;
        return false;
    }
    WordList words;
    if (ListFacts::Shared().ReadList(OpenedPath(list), words) != ListRead::Read || words.empty()) {
        const std::wstring text = L"지난번에 쓰던 단어장을 찾을 수 없습니다.\n" + list +
                                  L"\n\n이번에는 jap_dic_uni.txt로 시작합니다. 그 단어장의 '알아요' 표시와 "
                                  L"자리는 지우지 않았으니, 파일이 돌아오면 단어장 메뉴에서 다시 고르세요.";
        MessageBoxW(AppState.mainHwnd, text.c_str(), L"단어장", MB_OK | MB_ICONWARNING);
        return false;
    }
    AppState.words = std::move(words);
    Study.list = list;
    std::int32_t place = 0;
    const StoredState placeState = ReadListPlace(list, place);
    Study.placeUnreadable = placeState == StoredState::Unreadable;
    if (placeState == StoredState::Read) {
        SetUpWordCursor(AppState.cursor, AppState.words, place, AppState.wordIndex);
    } else {
        SetUpWordCursorBeforeFirst(AppState.cursor, AppState.words, AppState.wordIndex);
    }
    return true;
}
