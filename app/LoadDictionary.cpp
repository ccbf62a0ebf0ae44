/*
 * Reads the full word list into AppState.words through the shared ListFacts, which also keeps the
 * facts the menu later asks for. What the reading found wrong is told before a failure to read,
 * and the word cursor is set last, as it is built over the words just loaded.
 */
#include "app/LoadDictionary.h"

#include "lists/ListFacts.h"
#include "lists/ListFiles.h"
#include "settings/SettingsStore.h"
#include "state/AppState.h"
#include "study/WordLists.h"
#include "win32/WideText.h"

#include <string>

void LoadDictionary() {
    ListDamage damage;
    const ListRead result = ListFacts::Shared().ReadList(OpenedPath(Wide(kFullListFile)), AppState.words, &damage);
    const std::wstring notice = ListNotice(damage, Wide(kFullListFile));
    if (!notice.empty()) MessageBoxW(AppState.mainHwnd, notice.c_str(), L"Orvela", MB_OK | MB_ICONWARNING);
    if (result != ListRead::Read) {
        MessageBoxW(AppState.mainHwnd,
                    result == ListRead::Missing
                        ? L"사전 파일이 없네요 -┎.. 실행파일이 있는 폴더에 Jap_dic_uni.txt 파일이 있는지 확인해주세요"
                        : L"단어장 파일(jap_dic_uni.txt)을 열 수 없습니다.\n"
                          L"다른 프로그램이 사용 중이거나 읽을 수 없는 파일입니다.\n"
                          L"그 프로그램을 닫은 뒤 다시 실행해 주세요.",
                    L"에러!에러!에러!", MB_OK);
        // The quit request only waits in the queue, so the cursor below is still set up after a
        // failed read.
        PostQuitMessage(0);
    }
    if (SettingStored(SettingId::DicCount)) {
        SetUpWordCursor(AppState.cursor, AppState.words, ReadSetting(SettingId::DicCount), AppState.wordIndex);
    } else {
        SetUpWordCursorBeforeFirst(AppState.cursor, AppState.words, AppState.wordIndex);
    }
}
