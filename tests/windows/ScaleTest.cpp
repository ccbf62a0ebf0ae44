/*
 * Checks that the character's window and its bubble follow a change of display scale in size,
 * place, pictures, fonts and tray icon. Windows' part is played by SendScaleChange, which sends
 * WM_DPICHANGED by hand, so the machine's real scale stays as it is. Stored positions or a picture
 * that a run must find at its start are written before StartRun; the windows are then driven from
 * the callback given to RunMainWindow. Results are read back from window rectangles, the windows'
 * own dpi fields, pixels drawn into memory bitmaps, and the shell calls kept by TrayIconRecorder.
 */
#include "res/resource.h"
#include "state/AppState.h"
#include "tests/support/WinTestSupport.h"
#include "ui/PictureCache.h"
#include "ui/WindowDpi.h"
#include "windows/MainWindow.h"
#include "windows/Placement.h"
#include "windows/TalkWindow.h"
#include "words/DisplayScale.h"
#include "words/TextLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace testing_support;

namespace {

using ScaledWindows = ProgramTest;

// What Windows sends a window that is to be drawn at `dpi`: the new scale in both
// halves and the rectangle it suggests, here the window's corner at its new size.
void SendScaleChange(HWND hwnd, int dpi, int width, int height) {
    // The suggestion keeps the window's present top-left corner, so a window that then stands
    // elsewhere was moved by its own rules. width and height are sizes at 96 DPI, which is 100 %.
    const RECT now = WindowRectOf(hwnd);
    RECT suggested{now.left, now.top, now.left + ScaleForDpi(width, dpi), now.top + ScaleForDpi(height, dpi)};
    // SendMessageW returns only when the window has handled the message, so the pointer to the
    // local rectangle stays valid throughout and callers can check the new size at once.
    SendMessageW(hwnd, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

// True as soon as one monitor's work area accepts the window's rectangle, so a window on a second
// monitor counts as reachable too.
bool Reachable(HWND hwnd) {
    const RECT rect = WindowRectOf(hwnd);
    for (const RECT& area : MonitorWorkAreas(WorkArea())) {
        if (IsUsablePlace(rect, area)) return true;
    }
    return false;
}

TEST_F(ScaledWindows, StartUpDecodesEachPictureOnceAndPaintsDrawTheKeptCopy) {
    PictureCache& pictures = PictureCache::Shared();
    // The cache is shared, so its counts may already be above zero from an earlier test in the
    // same process. Only the difference from these starting values is checked.
    const int back = pictures.Decodes(L"BackPic.png"), talk = pictures.Decodes(L"Talk.png");
    StartRun();
    RunMainWindow([&] {
        for (int i = 0; i < 3; ++i) {
            // RDW_UPDATENOW paints before the call returns. With invalidation alone, the three
            // rounds could merge into a single WM_PAINT and prove nothing about repeated drawing.
            RedrawWindow(AppState.mainHwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            RedrawWindow(AppState.talkHwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            // The word timer's message is sent directly instead of waiting for the timer;
            // UpdateWindow then paints whatever the handling left invalid.
            SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
            UpdateWindow(AppState.talkHwnd);
        }
        // The difference covers start-up and the three rounds together: 0 would mean the file was
        // never decoded, 2 or more that a paint decoded it again.
        EXPECT_EQ(pictures.Decodes(L"BackPic.png") - back, 1);
        EXPECT_EQ(pictures.Decodes(L"Talk.png") - talk, 1);
    });
}

TEST_F(ScaledWindows, AChangeOfScaleResizesBothWindowsAndKeepsThemInTheirPlaces) {
    StartRun();
    RunMainWindow([] {
        const RECT area = WorkArea();
        // Either window may hear of the change first.
        struct Case { int dpi; bool bubbleFirst; };
        // The cases run on the same two windows, each starting from the sizes and places the one
        // before left. The last goes from 192 down to 96, so shrinking is tried as well as
        // growing.
        const Case cases[] = {{120, false}, {144, true}, {192, false}, {96, true}};
        for (const Case& c : cases) {
            // When the bubble hears first, the character's window still has its old size. Growing
            // from the right-hand corner then moves the character's left edge, so the bubble must
            // be placed again after the second message for the checks below to hold.
            if (c.bubbleFirst) SendScaleChange(AppState.talkHwnd, c.dpi, kTalkWidth, kTalkHeight);
            SendScaleChange(AppState.mainHwnd, c.dpi, kMainWidth, kMainHeight);
            if (!c.bubbleFirst) SendScaleChange(AppState.talkHwnd, c.dpi, kTalkWidth, kTalkHeight);
            const RECT main = WindowRectOf(AppState.mainHwnd);
            const RECT talk = WindowRectOf(AppState.talkHwnd);
            EXPECT_EQ(main.right - main.left, ScaleForDpi(kMainWidth, c.dpi)) << c.dpi;
            EXPECT_EQ(main.bottom - main.top, ScaleForDpi(kMainHeight, c.dpi)) << c.dpi;
            EXPECT_EQ(talk.right - talk.left, ScaleForDpi(kTalkWidth, c.dpi)) << c.dpi;
            EXPECT_EQ(talk.bottom - talk.top, ScaleForDpi(kTalkHeight, c.dpi)) << c.dpi;
            EXPECT_EQ(main.right, area.right) << c.dpi << ": the character stays in its corner";
            EXPECT_EQ(main.bottom, area.bottom) << c.dpi;
            // A RECT's right edge is exclusive, so equal values mean the two windows touch with
            // neither a gap nor an overlap.
            EXPECT_EQ(talk.right, main.left) << c.dpi << ": the bubble stays beside it";
            EXPECT_EQ(talk.top, main.top) << c.dpi;
            // AppState keeps the character's width apart from the window itself, so it has to be
            // brought up to date with each resize.
            EXPECT_EQ(AppState.mainWidth, main.right - main.left);
            EXPECT_EQ(TalkWindow::Instance().dpi, c.dpi);
        }
    });
}

// However large the scale (thousands of DPI from damaged settings) or the picture
// (thousands of pixels a side), each window fits on the work area: its scale is
// capped, the picture drawn smaller with its key colour exact.
TEST_F(ScaledWindows, AnAbsurdScaleOrAnOutsizePictureStillFitsTheWorkArea) {
    // Written before StartRun so that the first window is already sized from it.
    WritePicture(L"BackPic.png", 1900, 1300);
    StartRun();
    RunMainWindow([] {
        const RECT area = WorkArea();
        // Compares sizes only; where the window stands plays no part.
        const auto fits = [&area](HWND hwnd) {
            const RECT rect = WindowRectOf(hwnd);
            return rect.right - rect.left <= area.right - area.left && rect.bottom - rect.top <= area.bottom - area.top;
        };
        EXPECT_TRUE(fits(AppState.mainHwnd)) << "an outsize character at 100 %";
        // The cap shows as a lowered dpi in the window itself. This needs a work area narrower
        // than 1900 or lower than 1300 pixels; on a larger one the picture would fit at 96.
        EXPECT_LT(MainWindow::Instance().dpi, 96);
        // Even the smallest of these is ten times the 96 DPI of 100 %.
        for (const int dpi : {960, 9600, 96000}) {
            SendScaleChange(AppState.mainHwnd, dpi, kMainWidth, kMainHeight);
            SendScaleChange(AppState.talkHwnd, dpi, kTalkWidth, kTalkHeight);
            EXPECT_TRUE(fits(AppState.mainHwnd)) << dpi;
            EXPECT_TRUE(fits(AppState.talkHwnd)) << dpi;
            EXPECT_LT(TalkWindow::Instance().dpi, dpi);
            // The lower bound rules out a cap that simply falls back to 100 %: the bubble must
            // still grow, only not past the work area.
            EXPECT_GT(TalkWindow::Instance().dpi, 96) << "as large as fits";
        }
        // The character's corner, drawn at its capped scale, is the key itself.
        HDC screen = GetDC(nullptr);
        HDC memory = CreateCompatibleDC(screen);
        // Made compatible with the screen, not with the new memory DC, which starts with a
        // one-pixel monochrome bitmap and would give a monochrome copy. Eight pixels a side are
        // enough, since only the corner is read and the rest of the picture is clipped.
        HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
        HGDIOBJ old = SelectObject(memory, bitmap);
        PictureCache::Shared().Paint(memory, MainWindow::Instance().imageFile, MainWindow::Instance().dpi);
        // The comparison is exact because colour-key transparency needs an exact match: a green
        // blended with its neighbours while shrinking would show as a visible fringe.
        EXPECT_EQ(GetPixel(memory, 0, 0), RGB(0, 255, 0));
        // The old bitmap goes back first, because a bitmap still selected into a DC cannot be
        // deleted.
        SelectObject(memory, old);
        DeleteObject(bitmap);
        DeleteDC(memory);
        ReleaseDC(nullptr, screen);
    });
}

TEST_F(ScaledWindows, WindowsTheUserMovedFollowTheSuggestionOnTheBottomEdgeAndWithinReach) {
    // Positions stored before the start stand for windows the user has moved. The two differ from
    // each other, so a mix-up between the windows would show in the left edges checked below.
    StoreDword(kPosition, L"Main_Pos_X", 40);
    StoreDword(kPosition, L"Main_Pos_Y", 0);
    StoreDword(kPosition, L"Talk_Pos_X", 60);
    StoreDword(kPosition, L"Talk_Pos_Y", 50);
    StartRun();
    RunMainWindow([] {
        const RECT area = WorkArea();
        SendScaleChange(AppState.mainHwnd, 192, kMainWidth, kMainHeight);
        SendScaleChange(AppState.talkHwnd, 192, kTalkWidth, kTalkHeight);
        RECT main = WindowRectOf(AppState.mainHwnd);
        RECT talk = WindowRectOf(AppState.talkHwnd);
        EXPECT_EQ(main.left, 40);
        // The suggested top is not followed for the character: at its new height the window is set
        // from the bottom edge up, while its left edge stays at the stored 40.
        EXPECT_EQ(main.bottom, area.bottom) << "the character stands on the work area's bottom edge";
        EXPECT_EQ(talk.left, 60);
        EXPECT_EQ(talk.top, 50);

        // A suggestion that would leave the bubble out of reach puts it in its default place.
        RECT away{-9000, -9000, -9000 + 340, -9000 + 160};
        // Only the bubble gets this message, which takes it from 192 back to 96 DPI; the character
        // stays at 192. The suggested size is therefore usable and the place alone has to be
        // refused.
        SendMessageW(AppState.talkHwnd, WM_DPICHANGED, MAKEWPARAM(96, 96), reinterpret_cast<LPARAM>(&away));
        talk = WindowRectOf(AppState.talkHwnd);
        EXPECT_TRUE(Reachable(AppState.talkHwnd));
        EXPECT_EQ(talk.right - talk.left, kTalkWidth);
        // Asked for after the message, so that it is worked out from the bubble's new size and
        // from where the character stands now.
        const POINT fallback = TalkWindow::Instance().DefaultPosition();
        EXPECT_EQ(talk.left, fallback.x);
        EXPECT_EQ(talk.top, fallback.y);
        main = WindowRectOf(AppState.mainHwnd);
        EXPECT_TRUE(Reachable(AppState.mainHwnd));
    });
}

// What the bubble's background fill leaves on a black surface at its top-left pixel,
// the picture's frame corner being key-green and its body white: black when the fill
// was left out.
COLORREF AfterBackgroundFill() {
    // WM_ERASEBKGND carries the DC to fill in wParam, so the bubble can be made to fill this small
    // bitmap instead of the screen. The surface is painted black first because neither the frame's
    // green nor the body's white can be mistaken for it.
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(memory, bitmap);
    RECT all{0, 0, 8, 8};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    SendMessageW(AppState.talkHwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory), 0);
    const COLORREF pixel = GetPixel(memory, 0, 0);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return pixel;
}

TEST_F(ScaledWindows, TheBackgroundIsFilledUnlessThePictureCoversTheWholeBubble) {
    StartRun();
    RunMainWindow([] {
        struct Case { const char* what; int width, height; bool filled; };
        // One short side is enough to need the fill: the second picture lacks 40 pixels of width
        // but has the full height. A width of 0 stands for removing the file.
        const Case cases[] = {
            {"the bubble's own picture", kTalkWidth, kTalkHeight, false},
            {"a smaller picture put in its place", kTalkWidth - 40, kTalkHeight, true},
            {"a larger one", kTalkWidth + 10, kTalkHeight + 10, false},
            {"no picture", 0, 0, true},
        };
        // The file is changed while the window is running, so the decision has to follow the
        // picture as it is now and not the one found at start-up.
        for (const Case& c : cases) {
            if (c.width) {
                WritePicture(L"Talk.png", c.width, c.height);
            } else {
                RemoveFile(L"Talk.png");
            }
            EXPECT_EQ(AfterBackgroundFill() != RGB(0, 0, 0), c.filled) << c.what;
        }
    });
}

// Gives 0 for a null icon or one that has already been destroyed. GetIconInfo hands out new
// bitmaps that the caller must delete. An icon without a colour bitmap has a mask of double
// height, but its width is still right, so only the width is used.
int IconWidth(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof bitmap, &bitmap);
    if (info.hbmColor) DeleteObject(info.hbmColor);
    if (info.hbmMask) DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// Each call hands the shell what it changes and nothing left over from another: a new
// picture comes without a tip, a new tip without a picture, the removal with neither.
TEST_F(ScaledWindows, EveryTrayCallCarriesOnlyWhatItChanges) {
    StartRun();
    // Set up before the windows exist, so that the first NIM_ADD is recorded too. The calls are
    // examined after RunMainWindow returns, because the removal belongs to the end of the run.
    TrayIconRecorder tray;
    RunMainWindow([] {
        SendScaleChange(AppState.mainHwnd, 144, kMainWidth, kMainHeight);
        SendMessageW(AppState.talkHwnd, WM_COMMAND, ID_MARK_KNOWN, 0);  // the tip tells the progress
    });
    int pictures = 0, tips = 0, removals = 0;
    for (const TrayIconRecorder::Call& call : tray.calls()) {
        // The first call sets up the whole icon and so may carry everything at once; the rule is
        // for the calls after it.
        if (call.message == NIM_ADD) continue;
        EXPECT_EQ(call.size, static_cast<DWORD>(NOTIFYICONDATAW_V1_SIZE));
        EXPECT_EQ(call.id, 0u);
        EXPECT_EQ(call.callbackMessage, 0u) << "a call that does not set the callback message";
        if (call.message == NIM_DELETE) {
            ++removals;
            EXPECT_EQ(call.flags, 0u);
            EXPECT_EQ(call.icon, nullptr);
            EXPECT_EQ(call.tip, L"");
        } else if (call.flags == NIF_ICON) {
            ++pictures;
            EXPECT_NE(call.icon, nullptr);
            EXPECT_EQ(call.tip, L"") << "a new picture";
        } else {
            ++tips;
            EXPECT_EQ(call.flags, static_cast<UINT>(NIF_TIP));
            EXPECT_EQ(call.icon, nullptr) << "a new tip: " << testing::PrintToString(call.tip);
        }
    }
    // One change of scale gives exactly one picture. Tips may be set more than once, so only a
    // lower bound is asked of them.
    EXPECT_EQ(pictures, 1);
    EXPECT_GE(tips, 1);
    EXPECT_EQ(removals, 1);
}

TEST_F(ScaledWindows, TheTrayShowsTheSmallIconSizeOfTheScale) {
    StartRun();
    TrayIconRecorder tray;
    std::vector<int> shown;  // the width of each icon given to the shell, in order
    // Read while the icon is the one shown: the one it replaces is destroyed.
    const auto lastShown = [&] {
        // Goes through all the calls and keeps the last one that carried an icon, the first
        // NIM_ADD included; tips and the removal are passed over.
        int width = 0;
        for (const TrayIconRecorder::Call& call : tray.calls()) {
            if (call.message != NIM_DELETE && (call.flags & NIF_ICON)) width = IconWidth(call.icon);
        }
        return width;
    };
    RunMainWindow([&] {
        shown.push_back(lastShown());
        for (const int dpi : {144, 192, 120, 96}) {
            const std::size_t before = tray.calls().size();
            SendScaleChange(AppState.mainHwnd, dpi, kMainWidth, kMainHeight);
            EXPECT_EQ(tray.calls().size(), before + 1) << dpi << ": the shell is given the new size";
            shown.push_back(lastShown());
        }
    });
    // Five widths for four changes: the first is the icon added at start-up at 96, then one for
    // each dpi in the loop's order.
    const std::vector<int> expected{SmallIconSize(96), SmallIconSize(144), SmallIconSize(192), SmallIconSize(120),
                                    SmallIconSize(96)};
    EXPECT_EQ(shown, expected);
    // The other expectations come from SmallIconSize itself, so one fixed number is needed to tie
    // them to a real size.
    EXPECT_EQ(expected.front(), 16) << "a small icon at 100 %";
}

// The dark pixels of a drawn bubble inside `margin`: its text (the fixture picture
// is white inside a black frame of two pixels at 100 %).
struct Ink {
    // Right and bottom are exclusive: a single dark pixel at (10, 20) gives the box 10, 20, 11,
    // 21.
    RECT box{};
    int count = 0;
};
Ink TextInk(HDC dc, int width, int height, int margin) {
    // The box starts inside out, left and top at the far edges and right and bottom at 0, so the
    // first dark pixel sets all four sides. Without ink it stays that way, which is why callers
    // check count first.
    Ink ink{{width, height, 0, 0}, 0};
    for (int y = margin; y < height - margin; ++y) {
        for (int x = margin; x < width - margin; ++x) {
            const COLORREF c = GetPixel(dc, x, y);
            // All three channels must be under 128, so white, the key green and the pale edges of
            // smoothed letters are not taken for text.
            if (GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128) {
                ++ink.count;
                if (x < ink.box.left) ink.box.left = x;
                if (y < ink.box.top) ink.box.top = y;
                if (x + 1 > ink.box.right) ink.box.right = x + 1;
                if (y + 1 > ink.box.bottom) ink.box.bottom = y + 1;
            }
        }
    }
    return ink;
}

TEST_F(ScaledWindows, TheWordsAreWrittenInFontsForTheScaleInsideTheScaledTextArea) {
    StartRun();
    RunMainWindow([] {
        TalkWindow& talk = TalkWindow::Instance();
        AppState.difficulty = Easy;
        // A fixed word takes the place of the one from the list, so the ink measured at each scale
        // is of the same characters.
        talk.currentWord = WordEntry{u"漢字", u"かんじ", u"한자, 중국에서 온 글자"};
        int headwordHeightAt96 = 0;
        // 96 has to come first: the headword's height measured there is the yardstick for the
        // other scales.
        for (const int dpi : {96, 120, 144, 192}) {
            SendScaleChange(AppState.talkHwnd, dpi, kTalkWidth, kTalkHeight);
            const int width = ScaleForDpi(kTalkWidth, dpi), height = ScaleForDpi(kTalkHeight, dpi);
            HDC screen = GetDC(nullptr);
            HDC memory = CreateCompatibleDC(screen);
            HBITMAP bitmap = CreateCompatibleBitmap(screen, width, height);
            ReleaseDC(nullptr, screen);
            HGDIOBJ old = SelectObject(memory, bitmap);
            talk.DrawContent(memory);
            const TextArea area = ScaledTextArea(dpi);
            // The margin of 4 pixels at 100 % leaves out the picture's black frame, which would
            // otherwise be counted as ink.
            const Ink all = TextInk(memory, width, height, ScaleForDpi(4, dpi));
            EXPECT_GT(all.count, 0) << dpi;
            EXPECT_GE(all.box.left, area.left) << dpi;
            EXPECT_GE(all.box.top, area.top) << dpi;
            EXPECT_LE(all.box.right, area.right) << dpi;
            EXPECT_LE(all.box.bottom, area.bottom) << dpi;
            // The headword's band alone, between the reading and the meaning.
            const TextRowLayout headword = ScaledRow(kTextRows[0], dpi);
            // Everything outside the headword's row is painted white, so a second measurement sees
            // the kanji alone. This destroys the other rows and must follow the checks on the
            // whole text.
            RECT above{0, 0, width, headword.y}, below{0, headword.y + headword.height, width, height};
            FillRect(memory, &above, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            FillRect(memory, &below, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
            const Ink head = TextInk(memory, width, height, ScaleForDpi(4, dpi));
            const int inkHeight = head.box.bottom - head.box.top;
            if (dpi == 96) headwordHeightAt96 = inkHeight;
            ASSERT_GT(headwordHeightAt96, 0);
            // A headword 30 pixels high at 96 should be about 45 at 144 and 60 at 192; the 3
            // pixels allow for the rounding of font sizes and strokes.
            EXPECT_NEAR(inkHeight, headwordHeightAt96 * dpi / 96.0, 3) << dpi << ": the kanji grow with the scale";
            SelectObject(memory, old);
            DeleteObject(bitmap);
            DeleteDC(memory);
        }
    });
}

}  // namespace
