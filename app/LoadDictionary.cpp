#include "app/LoadDictionary.h"

#include "lists/ListFacts.h"
#include "lists/ListFiles.h"
#include "settings/SettingsStore.h"
#include "state/AppState.h"
#include "study/WordLists.h"
#include "win32/WideText.h"

#include <string>

namespace {

// Said once, before any window shows, about a list read only in part; empty
// when the whole list was read.
std::wstring DamageNotice(const ListDamage& text) {
    if (text.damagedLines.empty()) return {};
    const std::wstring first = std::to_wstring(text.damagedLines.front());
    if (text.unknown) {
        return L"단어장 파일(jap_dic_uni.txt)이 어떤 인코딩으로 저장되었는지 알 수 없습니다 (" + first +
               L"행부터 읽을 수 없습니다).\n잘못된 단어를 보여 주지 않도록 단어를 하나도 읽지 않았습니다.\n"
               L"메모장에서 파일을 열고 인코딩을 \"UTF-8\"로 골라 다시 저장해 주세요.";
    }
    std::wstring notice = L"단어장 파일(jap_dic_uni.txt)의 " + first + L"행";
    if (text.damagedLines.size() > 1) notice += L" 등 " + std::to_wstring(text.damagedLines.size()) + L"개 행";
    return notice + L"에 읽을 수 없는 글자가 있어서 그 행을 빼고 읽었습니다.\n그 행을 고쳐 다시 저장해 주세요.";
}

}  // namespace

void LoadDictionary() {
    ListDamage damage;
    const ListRead result = ListFacts::Shared().ReadList(OpenedPath(Wide(kFullListFile)), AppState.words, &damage);
    const std::wstring notice = DamageNotice(damage);
    if (!notice.empty()) MessageBoxW(AppState.mainHwnd, notice.c_str(), L"Orvela", MB_OK | MB_ICONWARNING);
    if (result != ListRead::Read) {
        MessageBoxW(AppState.mainHwnd,
                    result == ListRead::Missing
                        ? L"사전 파일이 없네요 -┎.. 실행파일이 있는 폴더에 Jap_dic_uni.txt 파일이 있는지 확인해주세요"
                        : L"단어장 파일(jap_dic_uni.txt)을 열 수 없습니다.\n"
                          L"다른 프로그램이 사용 중이거나 읽을 수 없는 파일입니다.\n"
                          L"그 프로그램을 닫은 뒤 다시 실행해 주세요.",
                    L"에러!에러!에러!", MB_OK);
        PostQuitMessage(0);
    }
    if (SettingStored(SettingId::DicCount)) {
        SetUpWordCursor(AppState.cursor, AppState.words, ReadSetting(SettingId::DicCount), AppState.wordIndex);
    } else {
        SetUpWordCursorBeforeFirst(AppState.cursor, AppState.words, AppState.wordIndex);
    }
}
