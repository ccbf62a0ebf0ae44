/*
 * Builds the sound submenu anew for a popup being opened and carries out the commands chosen from
 * it. The two halves share menuVoices: AddSpeechItems fills it and numbers the voice items by
 * index, and HandleSpeechCommand turns a command id back into that index, so a voice command has
 * meaning only after a menu was built. Both work on the one set of options behind Speech(), and a
 * choice is changed there first and then stored.
 */
#include "windows/SpeechCommands.h"

#include "res/resource.h"
#include "settings/SettingsStore.h"
#include "speech/VoiceChoice.h"
#include "state/AppState.h"
#include "state/StudyState.h"
#include "windows/TalkWindow.h"
#include "windows/WordVoice.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The voices the open menu lists, by item.
std::vector<VoiceInfo> menuVoices;

bool AWordIsShown() {
    const ShownKind kind = Study.shown.kind;
    return (kind == ShownKind::Word || kind == ShownKind::Review) && !AppState.words.empty();
}

// On Windows both character types are 16 bits wide, so the text is viewed in place, not copied;
// the view holds only while `text` lives unchanged.
std::u16string_view Units(const std::wstring& text) {
    return std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size());
}

}  // namespace

void SpeakShownWord() {
    if (AWordIsShown()) SayWord(TalkWindow::Instance().currentWord);
}

void AddSpeechItems(HMENU popup) {
    int about = -1;
    for (int i = 0, count = GetMenuItemCount(popup); i < count; ++i) {
        if (GetMenuItemID(popup, i) == ID_ABOUT) about = i;
    }
    // The submenu goes in at about - 1, so -1 (no such item) and 0 (nothing above it) both add
    // nothing.
    if (about < 1) return;

    SpeechOptions& options = Speech();
    menuVoices = JapaneseVoices();
    const bool voice = !menuVoices.empty();
    HMENU sound = CreatePopupMenu();
    AppendMenuW(sound, MF_STRING | (voice && AWordIsShown() ? 0 : MF_GRAYED), ID_SPEAK_WORD, L"이 단어 듣기");
    AppendMenuW(sound, MF_STRING | (voice ? 0 : MF_GRAYED) | (options.eachWord ? MF_CHECKED : 0), ID_SPEAK_EACH,
                L"새 단어마다 읽어 주기");
    if (menuVoices.size() > 1) {
        // Several voices: the one that speaks is marked, the stored one or else the first.
        std::vector<std::u16string_view> ids;
        for (const VoiceInfo& info : menuVoices) ids.push_back(Units(info.id));
        const std::size_t chosen = ChosenVoice(ids, Units(options.voice));
        AppendMenuW(sound, MF_SEPARATOR, 0, nullptr);
        // Both ends of the id range are usable, hence the + 1. Voices beyond it get no item, and
        // if the chosen one is among them, none is marked.
        const std::size_t listed = std::min<std::size_t>(menuVoices.size(), ID_VOICE_LAST - ID_VOICE_FIRST + 1);
        for (std::size_t i = 0; i < listed; ++i) {
            const UINT id = static_cast<UINT>(ID_VOICE_FIRST + i);
            AppendMenuW(sound, MF_STRING, id, menuVoices[i].name.c_str());
            // The group is this single item: the submenu is new, so no other mark needs clearing.
            if (i == chosen) CheckMenuRadioItem(sound, id, id, id, MF_BYCOMMAND);
        }
    }
    // Owned by the popup menu from here: destroying that destroys this one too. Above
    // the separator over "이 프로그램은?".
    InsertMenuW(popup, about - 1, MF_BYPOSITION | MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(sound), L"소리");
    if (!voice && !options.hintShown) {
        options.hintShown = true;
        TalkWindow::Instance().ShowHint(kNoVoiceHintFirst, kNoVoiceHintSecond);
    }
}

bool HandleSpeechCommand(WPARAM commandId) {
    SpeechOptions& options = Speech();
    if (commandId == ID_SPEAK_WORD) {
        SpeakShownWord();
        return true;
    }
    if (commandId == ID_SPEAK_EACH) {
        options.eachWord = !options.eachWord;
        WriteSetting(SettingId::SpeakEachWord, options.eachWord ? 1 : 0);
        if (!options.eachWord) HushWord();
        return true;
    }
    if (commandId >= ID_VOICE_FIRST && commandId <= ID_VOICE_LAST) {
        const std::size_t i = commandId - ID_VOICE_FIRST;
        // ID_VOICE_FIRST + 2 gives i = 2, the third voice listed. An id past the list changes
        // nothing but still counts as handled.
        if (i < menuVoices.size()) {
            options.voice = menuVoices[i].id;
            WriteOptionText(kVoiceValue, options.voice);
        }
        return true;
    }
    return false;
}
