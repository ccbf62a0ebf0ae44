#include "windows/WordVoice.h"

#include "settings/SettingsStore.h"
#include "speech/SpokenText.h"
#include "state/AppState.h"

namespace {

// Lives until StopSpeaking, on the windows' thread, which is where COM is started for it.
WordSpeaker& Speaker() {
    static WordSpeaker speaker;
    return speaker;
}

}  // namespace

SpeechOptions& Speech() {
    static SpeechOptions options{};
    return options;
}

void ReadSpeechOptions() {
    SpeechOptions& options = Speech();
    options = SpeechOptions{};
    options.eachWord = ReadSetting(SettingId::SpeakEachWord) != 0;
    options.voice = ReadOptionText(kVoiceValue);
}

std::vector<VoiceInfo> JapaneseVoices() {
    return Speaker().JapaneseVoices();
}

void SayWord(const WordEntry& entry) {
    const std::u16string text = SpokenText(entry);
    Speaker().Say(std::wstring_view(reinterpret_cast<const wchar_t*>(text.data()), text.size()), Speech().voice);
}

void OnWordShown(const WordEntry& entry, bool isWord) {
    // With the bubble hidden a new word appears nowhere, so nothing reads it out.
    if (Speech().eachWord && isWord && AppState.showTalk) {
        SayWord(entry);
    } else {
        HushWord();
    }
}

void HushWord() {
    Speaker().Hush();
}

void StopSpeaking() {
    Speaker().Close();
}
