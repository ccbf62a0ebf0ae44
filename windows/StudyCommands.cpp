#include "windows/StudyCommands.h"

#include "lists/ListFacts.h"
#include "lists/ListFiles.h"
#include "lists/ReadWordList.h"
#include "res/resource.h"
#include "settings/SettingsStore.h"
#include "settings/StudyStore.h"
#include "state/AppState.h"
#include "state/StudyState.h"
#include "study/Progress.h"
#include "study/Grading.h"
#include "study/RelearnRecord.h"
#include "study/WordLists.h"
#include "ui/OpenFileDialog.h"
#include "ui/ProgramFiles.h"
#include "win32/WideText.h"
#include "windows/ProgressWindow.h"
#include "windows/TalkWindow.h"
#include "windows/TrayIcon.h"
#include "words/TextLayout.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace {

constexpr wchar_t kCaption[] = L"단어장";

// Its name, made once the facts it needs are known: the full list's name needs the
// level lists beside it, read now (when a list is chosen, or at start before any
// window shows) unless they are known already.
std::wstring KeptNameOf(const WordListRef& list) {
    if (IsFullList(list.name)) ListFacts::Shared().ReadNow(LevelFiles());
    return ListNameOf(list);
}

// The name the menu's list `item` is chosen under. The list in use keeps its
// name, so its place and marks go on. Another list goes by the name the menu
// opens it under, unless only its other name holds what was stored for it: the
// same file chosen at a start from the other place (its bare name in the program's
// folder, its full path from elsewhere), whose place and marks are its own.
WordListRef ChosenName(const WordListRef& item) {
    if (SameList(item, Study.list)) return Study.list;
    if (IsFullList(item.name)) return item;
    const WordListRef other = ResolveList(IsFolderList(item.name) ? item.file : Wide(OutsideListName(Units(item.name))));
    if (!HasStoredList(item.name) && HasStoredList(other.name) && SameList(other, item)) return other;
    return item;
}

// Reads no file: the count is what is known of the list (lists/ListFacts.h), and a
// list not known now, or that cannot be read, shows without one.
void AddListItem(HMENU lists, UINT id, const WordListRef& list) {
    const std::optional<std::size_t> words = ListFacts::Shared().Words(list.file);
    const std::wstring name = ListNameOf(list);
    const std::wstring text = words ? Wide(ListMenuText(Units(name), *words)) : name;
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

// How many of the values that cannot be read a message names one by one.
constexpr std::size_t kValuesNamed = 5;

std::wstring TypeName(DWORD type) {
    switch (type) {
    case REG_NONE: return L"REG_NONE";
    case REG_SZ: return L"REG_SZ";
    case REG_EXPAND_SZ: return L"REG_EXPAND_SZ";
    case REG_BINARY: return L"REG_BINARY";
    case REG_DWORD: return L"REG_DWORD";
    case REG_DWORD_BIG_ENDIAN: return L"REG_DWORD_BIG_ENDIAN";
    case REG_MULTI_SZ: return L"REG_MULTI_SZ";
    case REG_QWORD: return L"REG_QWORD";
    default: return L"형식 " + std::to_wstring(type);
    }
}

// Where the values are and what each one is, so that a learner (or whoever helps
// them) can find them in the registry editor: key, name, type and size.
std::wstring DescribeUnreadable(const std::vector<StoredValue>& values) {
    std::wstring text = L"HKEY_CURRENT_USER\\" LISTS_KEY + Study.list.name + L"\\MarkBuckets 아래:";
    for (std::size_t i = 0; i < values.size() && i < kValuesNamed; ++i) {
        const StoredValue& value = values[i];
        text += L"\n  " + Wide(value.name) + L" (" + TypeName(value.type) + L", " +
                std::to_wstring(value.bytes.size()) + L"바이트)";
    }
    if (values.size() > kValuesNamed) text += L"\n  그 밖에 " + std::to_wstring(values.size() - kValuesNamed) + L"개";
    return text;
}

void TellUnreadable(HWND owner, const std::vector<StoredValue>& values) {
    if (values.empty()) return;
    const std::wstring text = L"저장된 '알아요' 표시 가운데 읽을 수 없는 값이 " + std::to_wstring(values.size()) +
                              L"개 있습니다.\n" + DescribeUnreadable(values) +
                              L"\n\n그 값은 지우거나 바꾸지 않고 그대로 두었고, 그 값에 든 단어는 표시가 없는 것으로 "
                              L"봅니다. 단어장 메뉴의 '알아요 표시 모두 지우기'에서 함께 지울 수 있습니다.";
    MessageBoxW(owner, text.c_str(), kCaption, MB_OK | MB_ICONWARNING);
}

// The list's gradings per day. Unreadable, they are lost for the charts of the past,
// which start afresh from the next grading: the learner is told before that writes over them.
void LoadGradings(HWND owner) {
    Study.gradingsRestarted = ReadGradingDays(Study.list.name, Study.gradings) == StoredState::Unreadable;
    if (!Study.gradingsRestarted) return;
    MessageBoxW(owner,
                L"저장된 학습 기록(날마다 알아요·모르겠어요를 고른 수)을 읽을 수 없습니다.\n"
                L"학습 현황의 지난 기록은 오늘부터 새로 셉니다. '알아요' 표시는 그대로입니다.",
                kCaption, MB_OK | MB_ICONWARNING);
}

// Opens `list` in place of the list in use. A list that cannot be read, or holds
// no word, leaves everything as it was.
// The choice of a list, its place and the lists from elsewhere are the program's
// own values: one of the wrong type is replaced when written. When the registry
// refuses, the learner is told once a run that the choice will not be kept.
void TellChoiceNotKept(HWND owner) {
    static bool told = false;
    if (told) return;
    told = true;
    MessageBoxW(owner,
                L"고른 단어장을 저장하지 못했습니다.\n이번 실행에서는 이 단어장을 쓰지만, 다음에 시작하면 "
                L"전에 쓰던 단어장으로 시작합니다.",
                kCaption, MB_OK | MB_ICONWARNING);
}

bool SwitchToList(HWND owner, const WordListRef& list) {
    WordList words;
    ListDamage damage;
    const ListRead read = ListFacts::Shared().ReadList(list.file, words, &damage);
    // As at start: the list's lines left out, or why it gave no word.
    const std::wstring notice = ListNotice(damage, list.name);
    if (!notice.empty()) MessageBoxW(owner, notice.c_str(), kCaption, MB_OK | MB_ICONWARNING);
    if (read != ListRead::Read || words.empty()) {
        const std::wstring text =
            NoWordReason(L"단어장", read, !notice.empty()) + list.name + L"\n\n지금 쓰는 단어장을 그대로 씁니다.";
        MessageBoxW(owner, text.c_str(), kCaption, MB_OK | MB_ICONWARNING);
        return false;
    }
    StoreListPlace();
    AppState.words = std::move(words);
    Study.list = list;
    Study.listName = KeptNameOf(list);
    std::int32_t place = 0;
    StoredState placeState = StoredState::Missing;
    if (UsingFullList()) {
        if (SettingStored(SettingId::DicCount)) placeState = StoredState::Read;
        place = ReadSetting(SettingId::DicCount);
    } else {
        placeState = ReadListPlace(list.name, place);
    }
    // A list chosen for the first time starts with its first word; so does one whose
    // place is of the wrong type, which the next write replaces.
    if (placeState == StoredState::Read) {
        SetUpWordCursor(AppState.cursor, AppState.words, place, AppState.wordIndex);
    } else {
        SetUpWordCursorBeforeFirst(AppState.cursor, AppState.words, AppState.wordIndex);
    }
    if (!WriteChosenList(list.name)) TellChoiceNotKept(owner);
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
    const WordListRef list = ResolveList(path);
    // A list of the menu's own folder opened this way is that list, under the name
    // the menu chooses it by, not a second entry among the lists from elsewhere.
    for (const WordListRef& item : FolderLists()) {
        if (SameList(item, list)) {
            SwitchToList(owner, ChosenName(item));
            return;
        }
    }
    if (!SwitchToList(owner, list)) return;
    std::vector<std::u16string> names;
    for (const WordListRef& known : Study.recent) names.emplace_back(Units(known.name));
    RememberRecentList(names, Units(list.name));
    // The lists kept keep the files they were resolved to; only the new one is added.
    std::vector<WordListRef> recent;
    for (const std::u16string& name : names) {
        const auto same = [&](const WordListRef& known) { return SameFileName(Units(known.name), name); };
        const auto known = std::find_if(Study.recent.begin(), Study.recent.end(), same);
        recent.push_back(SameFileName(Units(list.name), name) || known == Study.recent.end() ? list : *known);
    }
    Study.recent = std::move(recent);
    if (!WriteRecentLists(ListNames(Study.recent))) TellChoiceNotKept(owner);
}

void ClearAllMarks(HWND owner) {
    const std::wstring text = Study.listName.empty() ? L"이 단어장" : L"'" + Study.listName + L"'";
    const std::wstring question = text + L"의 '알아요' 표시를 모두 지울까요?\n모든 단어가 다시 차례대로 나옵니다.";
    if (MessageBoxW(owner, question.c_str(), kCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) return;
    ClearMarks(Study.marks);
    // Values that cannot be read are left alone unless the learner, asked once,
    // wants them gone too: otherwise the start would tell of them every time.
    const std::vector<StoredValue> unreadable = UnreadableBuckets(ReadStoredMarks(Study.list.name));
    bool unreadableToo = false;
    if (!unreadable.empty()) {
        const std::wstring also = L"읽을 수 없는 값 " + std::to_wstring(unreadable.size()) + L"개도 지울까요?\n" +
                                  DescribeUnreadable(unreadable) +
                                  L"\n\n'아니요'를 고르면 그 값은 그대로 두고, 시작할 때마다 다시 알려 드립니다.";
        unreadableToo = MessageBoxW(owner, also.c_str(), kCaption, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) == IDYES;
    }
    const bool stored = DeleteStoredMarks(Study.list.name, unreadableToo);
    if (stored && unreadableToo) {
        // Gone from the store: this run's markings may be stored again.
        Study.marks.unreadableBuckets.reset();
    }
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
    const std::u16string* carried = CarriedMarkName(Study.marks, index);
    if (carried == nullptr) return true;
    if (!DeleteStoredMark(Study.list.name, *carried)) return false;
    DropCarriedMark(Study.marks, index);
    return true;
}

// Stores a marking's change: false when it cannot be, so that the screen never
// says it was kept. A word whose stored value cannot be read is never written.
bool StoreMarkChange(const MarkChange& change, std::size_t index) {
    return change.store && WriteStoredMark(Study.list.name, change.name, change.mark) && DeleteCarriedMark(index);
}

void ForgetShownWord() {
    const ShownWord& shown = Study.shown;
    if (shown.kind != ShownKind::Word && shown.kind != ShownKind::Review) return;
    if (!ForgetWord(Study.marks, shown.index)) return;
    const bool lost = MarkIsStored(Study.marks, shown.index) &&
                      !(DeleteStoredMark(Study.list.name, MarkValueName(AppState.words[shown.index])) &&
                        DeleteCarriedMark(shown.index));
    Study.shown.kind = ShownKind::Word;
    TalkWindow::Instance().ShowNotice(lost ? L"다시 외울래요! 저장은 못 했어요" : L"다시 외울 단어로 돌렸어요");
    UpdateTrayTip();
}

// 떠올리기 under the three levels of 난이도 조절, checked while it is on.
void AddRecallItem(HMENU popup) {
    for (int i = 0, count = GetMenuItemCount(popup); i < count; ++i) {
        HMENU levels = GetSubMenu(popup, i);
        if (levels == nullptr || GetMenuState(levels, ID_LEVEL_HARD, MF_BYCOMMAND) == static_cast<UINT>(-1)) continue;
        AppendMenuW(levels, MF_SEPARATOR, 0, nullptr);
        AppendMenuW(levels, MF_STRING | (AppState.recall ? MF_CHECKED : 0), ID_RECALL, L"떠올리기 : 한자만 먼저 나옵니다");
        return;
    }
}

void ToggleRecall() {
    AppState.recall = AppState.recall ? 0 : 1;
    // The word on display stays as it is drawn; the next one comes alone.
    TalkWindow::Instance().RevealHiddenRows();
    TalkWindow::Instance().Repaint();
    WriteSetting(SettingId::Recall, AppState.recall);
}

}  // namespace

void StartStudy(HWND owner) {
    // Chosen before (by the learner, or by the start from what it read), it was resolved then.
    if (Study.list.name.empty()) Study.list = ResolveList(Wide(kFullListFile));
    SetUpStudyList(Study.marks, AppState.words);
    ForgetShown(Study.history);
    Study.shown = ShownWord{ShownKind::Empty, 0};
    const std::int32_t today = Today();
    const StoredMarks stored = ReadStoredMarks(Study.list.name);
    LoadMarks(Study.marks, stored, today);
    // Stored as made today, so that the next start does not take them for today's again.
    for (const std::uint32_t first : Study.marks.datedAhead) {
        const MarkChange change = DatedAheadMark(Study.marks, first);
        if (change.store && WriteStoredMark(Study.list.name, change.name, change.mark)) DeleteCarriedMark(first);
    }
    RelearnRecord relearn;
    const StoredState relearnState = ReadRelearn(Study.list.name, relearn);
    Study.relearnUnreadable = relearnState == StoredState::Unreadable;
    LoadRelearn(Study.marks, relearn, today);
    // What is stored already, so that a list whose queue stays as it was is not written.
    Study.relearnStored = EncodeRelearnRecord(relearnState == StoredState::Read ? relearn : RelearnRecord{});
    if (Study.listName.empty() && StudyInUse()) Study.listName = KeptNameOf(Study.list);
    TellUnreadable(owner, UnreadableBuckets(stored));
    LoadGradings(owner);
}

void StoreRelearn() {
    if (Study.relearnUnreadable || Study.marks.words == nullptr) return;
    const RelearnRecord record = SaveRelearn(Study.marks);
    std::vector<std::uint8_t> bytes = EncodeRelearnRecord(record);
    if (bytes == Study.relearnStored) return;
    if (WriteRelearn(Study.list.name, record)) Study.relearnStored = std::move(bytes);
}

void StoreListPlace() {
    if (UsingFullList()) {
        WriteSetting(SettingId::DicCount, AppState.wordIndex);
    } else {
        WriteListPlace(Study.list.name, AppState.wordIndex);
    }
    StoreRelearn();
}

bool StudyInUse() { return Study.chosen || Study.marks.knownEntries > 0; }

void ReadListsAhead() {
    std::vector<std::wstring> files = LevelFiles();
    for (const WordListRef& list : FolderLists()) files.push_back(list.file);
    for (const WordListRef& list : Study.recent) files.push_back(list.file);
    ListFacts::Shared().ReadAhead(files);
}

std::wstring CurrentListName() {
    if (Study.listName.empty()) Study.listName = KeptNameOf(Study.list);
    return Study.listName;
}

namespace {
// The reviews due today as the tray tip last said, so that a word change tells the shell
// only when the number changed.
std::size_t tipDue = static_cast<std::size_t>(-1);
}  // namespace

void UpdateTrayTip() {
    if (!StudyInUse() || !AppState.mainHwnd) return;
    tipDue = ReviewsDueToday(Study.marks, Today());
    tray::SetTip(AppState.mainHwnd, StudyTrayTip(Units(CurrentListName()), tipDue, Study.marks.knownEntries,
                                                 AppState.words.size(), kTrayTipUnits));
    FollowProgress();
}

void FollowWordChange() {
    if (StudyInUse() && ReviewsDueToday(Study.marks, Today()) != tipDue) UpdateTrayTip();
    FollowProgress();
}

void AddStudyItems(HMENU popup) {
    int after = -1;
    for (int i = 0, count = GetMenuItemCount(popup); i < count; ++i) {
        if (GetMenuItemID(popup, i) == ID_SET_INTERVAL) after = i;
    }
    if (after < 0) return;

    HMENU lists = CreatePopupMenu();
    std::vector<WordListRef> folder = FolderLists();
    if (folder.size() > ID_LIST_LAST - ID_LIST_FIRST + 1) folder.resize(ID_LIST_LAST - ID_LIST_FIRST + 1);
    Study.menuLists.clear();
    for (std::size_t i = 0; i < folder.size(); ++i) {
        AddListItem(lists, static_cast<UINT>(ID_LIST_FIRST + i), folder[i]);
        Study.menuLists.push_back(folder[i]);
    }
    for (std::size_t i = 0; i < Study.recent.size() && i < kMaxRecentLists; ++i) {
        // Opened from elsewhere by an earlier run, it may stand in the folder now.
        const WordListRef& recent = Study.recent[i];
        const auto inFolder = [&](const WordListRef& item) { return SameList(item, recent); };
        if (std::any_of(folder.begin(), folder.end(), inFolder)) continue;
        AddListItem(lists, static_cast<UINT>(ID_RECENT_FIRST + i), recent);
    }
    AppendMenuW(lists, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(lists, MF_STRING, ID_LIST_OPEN, L"다른 단어장 열기...");
    AppendMenuW(lists, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(lists, MF_STRING, ID_CLEAR_MARKS, L"알아요 표시 모두 지우기");
    // Owned by the popup menu from here: destroying that destroys this one too.
    InsertMenuW(popup, after + 1, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(lists),
                L"단어장");

    AddRecallItem(popup);

    const ShownWord& shown = Study.shown;
    const bool aWord = shown.kind == ShownKind::Word || shown.kind == ShownKind::Review;
    const bool known = aWord && StatusOf(Study.marks, shown.index, Today()) != WordStatus::New;
    const UINT grey = aWord ? 0 : MF_GRAYED;
    InsertMenuW(popup, after + 2, MF_BYPOSITION | MF_STRING | grey, ID_MARK_KNOWN, L"알아요");
    InsertMenuW(popup, after + 3, MF_BYPOSITION | MF_STRING | grey, ID_MARK_UNKNOWN, L"모르겠어요");
    if (known) InsertMenuW(popup, after + 4, MF_BYPOSITION | MF_STRING, ID_FORGET_WORD, L"다시 외울래요");
}

void GradeShownWord(Grade grade) {
    const ShownWord shown = Study.shown;
    if (shown.kind != ShownKind::Word && shown.kind != ShownKind::Review) return;
    const GradeOutcome outcome = GradeWord(Study.marks, shown.index, grade, Today());
    // Not stored (its stored value cannot be read, so it is left alone; or the lock or
    // the registry refused): the mark holds for this run, and the learner knows it.
    const bool lost = outcome.mark.changed && !StoreMarkChange(outcome.mark, shown.index);
    if (outcome.relearnChanged) StoreRelearn();
    if (Study.listName.empty()) Study.listName = KeptNameOf(Study.list);
    const std::u16string notice = GradeNotice(FieldText(AppState.words[shown.index], TextField::Hanja), outcome, !lost);
    if (outcome.mark.changed || outcome.relearnChanged) RecordGrading(grade);
    TalkWindow::Instance().ShowGradeNotice(Wide(notice).c_str());
    UpdateTrayTip();
}

void MarkShownWord() { GradeShownWord(Grade::Known); }

void RecordGrading(Grade grade) {
    const std::int32_t today = Today();
    // Not written (the lock or the registry refused, or another copy left a value that
    // cannot be read): the day's count holds for this run.
    if (WriteGrading(Study.list.name, today, grade, Study.gradingsRestarted, Study.gradings) != GradingWrite::Written) {
        AddGrading(Study.gradings, today, grade);
    }
}

bool HandleStudyCommand(HWND owner, WPARAM commandId) {
    if (commandId >= ID_LIST_FIRST && commandId <= ID_LIST_LAST) {
        const std::size_t i = commandId - ID_LIST_FIRST;
        if (i < Study.menuLists.size()) SwitchToList(owner, ChosenName(Study.menuLists[i]));
        return true;
    }
    if (commandId >= ID_RECENT_FIRST && commandId < ID_RECENT_FIRST + kMaxRecentLists) {
        const std::size_t i = commandId - ID_RECENT_FIRST;
        if (i < Study.recent.size()) SwitchToList(owner, Study.recent[i]);
        return true;
    }
    switch (commandId) {
    case ID_MARK_KNOWN: GradeShownWord(Grade::Known); return true;
    case ID_MARK_UNKNOWN: GradeShownWord(Grade::Unknown); return true;
    case ID_FORGET_WORD: ForgetShownWord(); return true;
    case ID_RECALL: ToggleRecall(); return true;
    case ID_LIST_OPEN: OpenOtherList(owner); return true;
    case ID_CLEAR_MARKS: ClearAllMarks(owner); return true;
    default: return false;
    }
}
