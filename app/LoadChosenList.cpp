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
#include <vector>

bool LoadChosenList() {
    // A stored value of the wrong type reads as none: it is the program's own, and
    // the next write replaces it.
    std::vector<std::wstring> recent;
    ReadRecentLists(recent);
    Study.recent = ResolveLists(recent);
    std::wstring name;
    if (ReadChosenList(name) != StoredState::Read) return false;
    Study.chosen = true;
    const WordListRef chosen = ResolveList(name);
    const std::wstring& list = chosen.name;
    if (SameFileName(Units(list), kFullListFile)) {
        Study.list = chosen;
        return false;
    }
    WordList words;
    ListDamage damage;
    const ListRead result = ListFacts::Shared().ReadList(chosen.file, words, &damage);
    // The list's own notice first, as jap_dic_uni.txt gets it: a list read in part
    // is used, one read not at all is named for what it is.
    const std::wstring notice = ListNotice(damage, list);
    if (!notice.empty()) MessageBoxW(AppState.mainHwnd, notice.c_str(), L"Orvela", MB_OK | MB_ICONWARNING);
    if (result != ListRead::Read || words.empty()) {
        const std::wstring text = NoWordReason(L"지난번에 쓰던 단어장", result, !notice.empty()) + list +
                                  L"\n\n이번에는 jap_dic_uni.txt로 시작합니다. 그 단어장의 '알아요' 표시와 "
                                  L"자리는 지우지 않았으니, 파일을 고친 뒤 단어장 메뉴에서 다시 고르세요.";
        MessageBoxW(AppState.mainHwnd, text.c_str(), L"단어장", MB_OK | MB_ICONWARNING);
        return false;
    }
    AppState.words = std::move(words);
    Study.list = chosen;
    std::int32_t place = 0;
    // A place of the wrong type reads as none (the next write replaces it): the list
    // starts with its first word, as one chosen for the first time.
    if (ReadListPlace(list, place) == StoredState::Read) {
        SetUpWordCursor(AppState.cursor, AppState.words, place, AppState.wordIndex);
    } else {
        SetUpWordCursorBeforeFirst(AppState.cursor, AppState.words, AppState.wordIndex);
    }
    return true;
}
