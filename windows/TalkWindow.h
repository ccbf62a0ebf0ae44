#pragma once
// The speech bubble: Talk.png with the current dictionary entry written on it,
// moving on to the next entry at every tick of its word timer.

#include <windows.h>

#include "study/StudyList.h"
#include "windows/FloatingWindow.h"
#include "words/WordEntry.h"

// The bubble's word timer.
constexpr UINT_PTR WORD_TIMER_ID = 1;
// Ends a short notice in the bubble ("알아요! ..."); runs only while one shows.
constexpr UINT_PTR NOTICE_TIMER_ID = 2;
// Reveals the reading and the meaning half an interval after a word came, while
// recall (떠올리기) is on.
constexpr UINT_PTR REVEAL_TIMER_ID = 3;
// Ends a hint in the bubble's two lower rows; runs only while one shows.
constexpr UINT_PTR HINT_TIMER_ID = 4;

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
    // WM_TIMER: the word timer moves on unless the mouse rests on the bubble.
    void OnTimer(UINT_PTR id);
    // The word timer again from now, with the full interval.
    void RestartWordTimer();
    // A short line on the word for a moment, e.g. that it went back to the new words.
    void ShowNotice(const wchar_t* text);
    // The notice after a grading, on the graded word with all its rows; when it
    // ends, the next word comes with a whole interval.
    void ShowGradeNotice(const wchar_t* text);
    // Whether the rows the level hides are drawn: the mouse rests on the bubble,
    // a grading's notice speaks of the word, or it was revealed.
    bool ShowsEveryRow() const;
    // A hint of two lines in the reading's and the meaning's rows for some seconds,
    // whatever word shows meanwhile (the headword stays).
    void ShowHint(const wchar_t* first, const wchar_t* second);
    void Repaint();
    // WM_MOUSEMOVE and WM_MOUSELEAVE: while the mouse rests on the bubble the word
    // stays, and the rows the level hides show as well.
    void OnMouseMove(LPARAM point);
    void OnMouseLeave();
    // WM_MOUSEWHEEL: up goes back through the words shown before, down forward again.
    void OnWheel(WPARAM wParam);
    // One word back through the words shown before, or forward again (past the newest, a
    // new word), as one notch of the wheel; the word then gets its whole interval.
    void StepWord(bool back);
    // The rows the level (or recall) hides show as well, until the next word: recall's
    // reveal half an interval after the word came, and the key for it.
    void RevealHiddenRows();
    // WM_LBUTTONDBLCLK and the release after it: a double click that is not a drag
    // marks the word. The release ends any drag and stores the bubble's place; true
    // when it ends such a double click, whose marking is the caller's (the study
    // commands act on the bubble, so the bubble does not call them).
    void OnDoubleClick(LPARAM point);
    bool OnLeftRelease();
    // WM_CAPTURECHANGED: a drag another window ended is stored as one the release ended.
    void OnCaptureLost();
    void Paint();
    // Draws the picture and the fields the difficulty level shows on target.
    void DrawContent(HDC dc);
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
    wchar_t notice[64];  // empty when none shows (plain data: the object starts zeroed)
    bool gradeNotice;    // the notice is a grading's: the next word comes when it ends
    const wchar_t* hint[2];  // null when none shows; texts that live for the run
    bool hovering;       // the mouse rests on the bubble
    bool tickWaiting;    // a word tick came while it did
    bool markOnRelease;  // the second press of a double click, until its release
    bool revealed;       // the hidden rows show, until the word changes
    int wheelDelta;      // turned but less than a notch

private:
    TalkWindow() = default;
    // TakeScale, and the text area at the new scale.
    void TakeTalkScale(int newDpi);
    void Construct(HWND window);
    // At a release (afterDrag: a press on the bubble began what ends here): moved by
    // the user, from now on it stays where they put it; a click (which moves nothing,
    // see NoteDragDistance), or a drag that ends where it began, changes nothing about
    // that. The place is stored either way.
    void StorePlaceAfterPress(bool afterDrag);
    void Show(const ShownWord& shown);
    // The reviews due today, told once a day in the bubble before the first of them.
    void TellReviewsDue(std::int32_t today);
    void StepOnce(bool back);
    void InvalidateText();
    // Takes the notice away (and its timer), leaving the word on display.
    void EndNotice();
};

// What the meaning row says when the word list holds no entry at all.
constexpr wchar_t kEmptyListNotice[] = L"jap_dic_uni.txt에 단어가 없습니다";
// What the bubble says when every word of the list is known and none is due.
constexpr wchar_t kAllKnownNotice[] = L"이 단어장의 단어를 모두 외웠습니다!";
constexpr wchar_t kAllKnownHint[] = L"단어장 메뉴에서 다른 단어장을 골라 보세요";
// The mark of a word that came back for review.
constexpr wchar_t kReviewMark[] = L"복습";

