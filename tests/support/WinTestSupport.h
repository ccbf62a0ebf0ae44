#pragma once
// Shared helpers of the in-process Windows tests: a clean settings hive, fixture
// files in the working directory, message boxes answered from a hook, and the
// program's main window run for real with a test body inside its loop.

#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "study/MarkRecord.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

constexpr wchar_t kPosition[] = L"Software\\Lumivo\\Position";
constexpr wchar_t kOption[] = L"Software\\Lumivo\\Option";

// A case that runs the program's windows: a clean registry and the run files
// before it, the settings removed after it.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // Start-up's own steps before the main window (PrepareRun): the module, the two
    // visibility options, then the dictionary and the word cursor.
    static void StartRun();
};

// Removes HKCU\Software\Lumivo and everything under it.
void ClearSettings();
bool KeyExists(const wchar_t* keyPath);
bool ValueExists(const wchar_t* keyPath, const wchar_t* valueName);
struct StoredRaw {
    DWORD type;
    std::vector<BYTE> bytes;
    bool operator==(const StoredRaw&) const = default;
};
// Every value of a key as stored, by name; none when the key is missing.
std::map<std::wstring, StoredRaw> StoredValues(const wchar_t* keyPath);
// The marks in the readable buckets of a key (study/MarkBuckets.h), by their
// word's key ("headword TAB reading").
std::map<std::u16string, StoredMark> StoredBucketMarks(const wchar_t* keyPath);
// The raw 4 bytes of a REG_DWORD as stored, or nothing when it is missing.
std::optional<std::uint32_t> StoredDword(const wchar_t* keyPath, const wchar_t* valueName);
void StoreDword(const wchar_t* keyPath, const wchar_t* valueName, std::uint32_t value);
void StoreRaw(const wchar_t* keyPath, const wchar_t* valueName, DWORD type, const void* data, DWORD size);

// Writes a PNG of the given size: a white body with a black 2-pixel frame, the
// corner pixels pure green. Starts GDI+ itself when needed.
void WritePicture(const wchar_t* fileName, int width, int height);
void WriteBytes(const wchar_t* fileName, const std::string& bytes);
void RemoveFile(const wchar_t* fileName);

// The files a normal run needs: both pictures and a dictionary of `entries`
// lines "漢字N;かなN;뜻N".
constexpr int kMainWidth = 120, kMainHeight = 200, kTalkWidth = 340, kTalkHeight = 160;
void WriteRunFiles(int entries = 5);

// Message boxes shown while it lives are recorded and answered with OK as a person
// would: not at once, but after the box's own loop has run for holdMs and has gone
// idle (nothing but timers waiting, so every paint it had to deliver was delivered).
// beforeAnswer, when given, runs inside that loop just before each answer; answer is
// the button pressed (IDOK, or IDYES or IDNO for a question).
class MessageBoxWatcher {
public:
    struct Box {
        std::wstring caption;
        std::wstring text;
        HWND owner;
        HWND hwnd;
        int defaultButton;  // the button Enter would press, read just before the answer
    };
    explicit MessageBoxWatcher(int holdMs = 300, std::function<void()> beforeAnswer = {}, int answer = IDOK);
    // Answers the boxes in turn with `answers`, any after the last with the last.
    MessageBoxWatcher(int holdMs, std::vector<int> answers);
    ~MessageBoxWatcher();
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;
    const std::vector<Box>& boxes() const;
};

// True when a quit request is waiting in this thread's queue (and takes it).
bool TakeQuitRequest();

// Runs the main window through start-up's own RunMainLoop (after StartRun),
// calls `body` from inside its loop once the bubble exists (or after `timeoutMs`
// if it never does), then posts the quit request unless the body already ended
// the run. Returns when the dialog has been destroyed. A loop that ends before the
// body has run fails the case, unless the case expects the run to end by itself.
enum class BodyRun { Required, Optional };
void RunMainWindow(const std::function<void()>& body, int timeoutMs = 5000, BodyRun run = BodyRun::Required);
// Dispatches this thread's messages until `done` holds, a quit request comes (left in
// the queue for the loop this runs in) or `timeoutMs` has passed; returns done().
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);
// Dispatches messages until everything posted to this thread so far has been handled
// (a menu's command, a quit request's predecessors); a test failure if that never happens.
void FlushPosted();

// Calls `attempt` every 20 ms from whatever loop runs (a menu's, a dialog's)
// until it returns true; gives up after `timeoutMs` (a test failure unless told
// otherwise), closing any menu so the test can go on.
void WhenReady(const std::function<bool()>& attempt, int timeoutMs = 5000, bool failOnTimeout = true);
// Ends the watch WhenReady started, if it still runs.
void StopWaiting();

// The popup menu window on screen, if one is open.
HWND OpenMenuWindow();

// While it lives, every call this executable makes to `function` of `dll` (the code
// under test and the test alike) goes to `replacement` instead, through the import
// table; original() is the real function, for the replacement to pass the call on.
class ImportHook {
public:
    ImportHook(const char* dll, const char* function, void* replacement);
    ~ImportHook();
    ImportHook(const ImportHook&) = delete;
    ImportHook& operator=(const ImportHook&) = delete;
    void* original() const { return original_; }

private:
    void** slot_ = nullptr;
    void* original_ = nullptr;
};

// While it lives, every SetTimer call made by this program is recorded on its way to
// Windows, which starts the timer as usual: the period a window's timer runs at is
// then known, not guessed from how often it fires.
class SetTimerRecorder {
public:
    struct Call { HWND hwnd; UINT_PTR id; UINT period; };
    SetTimerRecorder();
    ~SetTimerRecorder();
    SetTimerRecorder(const SetTimerRecorder&) = delete;
    SetTimerRecorder& operator=(const SetTimerRecorder&) = delete;
    const std::vector<Call>& calls() const;
    // The period of the last SetTimer call for `id` on a window (any window: the
    // bubble sets its timer before its handle is recorded), or nothing.
    std::optional<UINT> LastWindowTimer(UINT_PTR id) const;

private:
    ImportHook hook_;
};

// While it lives, every tray icon call made by this program is recorded (its look-up of
// Shell_NotifyIconW, through the import table, gets a recording one), with
// what the shell answered: whether the icon was added or removed is then read from the
// calls, not guessed from what the tray shows afterwards.
class TrayIconRecorder {
public:
    struct Call {
        DWORD message;  // NIM_ADD, NIM_DELETE, ...
        DWORD size;     // cbSize
        HWND hwnd;
        UINT id;
        UINT flags;
        UINT callbackMessage;
        HICON icon;
        std::wstring tip;
        BOOL result;
    };
    TrayIconRecorder();
    ~TrayIconRecorder();
    TrayIconRecorder(const TrayIconRecorder&) = delete;
    TrayIconRecorder& operator=(const TrayIconRecorder&) = delete;
    const std::vector<Call>& calls() const;

private:
    ImportHook hook_;
};

// Room left in every text control, so that a Korean font a little wider than the
// one measured here (each Windows has its own) still shows the whole text.
constexpr int kSparePercent = 10;

struct TextFit {
    std::wstring text;
    SIZE control;  // client size in pixels
    LONG width;    // the width measured at: the control's less the room to spare
    SIZE needed;   // what DrawTextW needs at that width, wrapping as the control does
    SIZE oneLine;  // the text on one line, for the record
    // A text on several lines leaves room under its last line too: a taller font
    // adds to every line. One line takes the control's height, which is the
    // dialog's line height.
    bool fits() const {
        const LONG height = needed.cy > oneLine.cy ? control.cy * (100 - kSparePercent) / 100 : control.cy;
        return needed.cx <= width && needed.cy <= height;
    }
};

// Measures a control's text the way the control draws it: with its own font (the
// dialog's), wrapping at spaces when its style wraps, in its client width less the
// room to spare (and less `inset` pixels, such as a check box's box).
TextFit MeasureText(HWND control, bool wraps, int inset = 0);

bool IsTopMost(HWND hwnd);
// Counts dark pixels in a band of rows (and columns) of a drawing of the bubble.
int DarkPixels(HDC dc, int top, int bottom, int left = 10, int right = 300);
RECT WorkArea();
RECT WindowRectOf(HWND hwnd);

}  // namespace testing_support
