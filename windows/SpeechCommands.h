#pragma once
// The menu's 소리 items: the word on display read out by the system's Japanese voice
// (windows/WordVoice.h), on request or with every new word, and the choice among
// several such voices.

#include <windows.h>

// "이 단어 듣기": says the reading of the word on display. Nothing when no word is on
// display or there is no Japanese voice. Also what a key that works from anywhere calls.
void SpeakShownWord();

// Adds the 소리 submenu to a popup menu being opened, above "이 프로그램은?". Without a
// Japanese voice its items are greyed, and the first time in a run, the bubble says
// how to add one.
void AddSpeechItems(HMENU popup);

// True when commandId is one of the 소리 items (and it has been carried out).
bool HandleSpeechCommand(WPARAM commandId);

// The bubble's hint when there is no Japanese voice, its two rows.
constexpr wchar_t kNoVoiceHintFirst[] = L"설정 → 시간 및 언어 → 음성에서";
constexpr wchar_t kNoVoiceHintSecond[] = L"일본어 음성을 추가하면 단어를 들을 수 있어요";
