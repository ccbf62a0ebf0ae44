#pragma once
// The voice that reads the words out: the two stored speech options, and the word
// said, or what is being said stopped, as words come and go. Below the bubble, which
// tells it of each new word; the 소리 menu items (windows/SpeechCommands.h) set it.
// Whatever fails in the speech interface costs only the sound.

#include <string>
#include <vector>

#include "ui/WordSpeaker.h"
#include "words/WordEntry.h"

struct SpeechOptions {
    bool eachWord;       // "새 단어마다 읽어 주기"
    std::wstring voice;  // the chosen voice's token id, empty for the system's first
    bool hintShown;      // the no-voice hint has been shown in this run
};

// The options as this run has them.
SpeechOptions& Speech();

// At start: the options as stored, the hint not yet shown. Starts nothing: COM and
// the voices wait until something is to be said or the menu opens.
void ReadSpeechOptions();

// The Japanese voices installed now, in the system's order.
std::vector<VoiceInfo> JapaneseVoices();

// Says what is spoken for `entry` (speech/SpokenText.h) with the chosen voice, or the
// first Japanese one; whatever was being said stops first.
void SayWord(const WordEntry& entry);

// The bubble shows a new entry (isWord: a word of the list, not a notice): what is
// still being said stops, and with "새 단어마다 읽어 주기" on and the bubble shown, the
// word is said, once for this showing.
void OnWordShown(const WordEntry& entry, bool isWord);

// Stops whatever is being said.
void HushWord();

// The end of the run: nothing more is said, the voice is let go and COM is ended.
void StopSpeaking();
