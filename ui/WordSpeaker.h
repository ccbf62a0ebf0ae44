#pragma once
// Speaking through the system's voices (SAPI 5, the speech interface Windows has
// carried since XP): which Japanese voices there are, and saying a text with one of
// them without waiting for it. COM is started on the calling thread, which is the
// windows' thread, on first use. Every failure of COM or of a voice only means
// nothing is said: no call here reports anything to the user or throws.

#include <windows.h>
#include <sapi.h>

#include <string>
#include <string_view>
#include <vector>

#include "ui/ComPtr.h"

struct VoiceInfo {
    std::wstring id;    // the voice's token id: the full path of its registry key
    std::wstring name;  // what the voice calls itself, for the menu
};

// The voice categories searched, in this order: SAPI's own, then the voices that
// Windows installs for its newer speech platform, which SAPI can use as well.
extern const wchar_t* const kVoiceCategories[2];

class WordSpeaker {
public:
    WordSpeaker() = default;
    ~WordSpeaker() { Close(); }
    WordSpeaker(const WordSpeaker&) = delete;
    WordSpeaker& operator=(const WordSpeaker&) = delete;

    // The installed voices whose language is Japanese, in the system's order, each
    // once. Empty when there is none or COM fails.
    std::vector<VoiceInfo> JapaneseVoices();

    // Starts saying `text` with the voice `voiceId`, or with the first Japanese voice
    // when that one is not installed (or voiceId is empty); whatever was still being
    // said is dropped first. Returns at once. False when nothing will be said: no
    // Japanese voice, an empty text, or a failure of COM or of the voice.
    bool Say(std::wstring_view text, std::wstring_view voiceId);
    // Drops whatever is being said or waits to be said.
    void Hush();
    // Hush, then the voice released and COM ended on this thread. Say starts again.
    void Close();

    // The voice Say last chose (its token id), empty before.
    const std::wstring& VoiceInUse() const { return voiceInUse_; }

private:
    bool StartCom();
    // The Japanese voices' tokens, with their infos at the same places.
    std::vector<ComPtr<ISpObjectToken>> JapaneseTokens(std::vector<VoiceInfo>& infos);

    bool comStarted_ = false;  // this object owes COM one CoUninitialize
    bool comTried_ = false;
    bool comUsable_ = false;
    ComPtr<ISpVoice> voice_;
    std::wstring voiceInUse_;
};
