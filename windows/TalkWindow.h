#pragma once
// The speech bubble: Talk.png with the current dictionary entry written on it,
// moving on to the next entry at every tick of its word timer.

#include <windows.h>

#include "windows/FloatingWindow.h"
#include "words/WordEntry.h"

// The bubble's only timer.
constexpr UINT_PTR WORD_TIMER_ID = 1;

class TalkWindow : public FloatingWindow {
public:
    // The one object, built from the handle of the first message that reaches
    // TalkDialogProc and kept until the process ends.
    static TalkWindow& From(HWND hwnd);
    static TalkWindow& Instance();

    void PlaceAtStart();
    // WM_DPICHANGED: the bubble at the new scale, in its default place if it stood
    // there, else where the system suggests, within reach.
    void OnDpiChanged(int newDpi, const RECT& suggested);
    // Level with the character and touching its left edge, within the work area.
    POINT DefaultPosition() const;
    void ShowNextWord();
    void Paint();
    // Draws the picture and the fields the difficulty level shows on target.
    void DrawContent(HDC target);
    void StopWordTimer();

    WordEntry currentWord;
    LOGFONTW textFont;
    RECT textRect;

private:
    TalkWindow() = default;
    // TakeScale, and the text area at the new scale.
    void TakeTalkScale(int newDpi);
    void Construct(HWND window);
};

// What the meaning row says when the word list holds no entry at all.
constexpr wchar_t kEmptyListNotice[] = L"jap_dic_uni.txt에 단어가 없습니다";

INT_PTR CALLBACK TalkDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
