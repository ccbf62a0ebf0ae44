/*
 * Lets tests run the program's real windows inside the test process: it prepares the registry and
 * the files a run reads, drives the message loops, answers message boxes and records chosen system
 * calls. Win32 callbacks here have no context argument, so their state sits in globals, and there
 * can be one watcher, one body and one awaited attempt at a time. Timers and hooks belong to the
 * calling thread, and the timers fire only while some loop on it takes messages, a modal one
 * included. A test calls StartRun before RunMainWindow, and a listener puts the program's static
 * state back before each test.
 */
#include "tests/TestText.h"
#include "tests/support/WinTestSupport.h"

#include "app/Startup.h"
#include "state/AppState.h"
#include "state/StudyState.h"
#include "res/resource.h"
#include "settings/SettingsStore.h"
#include "study/MarkBuckets.h"
#include "ui/Shell.h"
#include "windows/MainWindow.h"
#include "windows/TalkWindow.h"

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <type_traits>

namespace testing_support {

// Removes the key with its subkeys from the current user's real hive. The result is not looked at,
// so a key that is not there is no failure.
void ClearSettings() {
    RegDeleteTreeW(HKEY_CURRENT_USER, L"Software\\Lumivo");
}

bool KeyExists(const wchar_t* keyPath) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

bool ValueExists(const wchar_t* keyPath, const wchar_t* valueName) {
    // With no buffer passed the call only tells whether the value is there, and RRF_RT_ANY accepts
    // it whatever its type.
    return RegGetValueW(HKEY_CURRENT_USER, keyPath, valueName, RRF_RT_ANY, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

// Gives each value's type and bytes as they are stored, by name. A key that cannot be opened gives
// an empty map, the same as a key without values.
std::map<std::wstring, StoredRaw> StoredValues(const wchar_t* keyPath) {
    std::map<std::wstring, StoredRaw> values;
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CURRENT_USER, keyPath, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return values;
    // A registry value name has at most 16383 characters, so this holds the longest one with its
    // NUL.
    std::vector<wchar_t> name(16384);
    std::vector<BYTE> data(1 << 20);
    for (DWORD index = 0;; ++index) {
        // Both sizes go in as the room available and come back as the length used, so they must be
        // set again for every value. Otherwise a short name would leave too little room for a
        // longer one after it.
        DWORD nameLength = static_cast<DWORD>(name.size()), size = static_cast<DWORD>(data.size()), type = 0;
        if (RegEnumValueW(key, index, name.data(), &nameLength, nullptr, &type, data.data(), &size) != ERROR_SUCCESS) {
            break;
        }
        values[std::wstring(name.data(), nameLength)] = StoredRaw{type, std::vector<BYTE>(data.begin(), data.begin() + size)};
    }
    RegCloseKey(key);
    return values;
}

// Reads the marks back through the program's own decoder. Values whose name is not a bucket's, and
// buckets that do not decode, are passed over, so a test that must tell a broken bucket from a
// missing one has to look at StoredValues.
std::map<std::u16string, StoredMark> StoredBucketMarks(const wchar_t* keyPath) {
    std::map<std::u16string, StoredMark> marks;
    for (const auto& [name, value] : StoredValues(keyPath)) {
        // wchar_t is 16 bits on Windows, so copying unit by unit keeps the name as it is.
        const auto bucket = MarkBucketNumber(std::u16string(name.begin(), name.end()));
        if (!bucket) continue;
        const auto held = DecodeMarkBucket(*bucket, value.type, value.bytes.data(), value.bytes.size());
        if (!held) continue;
        for (const BucketMark& mark : *held) marks[MarkKey(mark.hanja, mark.yomigana)] = mark.mark;
    }
    return marks;
}

std::optional<std::uint32_t> StoredDword(const wchar_t* keyPath, const wchar_t* valueName) {
    DWORD value = 0xdeadbeef, size = sizeof value;
    // The type filter makes a value of another type fail like a missing one, and both give
    // nullopt.
    if (RegGetValueW(HKEY_CURRENT_USER, keyPath, valueName, RRF_RT_REG_DWORD, nullptr, &value, &size) !=
        ERROR_SUCCESS) {
        return std::nullopt;
    }
    return value;
}

// Takes the type and bytes as given, so a test can also store values the program would not write.
// A failed ASSERT leaves only this helper, and the calling test goes on.
void StoreRaw(const wchar_t* keyPath, const wchar_t* valueName, DWORD type, const void* data, DWORD size) {
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, keyPath, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    EXPECT_EQ(RegSetValueExW(key, valueName, 0, type, static_cast<const BYTE*>(data), size), ERROR_SUCCESS);
    RegCloseKey(key);
}

void StoreDword(const wchar_t* keyPath, const wchar_t* valueName, std::uint32_t value) {
    StoreRaw(keyPath, valueName, REG_DWORD, &value, sizeof value);
}

namespace {

// GDI+ must be started before any of its other calls. The token is non-zero once it runs, which
// makes later calls do nothing, and it stays up until the process ends.
void EnsureGdiplus() {
    static ULONG_PTR token = 0;
    if (token) return;
    Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
}

}  // namespace

// Draws a white picture with a black frame two pixels wide and a green square of 4 by 4 in each
// corner. Green is chosen before black, so at width 100 the pixels 0 to 3 and 96 to 99 of the top
// row are green and the rest of it is black.
void WritePicture(const wchar_t* fileName, int width, int height) {
    using namespace Gdiplus;
    EnsureGdiplus();
    GpBitmap* bitmap = nullptr;
    // With a null pixel pointer GDI+ allocates the pixels itself, and GdipDisposeImage below frees
    // them.
    ASSERT_EQ(DllExports::GdipCreateBitmapFromScan0(width, height, 0, PixelFormat24bppRGB, nullptr, &bitmap), Ok);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool frame = x < 2 || y < 2 || x >= width - 2 || y >= height - 2;
            const bool corner = (x < 4 || x >= width - 4) && (y < 4 || y >= height - 4);
            ARGB colour = corner ? 0xFF00FF00 : frame ? 0xFF000000 : 0xFFFFFFFF;
            DllExports::GdipBitmapSetPixel(bitmap, x, y, colour);
        }
    }
    static const CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    EXPECT_EQ(DllExports::GdipSaveImageToFile(bitmap, fileName, &kPngEncoder, nullptr), Ok);
    DllExports::GdipDisposeImage(bitmap);
}

void WriteBytes(const wchar_t* fileName, const std::string& bytes) {
    HANDLE file = CreateFileW(fileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    CloseHandle(file);
    // Checked after the handle is closed, since a failed ASSERT returns at once and would leave
    // the file open.
    ASSERT_EQ(written, bytes.size());
}

void RemoveFile(const wchar_t* fileName) {
    DeleteFileW(fileName);
}

// The names are relative, so the files go to the current directory and replace those of the case
// before.
void WriteRunFiles(int entries) {
    WritePicture(L"BackPic.png", kMainWidth, kMainHeight);
    WritePicture(L"Talk.png", kTalkWidth, kTalkHeight);
    std::u16string text;
    for (int i = 0; i < entries; ++i) {
        // One character is made per entry, so the numbers are digits only for up to ten entries.
        // Entry 3 becomes the line "漢字3;かな3;뜻3".
        const std::u16string n(1, static_cast<char16_t>(u'0' + i));
        text += u"漢字" + n + u";かな" + n + u";뜻" + n + u"\r\n";
    }
    WriteBytes(L"jap_dic_uni.txt", test_text::Utf16Le(text));
}

namespace {

HHOOK g_boxHook = nullptr;
std::vector<MessageBoxWatcher::Box> g_boxes;
std::set<HWND> g_seenBoxes;
int g_holdMs = 0;
int g_answer = IDOK;
std::vector<int> g_answers;  // when given: the n-th box's answer, the last one for any after
std::size_t g_answered = 0;
std::function<void()> g_beforeAnswer;

struct WaitingBox {
    HWND box;
    DWORD shownAt;
};
std::map<UINT_PTR, WaitingBox> g_waiting;  // by the id of the timer that answers it

// A box that has not gone idle this long after its hold is a loop that never rests.
constexpr int kIdleGraceMs = 5000;

bool OnlyTimersQueued() {
    // The high word tells which kinds of message are in the queue now. Timers are left out because
    // the timer that asks this keeps coming and the queue would never count as idle.
    return (HIWORD(GetQueueStatus(QS_ALLINPUT)) & ~QS_TIMER) == 0;
}

// The button drawn as the default, which Enter presses.
int DefaultButton(HWND box) {
    // These ids run from 1 to 7: OK, Cancel, Abort, Retry, Ignore, Yes and No. The low four bits
    // of a button's style hold its kind.
    for (int id = IDOK; id <= IDNO; ++id) {
        HWND button = GetDlgItem(box, id);
        if (button && (GetWindowLongW(button, GWL_STYLE) & 0x0F) == BS_DEFPUSHBUTTON) return id;
    }
    return 0;
}

// Runs about every 50 ms inside the box's own loop and answers once the box has been up for the
// hold time and its queue is idle. With a hold of 200 ms, a queue that stays busy is tried again
// until 5200 ms. Then the test fails, but the box is still answered, so that the run can end.
void CALLBACK AnswerTick(HWND, UINT, UINT_PTR id, DWORD) {
    auto waiting = g_waiting.find(id);
    // The box may have been closed by something else. Its timer and entry go, and nothing is
    // posted to a dead window.
    if (waiting == g_waiting.end() || !IsWindow(waiting->second.box)) {
        KillTimer(nullptr, id);
        if (waiting != g_waiting.end()) g_waiting.erase(waiting);
        return;
    }
    const int shownFor = static_cast<int>(GetTickCount() - waiting->second.shownAt);
    if (shownFor < g_holdMs) return;
    if (!OnlyTimersQueued()) {
        if (shownFor < g_holdMs + kIdleGraceMs) return;
        ADD_FAILURE() << "the message box's loop never went idle";
    }
    const HWND box = waiting->second.box;
    // The timer and its entry go before g_beforeAnswer runs: if that callback takes messages,
    // another tick would otherwise answer the same box a second time.
    KillTimer(nullptr, id);
    g_waiting.erase(waiting);
    for (MessageBoxWatcher::Box& seen : g_boxes) {
        if (seen.hwnd == box) seen.defaultButton = DefaultButton(box);
    }
    if (g_beforeAnswer) g_beforeAnswer();
    int answer = g_answer;
    // With the answers Yes and No, a third box gets No again, because the index stops at the last
    // one.
    if (!g_answers.empty()) answer = g_answers[std::min(g_answered++, g_answers.size() - 1)];
    // Posted as a press of that button would arrive, so the box closes from its own loop after
    // this callback has returned.
    PostMessageW(box, WM_COMMAND, answer, 0);
}

// Sees each window of the thread just before it is activated. For a message box it notes the texts
// and the owner and starts the timer that will answer it.
LRESULT CALLBACK BoxHook(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_ACTIVATE) {
        HWND box = reinterpret_cast<HWND>(wParam);
        wchar_t className[32] = {};
        GetClassNameW(box, className, 32);
        // A message box is the dialog class with its text in control 0xFFFF; the
        // program's own dialogs have no such control.
        if (std::wstring(className) == L"#32770" && GetDlgItem(box, 0xFFFF) && g_seenBoxes.insert(box).second) {
            MessageBoxWatcher::Box seen;
            wchar_t text[512] = {};
            GetWindowTextW(box, text, 512);
            seen.caption = text;
            text[0] = 0;
            GetDlgItemTextW(box, 0xFFFF, text, 512);
            seen.text = text;
            seen.owner = GetWindow(box, GW_OWNER);
            seen.hwnd = box;
            g_boxes.push_back(seen);
            // A thread timer: the box's own loop delivers it, after every paint.
            const UINT_PTR timer = SetTimer(nullptr, 0, 50, AnswerTick);
            g_waiting[timer] = {box, GetTickCount()};
        }
    }
    // The result must be passed on, as a non-zero value from a CBT hook forbids the activation.
    return CallNextHookEx(g_boxHook, code, wParam, lParam);
}

}  // namespace

// Clears what an earlier watcher left before the hook goes in. The hook covers this thread only,
// so boxes shown by other threads are neither recorded nor answered.
MessageBoxWatcher::MessageBoxWatcher(int holdMs, std::function<void()> beforeAnswer, int answer) {
    g_boxes.clear();
    g_seenBoxes.clear();
    g_waiting.clear();
    g_holdMs = holdMs;
    g_answer = answer;
    g_answers.clear();
    g_answered = 0;
    g_beforeAnswer = std::move(beforeAnswer);
    g_boxHook = SetWindowsHookExW(WH_CBT, BoxHook, nullptr, GetCurrentThreadId());
}

MessageBoxWatcher::MessageBoxWatcher(int holdMs, std::vector<int> answers) : MessageBoxWatcher(holdMs) {
    // Set after the delegated constructor, which empties g_answers.
    g_answers = std::move(answers);
}

// Boxes still waiting lose their timers here and stay open. The recorded boxes are kept until the
// next watcher is made.
MessageBoxWatcher::~MessageBoxWatcher() {
    UnhookWindowsHookEx(g_boxHook);
    g_boxHook = nullptr;
    for (const auto& waiting : g_waiting) KillTimer(nullptr, waiting.first);
    g_waiting.clear();
    g_beforeAnswer = nullptr;
}

const std::vector<MessageBoxWatcher::Box>& MessageBoxWatcher::boxes() const {
    return g_boxes;
}

// Takes WM_QUIT alone and leaves other messages queued. A quit request left behind would end the
// next message loop as soon as it started.
bool TakeQuitRequest() {
    MSG msg;
    bool found = false;
    while (PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) found = true;
    return found;
}

namespace {

std::function<void()> g_body;
DWORD g_started = 0;
int g_timeoutMs = 0;
bool g_bodyDone = false;

// Waits for the talk window and then runs the body once, from inside the program's main loop. When
// the time is up the body runs even without that window, so a body that needs it must check for
// it.
void CALLBACK BodyTick(HWND, UINT, UINT_PTR id, DWORD) {
    if (g_bodyDone) return;
    if (!IsWindow(AppState.talkHwnd) && static_cast<int>(GetTickCount() - g_started) < g_timeoutMs) return;
    // Set before the body runs, because a body that pumps messages lets further ticks in.
    g_bodyDone = true;
    KillTimer(nullptr, id);
    g_body();
    // Ends the main loop, so that RunMainWindow can return.
    PostQuitMessage(0);
}

}  // namespace

void RunMainWindow(const std::function<void()>& body, int timeoutMs, BodyRun run) {
    if (!AppState.instance) {
        ADD_FAILURE() << "StartRun must come first, as in the program: it records the module the "
                         "windows load their templates from";
        return;
    }
    g_body = body;
    g_started = GetTickCount();
    g_timeoutMs = timeoutMs;
    g_bodyDone = false;
    // The timer has no window, so whichever loop runs on this thread delivers it. It is killed
    // again below for the case that the loop ended before the body's turn.
    const UINT_PTR tick = SetTimer(nullptr, 0, 20, BodyTick);
    RunMainLoop();
    KillTimer(nullptr, tick);
    TakeQuitRequest();  // the modal loop passes the request on after it ends
    // A loop that ended before the body ran (no main window made, e.g. with no display)
    // would otherwise pass a case that checked nothing.
    if (!g_bodyDone && run == BodyRun::Required) {
        ADD_FAILURE() << "the main window's loop ended before the case's body ran";
    }
}

// Takes messages until the condition holds or the time is up, and returns what the condition says
// at that moment. It is asked before anything is taken, so one that already holds leaves the queue
// untouched.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (done()) return true;
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // Left for the loop this runs in, whose end it is.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return done();
            }
            // Lets Tab, Enter and the like work in the active dialog. A message it has handled
            // must not be dispatched a second time.
            if (!IsDialogMessageW(GetActiveWindow(), &msg)) {
                TranslateMessage(&msg);
                DispatchMessageW(&msg);
            }
            // Asked after every message, so that a state the next message would undo is not
            // missed.
            if (done()) return true;
        }
        // The unsigned difference stays right when the tick count wraps round to zero.
        const int left = timeoutMs - static_cast<int>(GetTickCount() - start);
        if (left <= 0) return done();
        // Sleeps until a message comes or the time is up. A condition that turns true without a
        // message is therefore noticed only at the next message or at the end.
        MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(left), QS_ALLINPUT);
    }
}

void FlushPosted() {
    // Posted messages arrive in order: once the marker is taken, everything posted before it
    // has been dispatched.
    static const UINT marker = RegisterWindowMessageW(L"OrvelaTestFlushPosted");
    // Static, since a lambda passed as a Win32 callback can capture nothing. It is cleared on the
    // next line because it keeps its value from the call before.
    static bool seen = false;
    seen = false;
    static HHOOK hook = nullptr;
    hook = SetWindowsHookExW(WH_GETMESSAGE, [](int code, WPARAM removal, LPARAM lParam) -> LRESULT {
        const MSG* msg = reinterpret_cast<const MSG*>(lParam);
        // The marker is a thread message and reaches no window procedure, so the hook watches for
        // it. Only a removal counts: a mere peek may see it while it is still in the queue.
        if (code == HC_ACTION && removal == PM_REMOVE && !msg->hwnd && msg->message == marker) seen = true;
        return CallNextHookEx(nullptr, code, removal, lParam);
    }, nullptr, GetCurrentThreadId());
    PostThreadMessageW(GetCurrentThreadId(), marker, 0, 0);
    if (!PumpUntil([] { return seen; })) ADD_FAILURE() << "the messages posted before this point were never taken";
    UnhookWindowsHookEx(hook);
}

namespace {

std::function<bool()> g_attempt;
DWORD g_attemptStarted = 0;
int g_attemptTimeoutMs = 0;
bool g_failOnTimeout = true;
UINT_PTR g_attemptTimer = 0;

// Tries the attempt on every tick until it returns true or the time is up. Being a timer, it also
// runs while a menu or dialog holds the thread in its own loop.
void CALLBACK AttemptTick(HWND, UINT, UINT_PTR id, DWORD) {
    if (!g_attempt) {
        KillTimer(nullptr, id);
        return;
    }
    // Called through a copy, so that StopWaiting can clear g_attempt during the call without
    // destroying the function that is running.
    std::function<bool()> attempt = g_attempt;
    if (attempt()) {
        KillTimer(nullptr, id);
        g_attempt = nullptr;
    } else if (static_cast<int>(GetTickCount() - g_attemptStarted) > g_attemptTimeoutMs) {
        KillTimer(nullptr, id);
        g_attempt = nullptr;
        if (g_failOnTimeout) ADD_FAILURE() << "what the test waited for never appeared";
        // Closes a menu that may still be open. Its loop would otherwise keep the test from going
        // on.
        EndMenu();
    }
}

}  // namespace

// Returns at once. The attempt is made later, so this is called before the step that blocks, such
// as opening a menu.
void WhenReady(const std::function<bool()>& attempt, int timeoutMs, bool failOnTimeout) {
    if (g_attemptTimer) KillTimer(nullptr, g_attemptTimer);  // one watch at a time
    g_attempt = attempt;
    g_failOnTimeout = failOnTimeout;
    g_attemptStarted = GetTickCount();
    g_attemptTimeoutMs = timeoutMs;
    g_attemptTimer = SetTimer(nullptr, 0, 20, AttemptTick);
}

void StopWaiting() {
    if (g_attemptTimer) KillTimer(nullptr, g_attemptTimer);
    g_attemptTimer = 0;
    g_attempt = nullptr;
}

HWND OpenMenuWindow() {
    // "#32768" is the system's window class for menus.
    HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu) ? menu : nullptr;
}

namespace {

// The program keeps its state in static storage for the whole run: AppState and one
// object per window, built on the window's first message and never torn down. A case
// that ran the windows leaves them holding handles of windows long gone, and the next
// case's windows would find them built. So before each case that state goes back to
// what a new process starts with.
static_assert(std::is_trivially_copyable_v<MainWindow> && std::is_trivially_copyable_v<TalkWindow>,
              "the window objects are reset byte by byte, as static storage starts");

// Windows left open are destroyed first, while the state their procedures may use is still there,
// and only then is that state wiped.
void ResetProgramState() {
    for (HWND window : {AppState.talkHwnd, AppState.mainHwnd}) {
        if (window && IsWindow(window)) {
            ADD_FAILURE() << "a window of the previous case is still open";
            DestroyWindow(window);
        }
    }
    AppState = ApplicationState{};
    Study = StudyRecord{};
    std::memset(static_cast<void*>(&MainWindow::Instance()), 0, sizeof(MainWindow));
    std::memset(static_cast<void*>(&TalkWindow::Instance()), 0, sizeof(TalkWindow));
    StopWaiting();
    // Also takes a quit request that destroying the windows may have posted.
    TakeQuitRequest();
}

// GoogleTest calls this before the fixture is built, so SetUp already finds the state reset. The
// listener list owns the object once it is appended and deletes it.
class ResetBetweenCases : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetProgramState(); }
};

// Every test program that links this support gets the reset, whatever its fixtures.
const bool g_resetInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ResetBetweenCases);
    return true;
}();

}  // namespace

// Counts the pixels whose three channels are all below 128; right and bottom are not included. Of
// WritePicture's colours only the frame's black counts. A point outside the device gives
// CLR_INVALID, which reads as 255 in each channel and is not counted.
int DarkPixels(HDC dc, int top, int bottom, int left, int right) {
    int count = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = left; x < right; x += 1) {
            const COLORREF c = GetPixel(dc, x, y);
            if (GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128) ++count;
        }
    }
    return count;
}

void ProgramTest::SetUp() {
    // Also cleared here, not only in TearDown, since a run that was broken off leaves its settings
    // behind.
    ClearSettings();
    WriteRunFiles();
}

void ProgramTest::TearDown() {
    ClearSettings();
}

void ProgramTest::StartRun() {
    PrepareRun(GetModuleHandleW(nullptr));
}

namespace {

// The slot of this executable's import table through which every call of `function`
// from `dll` goes (the program's code is linked into the test executable).
void** ImportSlot(const char* dll, const char* function) {
    auto* base = reinterpret_cast<BYTE*>(GetModuleHandleW(nullptr));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    // The import table ends with an entry whose fields are zero, so the name serves as the stop
    // mark.
    for (auto* entry = reinterpret_cast<IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name;
         ++entry) {
        if (_stricmp(reinterpret_cast<const char*>(base + entry->Name), dll) != 0) continue;
        // The loader overwrites FirstThunk's entries with addresses, while OriginalFirstThunk's
        // still lead to the names. The two run in step: the name at position n belongs to the slot
        // at position n.
        auto* names = reinterpret_cast<IMAGE_THUNK_DATA*>(
            base + (entry->OriginalFirstThunk ? entry->OriginalFirstThunk : entry->FirstThunk));
        auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
        for (; names->u1.AddressOfData; ++names, ++slots) {
            // An import by number has no name, and its value must not be read as the offset of
            // one.
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
            const auto* byName = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData);
            if (strcmp(reinterpret_cast<const char*>(byName->Name), function) == 0) {
                return reinterpret_cast<void**>(&slots->u1.Function);
            }
        }
    }
    return nullptr;
}

// The page that holds the slot may be read-only, so it is made writable for the one store and then
// given back its former protection.
void ReplaceImport(void** slot, void* function) {
    DWORD protection = 0;
    VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &protection);
    *slot = function;
    VirtualProtect(slot, sizeof *slot, protection, &protection);
}

}  // namespace

// Diverts the calls this executable makes through its import table. Calls made by other modules,
// or through an address obtained with GetProcAddress, do not pass the slot.
ImportHook::ImportHook(const char* dll, const char* function, void* replacement)
    : slot_(ImportSlot(dll, function)) {
    if (!slot_) {
        ADD_FAILURE() << function << " is not imported from " << dll << " through the executable's import table";
        return;
    }
    original_ = *slot_;
    ReplaceImport(slot_, replacement);
}

// Puts back what the slot held when this hook was made, so two hooks on one function must end in
// reverse order, as local objects do.
ImportHook::~ImportHook() {
    if (slot_) ReplaceImport(slot_, original_);
}

namespace {

std::vector<SetTimerRecorder::Call> g_timerCalls;
using SetTimerFunction = UINT_PTR(WINAPI*)(HWND, UINT_PTR, UINT, TIMERPROC);
SetTimerFunction g_realSetTimer = nullptr;

UINT_PTR WINAPI RecordSetTimer(HWND hwnd, UINT_PTR id, UINT period, TIMERPROC procedure) {
    g_timerCalls.push_back({hwnd, id, period});
    return g_realSetTimer(hwnd, id, period, procedure);
}

std::vector<TrayIconRecorder::Call> g_trayCalls;
using ShellNotifyIconFunction = BOOL(WINAPI*)(DWORD, NOTIFYICONDATAW*);
ShellNotifyIconFunction g_realShellNotifyIcon = nullptr;

using GetProcAddressFunction = FARPROC(WINAPI*)(HMODULE, LPCSTR);
GetProcAddressFunction g_realGetProcAddress = nullptr;

BOOL WINAPI RecordShellNotifyIcon(DWORD message, PNOTIFYICONDATAW data);

// The program's look-up of the shell's tray call gets the recording one, which passes
// each call on to the shell's.
FARPROC WINAPI LookUpRecordingTray(HMODULE module, LPCSTR name) {
    const FARPROC found = g_realGetProcAddress(module, name);
    // GetProcAddress also accepts a number in place of a name, with the high word zero. Comparing
    // that as a string would read from an invalid address.
    if (found && HIWORD(reinterpret_cast<ULONG_PTR>(name)) != 0 && std::strcmp(name, "Shell_NotifyIconW") == 0) {
        g_realShellNotifyIcon = reinterpret_cast<ShellNotifyIconFunction>(reinterpret_cast<void*>(found));
        return reinterpret_cast<FARPROC>(reinterpret_cast<void*>(RecordShellNotifyIcon));
    }
    return found;
}

BOOL WINAPI RecordShellNotifyIcon(DWORD message, PNOTIFYICONDATAW data) {
    // The shell is called first, so that its result can be recorded with the call.
    const BOOL result = g_realShellNotifyIcon(message, data);
    g_trayCalls.push_back({message, data->cbSize, data->hWnd, data->uID, data->uFlags, data->uCallbackMessage,
                           data->hIcon, data->szTip, result});
    return result;
}

}  // namespace

// The hook is in place before the body sets g_realSetTimer, which RecordSetTimer calls through, so
// nothing may call SetTimer in between.
SetTimerRecorder::SetTimerRecorder() : hook_("user32.dll", "SetTimer", reinterpret_cast<void*>(RecordSetTimer)) {
    g_timerCalls.clear();
    g_realSetTimer = reinterpret_cast<SetTimerFunction>(hook_.original());
}

SetTimerRecorder::~SetTimerRecorder() {
    g_realSetTimer = nullptr;
}

const std::vector<SetTimerRecorder::Call>& SetTimerRecorder::calls() const {
    return g_timerCalls;
}

std::optional<UINT> SetTimerRecorder::LastWindowTimer(UINT_PTR id) const {
    for (auto call = g_timerCalls.rbegin(); call != g_timerCalls.rend(); ++call) {
        // Timers without a window are passed over. This support makes such timers itself, for
        // example in WhenReady, and they are recorded too.
        if (call->hwnd && call->id == id) return call->period;
    }
    return std::nullopt;
}

TrayIconRecorder::TrayIconRecorder()
    : hook_("kernel32.dll", "GetProcAddress", reinterpret_cast<void*>(LookUpRecordingTray)) {
    g_trayCalls.clear();
    g_realGetProcAddress = reinterpret_cast<GetProcAddressFunction>(hook_.original());
}

TrayIconRecorder::~TrayIconRecorder() {
    // g_realShellNotifyIcon stays set, because the program may still hold the recording function,
    // which calls through it.
    g_realGetProcAddress = nullptr;
}

const std::vector<TrayIconRecorder::Call>& TrayIconRecorder::calls() const {
    return g_trayCalls;
}

// Measures the control's text in its own font, once within the width allowed and once on a single
// line, so that a test can tell whether it fits.
TextFit MeasureText(HWND control, bool wraps, int inset) {
    TextFit fit;
    wchar_t text[512] = {};
    GetWindowTextW(control, text, 512);
    fit.text = text;
    RECT client{};
    GetClientRect(control, &client);
    fit.control = {client.right - inset, client.bottom};
    // Part of the width is kept spare: were kSparePercent 10, a width of 200 would give 180.
    fit.width = fit.control.cx * (100 - kSparePercent) / 100;
    HDC dc = GetDC(control);
    HGDIOBJ previous = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
    // Without SS_NOPREFIX an & marks the next letter and is not drawn itself. Measuring follows
    // the control's style, or the width would be off.
    const UINT prefix = GetWindowLongW(control, GWL_STYLE) & SS_NOPREFIX ? DT_NOPREFIX : 0;
    RECT needed{0, 0, fit.width, 0};
    // DT_CALCRECT draws nothing and only adjusts the rectangle. Wrapped text grows downwards, but
    // a word wider than the rectangle widens it, so a needed width above fit.width shows a word
    // that cannot be broken.
    DrawTextW(dc, fit.text.c_str(), -1, &needed,
              DT_CALCRECT | DT_EXPANDTABS | prefix | (wraps ? DT_WORDBREAK : DT_SINGLELINE));
    RECT oneLine{0, 0, 0, 0};
    DrawTextW(dc, fit.text.c_str(), -1, &oneLine, DT_CALCRECT | DT_EXPANDTABS | prefix | DT_SINGLELINE);
    SelectObject(dc, previous);
    ReleaseDC(control, dc);
    fit.needed = {needed.right, needed.bottom};
    fit.oneLine = {oneLine.right, oneLine.bottom};
    return fit;
}

bool IsTopMost(HWND hwnd) {
    return (GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
}

// The primary monitor's area without the taskbar, in screen coordinates.
RECT WorkArea() {
    RECT area{};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    return area;
}

RECT WindowRectOf(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
}

}  // namespace testing_support
