#include "windows/StudyCommands.h"

#include "lists/ReadWordList.h"
#include "res/resource.h"
#include "settings/SettingsStore.h"
#include "settings/StudyStore.h"
#include "state/AppState.h"
#include "state/StudyState.h"
#include "study/WordLists.h"
#include "ui/OpenFileDialog.h"
#include "ui/ProgramFiles.h"
#include "win32/WideText.h"
#include "windows/TalkWindow.h"
#include "windows/TrayIcon.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr wchar_t kCaption[] = L"단어장";

bool Read(const std::wstring& list, WordList& words) { return ReadWordList(list.c_str(), words) == ListRead::Read; }

bool IsFolderList(const std::wstring& list) { return list.find_first_of(L"\\/:") == std::wstring::npos; }

bool IsFull(const std::wstring& list) { return SameFileName(Units(list), kFullListFile); }

// The folder the program reads its word lists from, found as jap_dic_uni.txt is
// found at start (FindProgramFile): empty for the working folder, else the
// program's own folder, ending in a backslash. Started from a shortcut whose
// start folder is elsewhere, or from a command prompt, the lists are beside the
// program, not in the working folder.
std::wstring ListFolder() {
    const std::wstring found = FindProgramFile(WideText(kFullListFileName));
    const std::size_t slash = found.find_last_of(L"\\/");
    return slash == std::wstring::npos ? std::wstring() : found.substr(0, slash + 1);
}

// The file a list's name opens at this start, as a full path.
std::wstring OpenedPath(const std::wstring& list) {
    const std::wstring found = FindProgramFile(list.c_str());
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFullPathNameW(found.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) return found;
        if (length < full.size()) {
            full.resize(length);
            return full;
        }
        full.resize(length);
    }
}

// Whether two names of lists open the same file at this start: the bare name a
// list was chosen under in one folder and the full path it was chosen under from
// elsewhere are the same list.
bool SameList(const std::wstring& a, const std::wstring& b) {
    return SameFileName(Units(a), Units(b)) || SameFileName(Units(OpenedPath(a)), Units(OpenedPath(b)));
}

// A list of the program's own folder goes by the name its file has there, also
// when it was chosen by its full path.
bool InProgramFolder(const std::wstring& list) {
    const std::wstring folder = ProgramFolder();
    return !folder.empty() && list.size() > folder.size() &&
           SameFileName(Units(list).substr(0, folder.size()), Units(folder)) &&
           list.find_first_of(L"\\/", folder.size()) == std::wstring::npos;
}

// The word lists of ListFolder(), in the menu's order, by the names they are
// opened under: a bare name in the working folder; in the program's folder seen
// from elsewhere, the full path, so that a list of the same name in the working
// folder is never taken for it. jap_dic_uni.txt keeps its bare name: that name is
// what start-up reads, wherever it finds it, and DicCount is its place.
std::vector<std::wstring> FolderListFiles() {
    const std::wstring folder = ListFolder();
    std::vector<std::u16string> names;
    WIN32_FIND_DATAW found{};
    HANDLE search = FindFirstFileW((folder + L"jap_dic_*.txt").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = found.cFileName;
            // The pattern also meets short names and longer extensions.
            if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && IsWordListFile(Units(name))) {
                names.emplace_back(Units(name));
            }
        } while (FindNextFileW(search, &found));
        FindClose(search);
    }
    SortListFiles(names);
    std::vector<std::wstring> files;
    for (const std::u16string& name : names) {
        files.push_back(SameFileName(name, kFullListFile) ? Wide(name) : folder + Wide(name));
    }
    return files;
}

// Which shipped levels the full list holds, each level read from its file beside it.
std::wstring FullName(const WordList& full) {
    const std::wstring folder = ListFolder();
    bool held[kShippedLevelCount] = {};
    for (std::size_t i = 0; i < kShippedLevelCount; ++i) {
        WordList level;
        if (Read(folder + Wide(kShippedLevels[i].file), level)) held[i] = HoldsLevel(full, level);
    }
    return Wide(FullListName(held));
}

std::wstring NameOf(const std::wstring& list, const WordList& words) {
    if (IsFull(list)) return FullName(words);
    if (IsFolderList(list)) return Wide(FolderListName(Units(list)));
    if (InProgramFolder(list)) return Wide(FolderListName(OutsideListName(Units(list))));
    return Wide(OutsideListName(Units(list)));
}

// The name the menu's list `item` is chosen under. The list in use keeps its
// name, so its place and marks go on. Another list goes by the name the menu
// opens it under, unless only its other name holds what was stored for it: the
// same file chosen at a start from the other place (its bare name in the program's
// folder, its full path from elsewhere), whose place and marks are its own.
std::wstring ChosenName(const std::wstring& item) {
    if (SameList(item, Study.list)) return Study.list;
    if (IsFull(item)) return item;
    const std::wstring other = IsFolderList(item) ? OpenedPath(item) : Wide(OutsideListName(Units(item)));
    if (!HasStoredList(item) && HasStoredList(other) && SameList(other, item)) return other;
    return item;
}

// The lists the menu showed last, so that its command ids name them.
std::vector<std::wstring> menuLists;

void AddListItem(HMENU lists, UINT id, const std::wstring& list) {
    WordList words;
    const bool readable = Read(list, words);
    const std::wstring name = NameOf(list, words);
    const std::wstring text = readable ? Wide(ListMenuText(Units(name), words.size())) : name;
    AppendMenuW(lists, MF_STRING, id, text.c_str());
    if (SameList(list, Study.list)) {
        MENUITEMINFOW item{};
        item.cbSize = sizeof item;
        item.fMask = MIIM_FTYPE | MIIM_STATE;
        item.fType = MFT_STRING | MFT_RADIOCHECK;
        item.fState = MFS_CHECKED;
        SetMenuItemInfoW(lists, id, FALSE, &item);
    }
}

void RefreshAfterChange() {
    TalkWindow::Instance().RestartWordTimer();
    UpdateTrayTip();
}

void TellUnreadable(HWND owner, std::size_t unreadable) {
    if (unreadable == 0) return;
    MessageBoxW(owner,
                L"저장된 '알아요' 표시 가운데 읽을 수 없는 값이 있습니다.\n"
                L"그 값은 지우거나 바꾸지 않고 그대로 두었고, 그 단어는 표시가 없는 것으로 봅니다.",
                kCaption, MB_OK | MB_ICONWARNING);
}

// Opens `list` in place of the list in use. A list that cannot be read, or holds
// no word, leaves everything as it was.
bool SwitchToList(HWND owner, const std::wstring& list) {
    WordList words;
    if (!Read(list, words) || words.empty()) {
        const std::wstring text = L"단어장을 열 수 없습니다.\n" + list +
                                  L"\n\n파일이 없거나, 다른 프로그램이 쓰고 있거나, 단어가 없는 파일입니다.\n"
                                  L"지금 쓰는 단어장을 그대로 씁니다.";
        MessageBoxW(owner, text.c_str(), kCaption, MB_OK | MB_ICONWARNING);
        return false;
    }
    StoreListPlace();
    AppState.words = std::move(words);
    Study.list = list;
    Study.listName = NameOf(list, AppState.words);
    Study.placeUnreadable = false;
    std::int32_t place = 0;
    if (UsingFullList()) {
        place = ReadSetting(SettingId::DicCount);
    } else if (ReadListPlace(list, place) == StoredState::Unreadable) {
        Study.placeUnreadable = true;
        place = 0;
    }
    SetUpWordCursor(AppState.cursor, AppState.words, place, AppState.wordIndex);
    if (!Study.chosenUnreadable) WriteChosenList(list);
    Study.chosen = true;
    StartStudy(owner);
    TalkWindow::Instance().ShowNextWord();
    RefreshAfterChange();
    return true;
}

void OpenOtherList(HWND owner) {
    wchar_t path[MAX_PATH] = {};
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = L"단어장 (*.txt)\0*.txt\0모든 파일 (*.*)\0*.*\0";
    dialog.lpstrFile = path;
    dialog.nMaxFile = MAX_PATH;
    dialog.lpstrTitle = L"다른 단어장 열기";
    dialog.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (!ShowOpenFileDialog(dialog)) return;
    const std::wstring list = path;
    // A list of the menu's own folder opened this way is that list, under the name
    // the menu chooses it by, not a second entry among the lists from elsewhere.
    for (const std::wstring& item : FolderListFiles()) {
        if (SameList(item, list)) {
            SwitchToList(owner, ChosenName(item));
            return;
        }
    }
    if (!SwitchToList(owner, list)) return;
    std::vector<std::u16string> recent;
    for (const std::wstring& known : Study.recent) recent.emplace_back(Units(known));
    RememberRecentList(recent, Units(list));
    Study.recent.clear();
    for (const std::u16string& known : recent) Study.recent.push_back(Wide(known));
    if (!Study.recentUnreadable) WriteRecentLists(Study.recent);
}

void ClearAllMarks(HWND owner) {
    const std::wstring text = Study.listName.empty() ? L"이 단어장" : L"'" + Study.listName + L"'";
    const std::wstring question = text + L"의 '알아요' 표시를 모두 지울까요?\n모든 단어가 다시 차례대로 나옵니다.";
    if (MessageBoxW(owner, question.c_str(), kCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    ClearMarks(Study.study);
    const bool stored = DeleteStoredMarks(Study.list);
    TalkWindow::Instance().Repaint();
    RefreshAfterChange();
    // As with a marking that could not be stored: it holds for this run, and the learner knows it.
    if (!stored) {
        MessageBoxW(owner,
                    L"저장된 '알아요' 표시를 지우지 못했습니다.\n"
                    L"이번 실행에서만 지워졌고, 다음에 시작하면 표시가 다시 나타납니다.\n"
                    L"잠시 뒤에 다시 지워 보세요.",
                    kCaption, MB_OK | MB_ICONWARNING);
    }
}

// Deletes the mark the word took over from its kanji spelling, once its own
// change is stored, so that the old mark cannot come back at the next start.
bool DeleteCarriedMark(std::size_t index) {
    const std::u16string* carried = CarriedMarkName(Study.study, index);
    if (carried == nullptr) return true;
    if (!DeleteStoredMark(Study.list, *carried)) return false;
    DropCarriedMark(Study.study, index);
    return true;
}

void ForgetShownWord() {
    const ShownWord& shown = Study.shown;
    if (shown.kind != ShownKind::Word && shown.kind != ShownKind::Review) return;
    if (!ForgetWord(Study.study, shown.index)) return;
    const bool lost = MarkIsStored(Study.study, shown.index) &&
                      !(DeleteStoredMark(Study.list, MarkValueName(AppState.words[shown.index])) &&
                        DeleteCarriedMark(shown.index));
    Study.shown.kind = ShownKind::Word;
    TalkWindow::Instance().ShowNotice(lost ? L"다시 외울래요! 저장은 못 했어요" : L"다시 외울 단어로 돌렸어요");
    UpdateTrayTip();
}

}  // namespace

void StartStudy(HWND owner) {
    if (Study.list.empty()) Study.list = Wide(kFullListFile);
    SetUpStudyList(Study.study, AppState.words);
    ForgetShown(Study.history);
    Study.shown = ShownWord{ShownKind::Empty, 0};
    const std::size_t unreadable = LoadMarks(Study.study, ReadStoredMarks(Study.list));
    if (Study.listName.empty() && StudyInUse()) Study.listName = NameOf(Study.list, AppState.words);
    TellUnreadable(owner, unreadable);
}

void StoreListPlace() {
    if (UsingFullList()) {
        WriteSetting(SettingId::DicCount, AppState.wordIndex);
    } else if (!Study.placeUnreadable) {
        WriteListPlace(Study.list, AppState.wordIndex);
    }
}

bool StudyInUse() { return Study.chosen || Study.study.knownEntries > 0; }

void UpdateTrayTip() {
    if (!StudyInUse() || !AppState.mainHwnd) return;
    tray::SetTip(AppState.mainHwnd, StudyTrayTip(Units(ListName(Study.list)), Study.study.knownEntries,
                                                 AppState.words.size(), kTrayTipUnits));
}

std::wstring ListName(const std::wstring& list) {
    if (SameList(list, Study.list)) {
        if (Study.listName.empty()) Study.listName = NameOf(list, AppState.words);
        return Study.listName;
    }
    WordList words;
    Read(list, words);
    return NameOf(list, words);
}

void AddStudyItems(HMENU popup) {
    int after = -1;
    for (int i = 0, count = GetMenuItemCount(popup); i < count; ++i) {
        if (GetMenuItemID(popup, i) == ID_SET_INTERVAL) after = i;
    }
    if (after < 0) return;

    HMENU lists = CreatePopupMenu();
    menuLists = FolderListFiles();
    if (menuLists.size() > ID_LIST_LAST - ID_LIST_FIRST + 1) menuLists.resize(ID_LIST_LAST - ID_LIST_FIRST + 1);
    for (std::size_t i = 0; i < menuLists.size(); ++i) {
        AddListItem(lists, static_cast<UINT>(ID_LIST_FIRST + i), menuLists[i]);
    }
    for (std::size_t i = 0; i < Study.recent.size() && i < kMaxRecentLists; ++i) {
        // Opened from elsewhere by an earlier run, it may stand in the folder now.
        const auto inFolder = [&](const std::wstring& item) { return SameList(item, Study.recent[i]); };
        if (std::any_of(menuLists.begin(), menuLists.end(), inFolder)) continue;
        AddListItem(lists, static_cast<UINT>(ID_RECENT_FIRST + i), Study.recent[i]);
    }
    AppendMenuW(lists, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(lists, MF_STRING, ID_LIST_OPEN, L"다른 단어장 열기...");
    AppendMenuW(lists, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(lists, MF_STRING, ID_CLEAR_MARKS, L"알아요 표시 모두 지우기");
    // Owned by the popup menu from here: destroying that destroys this one too.
    InsertMenuW(popup, after + 1, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(lists),
                L"단어장");

    const ShownWord& shown = Study.shown;
    const bool aWord = shown.kind == ShownKind::Word || shown.kind == ShownKind::Review;
    const bool known = aWord && StatusOf(Study.study, shown.index, Today()) != WordStatus::New;
    InsertMenuW(popup, after + 2, MF_BYPOSITION | MF_STRING | (aWord ? 0 : MF_GRAYED),
                known ? ID_FORGET_WORD : ID_MARK_KNOWN, known ? L"다시 외울래요" : L"이 단어 알아요");
}

void MarkShownWord() {
    const ShownWord shown = Study.shown;
    if (shown.kind != ShownKind::Word && shown.kind != ShownKind::Review) return;
    const std::int32_t today = Today();
    const MarkChange change = MarkKnown(Study.study, shown.index, today);
    // Not stored (the lock or the registry refused): the mark holds for this run, and the learner knows it.
    const bool lost = change.changed && change.store &&
                      !(WriteStoredMark(Study.list, change.name, change.mark) && DeleteCarriedMark(shown.index));
    if (Study.listName.empty()) Study.listName = NameOf(Study.list, AppState.words);
    std::wstring notice = L"이미 알아요";
    if (lost) {
        notice = L"알아요! 저장은 못 했어요";
    } else if (change.changed) {
        notice = change.mark.step == kLearnedStep
                     ? L"외웠어요! 이제 나오지 않아요"
                     : L"알아요! " + std::to_wstring(kReviewDays[change.mark.step - 1]) + L"일 뒤 복습";
    }
    TalkWindow& talk = TalkWindow::Instance();
    talk.ShowNextWord();
    talk.ShowNotice(notice.c_str());
    RefreshAfterChange();
}

bool HandleStudyCommand(HWND owner, WPARAM commandId) {
    if (commandId >= ID_LIST_FIRST && commandId <= ID_LIST_LAST) {
        const std::size_t i = commandId - ID_LIST_FIRST;
        if (i < menuLists.size()) SwitchToList(owner, ChosenName(menuLists[i]));
        return true;
    }
    if (commandId >= ID_RECENT_FIRST && commandId < ID_RECENT_FIRST + kMaxRecentLists) {
        const std::size_t i = commandId - ID_RECENT_FIRST;
        if (i < Study.recent.size()) SwitchToList(owner, Study.recent[i]);
        return true;
    }
    switch (commandId) {
    case ID_MARK_KNOWN: MarkShownWord(); return true;
    case ID_FORGET_WORD: ForgetShownWord(); return true;
    case ID_LIST_OPEN: OpenOtherList(owner); return true;
    case ID_CLEAR_MARKS: ClearAllMarks(owner); return true;
    default: return false;
    }
}
