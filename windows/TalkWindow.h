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
    // Level with the character and touching its left edge, wholly on the work area.
    POINT DefaultPosition() const;
    // Back beside the character after it moved, unless the user put the bubble elsewhere.
    void KeepBesideCharacter();
    // Talk_Pos_X, Talk_Pos_Y and Talk_Placed for where the bubble stands now.
    void StorePlace();
    void ShowNextWord();
    void Paint();
    // Draws the picture and the fields the difficulty level shows on target.
    void DrawContent(HDC target);
    void StopWordTimer();
    // True when the picture, drawn, covers the whole window (opaque and at least the
    // window's size), so the background fill under it can be left out.
    bool PictureCoversWindow() const;

    WordEntry currentWord;
    LOGFONTW textFont;
    RECT textRect;
    // 1 once the user has dragged the bubble somewhere: it then stays there. 0 while
    // it keeps its default place beside the character, wherever the character goes.
    std::int32_t placed;

private:
    TalkWindow() = default;
    // TakeScale, and the text area at the new scale.
    void TakeTalkScale(int newDpi);
    void Construct(HWND window);
};

// What the meaning row says when the word list holds no entry at all.
constexpr wchar_t kEmptyListNotice[] = L"jap_dic_uni.txt에 단어가 없습니다";

INT_PTR CALLBACK TalkDialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
