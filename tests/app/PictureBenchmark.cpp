// Figures, not a test: what a word change and a start cost, each beside what it is
// measured against, printed in one run. Run it in a folder that holds the program's
// files and minimal_start.exe (scripts/benchmark-pictures lays one out and runs it under
// Wine):
//   picture_benchmark.exe                      both figures
//   picture_benchmark.exe --start orvela MARK  one start of the program, to the first word drawn
// The start is measured against minimal_start.exe (MinimalStart.cpp), the smallest
// program that draws a picture and a word: a program of its own, so that it loads only
// the DLLs it needs, where this one loads what Orvela.exe loads (the same libraries and
// the program's manifest).

#include "tests/app/StartReport.h"
#include "app/Startup.h"
#include "state/AppState.h"
#include "ui/Gdiplus.h"
#include "ui/ImageHelper.h"
#include "windows/TalkWindow.h"
#include "windows/TextRow.h"
#include "words/TextLayout.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <functional>
#include <string>
#include <vector>

namespace {

using start_report::MicrosecondsOf;
using start_report::Now;

long long ThreadCpu() {
    FILETIME created, ended, kernel, user;
    GetThreadTimes(GetCurrentThread(), &created, &ended, &kernel, &user);
    return MicrosecondsOf(kernel, user);
}

// ---------------------------------------------------------------- one start

long long g_mark = 0;  // the parent's clock just before it started this process

// The first word is drawn by the bubble's first paint. Sent to the bubble (the character's
// first paint has it drawn at once), the run ends as that paint returns; taken from the
// queue, at the message after it.
bool IsBubblePaint(HWND hwnd, UINT message) {
    return message == WM_PAINT && AppState.talkHwnd && hwnd == AppState.talkHwnd;
}

LRESULT CALLBACK AfterSentPaint(int code, WPARAM sent, LPARAM call) {
    const CWPRETSTRUCT& returned = *reinterpret_cast<const CWPRETSTRUCT*>(call);
    if (code == HC_ACTION && IsBubblePaint(returned.hwnd, returned.message)) start_report::Report(g_mark);
    return CallNextHookEx(nullptr, code, sent, call);
}

bool g_painted = false;
LRESULT CALLBACK AfterQueuedPaint(int code, WPARAM remove, LPARAM message) {
    const MSG& msg = *reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && remove == PM_REMOVE) {
        if (g_painted) start_report::Report(g_mark);
        if (IsBubblePaint(msg.hwnd, msg.message)) {
            g_painted = true;
            PostMessageW(msg.hwnd, WM_NULL, 0, 0);
        }
    }
    return CallNextHookEx(nullptr, code, remove, message);
}

int StartOrvela() {
    ULONG_PTR token = 0;
    if (!StartGdiplus(&token)) return 1;
    SetWindowsHookExW(WH_CALLWNDPROCRET, AfterSentPaint, nullptr, GetCurrentThreadId());
    SetWindowsHookExW(WH_GETMESSAGE, AfterQueuedPaint, nullptr, GetCurrentThreadId());
    PrepareRun(GetModuleHandleW(nullptr));
    RunMainLoop();
    return 2;  // the bubble never painted
}

// ---------------------------------------------------------------- the parent

struct Start {
    long long elapsed, cpu;
};

// The program beside this one that `side` names.
std::wstring StartCommand(const std::wstring& side, long long mark) {
    wchar_t self[MAX_PATH];
    GetModuleFileNameW(nullptr, self, MAX_PATH);
    std::wstring program = self;
    if (side == L"minimal") program = program.substr(0, program.find_last_of(L'\\') + 1) + L"minimal_start.exe";
    const std::wstring arguments = side == L"minimal" ? L"" : L" --start " + side;
    return L"\"" + program + L"\"" + arguments + L" " + std::to_wstring(mark);
}

bool RunStart(const wchar_t* side, Start& out) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    if (!CreatePipe(&read, &write, &inherit, 0)) return false;
    SetHandleInformation(read, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = write;
    startup.hStdError = write;
    PROCESS_INFORMATION process{};
    const long long mark = Now();
    std::wstring command = StartCommand(side, mark);
    const bool started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                        &startup, &process);
    CloseHandle(write);
    std::string text;
    if (started) {
        char buffer[256];
        DWORD got = 0;
        while (ReadFile(read, buffer, sizeof buffer, &got, nullptr) && got > 0) text.append(buffer, got);
        WaitForSingleObject(process.hProcess, INFINITE);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(read);
    return std::sscanf(text.c_str(), "%lld %lld", &out.elapsed, &out.cpu) == 2;
}

long long Median(std::vector<long long> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void MeasureStarts(int runs) {
    std::vector<long long> elapsed[2], cpu[2];
    const wchar_t* sides[2] = {L"minimal", L"orvela"};
    Start warm{};
    RunStart(sides[0], warm);  // warms the file cache and the server
    RunStart(sides[1], warm);
    for (int i = 0; i < runs; ++i) {
        for (int side = 0; side < 2; ++side) {
            Start start{};
            if (!RunStart(sides[side], start)) {
                std::printf("a start of %ls reported nothing\n", sides[side]);
                continue;
            }
            elapsed[side].push_back(start.elapsed);
            cpu[side].push_back(start.cpu);
        }
    }
    std::printf("start to the first word drawn, median of %d starts each, alternating:\n", runs);
    std::printf("  minimal program (GDI+, one PNG, 50 px text): %8.1f ms elapsed, %8.1f ms CPU\n",
                Median(elapsed[0]) / 1000.0, Median(cpu[0]) / 1000.0);
    std::printf("  Orvela (settings, word list, both windows):  %8.1f ms elapsed, %8.1f ms CPU\n",
                Median(elapsed[1]) / 1000.0, Median(cpu[1]) / 1000.0);
    std::printf("  Orvela / minimal: %.2fx elapsed, %.2fx CPU\n",
                static_cast<double>(Median(elapsed[1])) / std::max(1LL, Median(elapsed[0])),
                static_cast<double>(Median(cpu[1])) / std::max(1LL, Median(cpu[0])));
}

// ---------------------------------------------------------------- a word change

// A window of the bubble's size and kind whose word change writes the same three rows,
// and nothing else. Under Wine a colour-keyed window's every flush to the screen works out
// its shape from the key pixels of the whole window, so the bare side is measured both
// as the bubble's shape (the picture drawn once, at the first paint, never again) and as a
// plain rectangle.
bool g_bareShaped = false;
LRESULT CALLBACK BareProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        TalkWindow& talk = TalkWindow::Instance();
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        if (g_bareShaped && paint.rcPaint.right - paint.rcPaint.left == talk.width) {
            ImageHelper{}.PaintImage(dc, talk.imageFile, talk.dpi);
        }
        SetBkMode(dc, TRANSPARENT);
        for (const TextRowLayout& row : kTextRows) {
            DrawTextWithFont(dc, row, FieldText(talk.currentWord, row.field), talk.textFont, talk.textRect);
        }
        EndPaint(hwnd, &paint);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// As every paint did before pictures were kept: the file decoded, drawn and released.
LRESULT CALLBACK DecodingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        TalkWindow& talk = TalkWindow::Instance();
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(hwnd, &paint);
        {
            GdipGraphics graphics(dc);
            Gdiplus::GpImage* image = nullptr;
            if (Gdiplus::DllExports::GdipLoadImageFromFile(L"Talk.png", &image) == Gdiplus::Ok) {
                Gdiplus::DllExports::GdipDrawImageRectI(graphics.get(), image, 0, 0, talk.width, talk.height);
                Gdiplus::DllExports::GdipDisposeImage(image);
            }
        }
        SetBkMode(dc, TRANSPARENT);
        for (const TextRowLayout& row : kTextRows) {
            DrawTextWithFont(dc, row, FieldText(talk.currentWord, row.field), talk.textFont, talk.textRect);
        }
        EndPaint(hwnd, &paint);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

HWND MakeWindow(const wchar_t* name, WNDPROC procedure, int x) {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    windowClass.lpszClassName = name;
    RegisterClassW(&windowClass);
    const TalkWindow& talk = TalkWindow::Instance();
    return CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_LAYERED, name, L"", WS_POPUP | WS_VISIBLE, x, 0, talk.width, talk.height,
                           nullptr, nullptr, windowClass.hInstance, nullptr);
}

struct Cost {
    double cpu = 0, elapsed = 0;  // microseconds per change
};

// One way of changing the word, measured in turns with the others, so that a machine
// whose load changes during the run weighs on every side alike.
struct Side {
    std::function<void()> change;
    int changes;  // in all
    long long cpu = 0, elapsed = 0;
    Cost cost() const {
        return {static_cast<double>(cpu) / changes, static_cast<double>(elapsed) / changes};
    }
};

void MeasureInTurns(std::vector<Side*> sides, int turns) {
    for (Side* side : sides) {
        for (int i = 0; i < 50; ++i) side->change();  // fonts and glyphs cached on every side alike
    }
    for (int turn = 0; turn < turns; ++turn) {
        for (Side* side : sides) {
            const int count = side->changes / turns;
            const long long cpu = ThreadCpu(), began = Now();
            for (int i = 0; i < count; ++i) side->change();
            side->cpu += ThreadCpu() - cpu;
            side->elapsed += Now() - began;
        }
    }
    for (Side* side : sides) side->changes = side->changes / turns * turns;
}

int g_changes = 2000;

HWND BareWindow(bool shaped) {
    g_bareShaped = shaped;
    HWND bare = MakeWindow(shaped ? L"BareShapedRows" : L"BarePlainRows", BareProc, 0);
    SetLayeredWindowAttributes(bare, KEY_COLOUR, 0, LWA_COLORKEY);
    UpdateWindow(bare);
    return bare;
}

// A word change on `window` as the bubble's timer makes one: the next word, the text
// rectangle invalidated, the paint.
std::function<void()> ChangeOn(HWND window) {
    return [window] {
        TalkWindow::Instance().currentWord = NextWord();
        InvalidateRect(window, &TalkWindow::Instance().textRect, TRUE);
        UpdateWindow(window);
    };
}

void CALLBACK MeasureWordChanges(HWND, UINT, UINT_PTR id, DWORD) {
    if (!IsWindow(AppState.talkHwnd)) return;
    KillTimer(nullptr, id);
    TalkWindow& talk = TalkWindow::Instance();
    talk.StopWordTimer();
    HWND shapedWindow = BareWindow(true);
    HWND plainWindow = BareWindow(false);
    HWND decodingWindow = MakeWindow(L"DecodingRows", DecodingProc, 0);
    SetLayeredWindowAttributes(decodingWindow, KEY_COLOUR, 0, LWA_COLORKEY);
    Side orvela{[] {
                    SendMessageW(AppState.talkHwnd, WM_TIMER, WORD_TIMER_ID, 0);
                    UpdateWindow(AppState.talkHwnd);
                },
                g_changes};
    Side shaped{ChangeOn(shapedWindow), g_changes};
    Side plain{ChangeOn(plainWindow), g_changes};
    Side decoding{ChangeOn(decodingWindow), g_changes / 10};
    MeasureInTurns({&orvela, &shaped, &plain, &decoding}, 10);
    DestroyWindow(shapedWindow);
    DestroyWindow(plainWindow);
    DestroyWindow(decodingWindow);
    const Cost o = orvela.cost(), s = shaped.cost(), p = plain.cost(), d = decoding.cost();
    std::printf("a word change, per change (%d changes each, %d decoding, in ten turns):\n", orvela.changes,
                decoding.changes);
    std::printf("  bare repaint of the three rows, the bubble's shape: %7.1f us CPU, %7.1f us elapsed\n", s.cpu, s.elapsed);
    std::printf("  bare repaint of the three rows, a plain rectangle:  %7.1f us CPU, %7.1f us elapsed\n", p.cpu, p.elapsed);
    std::printf("  Orvela's word change:                               %7.1f us CPU, %7.1f us elapsed\n", o.cpu, o.elapsed);
    std::printf("  decoding Talk.png at every paint:                   %7.1f us CPU, %7.1f us elapsed\n", d.cpu, d.elapsed);
    std::printf("  Orvela / bare: %.2fx CPU (the bubble's shape), %.2fx (plain); decoding / bare: %.2fx, %.2fx\n",
                o.cpu / s.cpu, o.cpu / p.cpu, d.cpu / s.cpu, d.cpu / p.cpu);
    std::fflush(stdout);
    PostQuitMessage(0);
}

void MeasureWordChangesInTheProgram() {
    ULONG_PTR token = 0;
    if (!StartGdiplus(&token)) return;
    PrepareRun(GetModuleHandleW(nullptr));
    // Runs inside the program's own loop, once the bubble exists.
    SetTimer(nullptr, 0, 50, MeasureWordChanges);
    RunMainLoop();
    kWindowsPlatform.stopGdiplus(token);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc >= 4 && std::wcscmp(argv[1], L"--start") == 0) {
        g_mark = std::wcstoll(argv[3], nullptr, 10);
        return std::wcscmp(argv[2], L"orvela") == 0 ? StartOrvela() : 1;
    }
    int runs = 15;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::wcscmp(argv[i], L"--starts") == 0) runs = std::max(1, _wtoi(argv[i + 1]));
        if (std::wcscmp(argv[i], L"--changes") == 0) g_changes = std::max(10, _wtoi(argv[i + 1]));
    }
    MeasureWordChangesInTheProgram();
    MeasureStarts(runs);
    return 0;
}
