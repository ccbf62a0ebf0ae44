#include "app/Startup.h"

#include "app/LoadDictionary.h"
#include "res/resource.h"
#include "settings/SettingsStore.h"
#include "state/AppState.h"
#include "ui/Gdiplus.h"
#include "ui/PictureCache.h"
#include "windows/FloatingWindow.h"
#include "windows/MainWindow.h"
#include "windows/WordVoice.h"
#include "windows/StudyCommands.h"

namespace {

bool IsNtPlatform() {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    // A query that fails tells nothing against NT: every Windows that can run this
    // 64-bit program is NT-family, so only a definite other platform id refuses.
    if (!GetVersionExW(&version)) return true;
    return version.dwPlatformId == VER_PLATFORM_WIN32_NT;
}

// The pictures start-up had decoded ahead use GDI+ until they are done: it is shut
// down after them.
void StopPicturesAndGdiplus(ULONG_PTR token) {
    PictureCache::Shared().WaitForDecoding();
    StopGdiplus(token);
}

// The character's owner, never shown. Windows gives no taskbar button to an owned window
// nor to a tool window; Wine's taskbar gives one to every shown window without an owner,
// tool window or not, and a blank one at that, as the character has no title.
class HiddenOwner {
public:
    explicit HiddenOwner(HINSTANCE instance)
        : hwnd_(CreateWindowExW(WS_EX_TOOLWINDOW, L"Static", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr,
                                instance, nullptr)) {
        // At the bottom, below every other window: Wine puts a window made "not on top"
        // just above its owner when it meets the owner before any other window that is not
        // top-most, and that place, under the top-most band's last window, keeps it top-most.
        if (hwnd_) SetWindowPos(hwnd_, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    ~HiddenOwner() { if (hwnd_) DestroyWindow(hwnd_); }
    HiddenOwner(const HiddenOwner&) = delete;
    HiddenOwner& operator=(const HiddenOwner&) = delete;

    HWND get() const { return hwnd_; }

private:
    HWND hwnd_;
};

}  // namespace

const StartupPlatform kWindowsPlatform = {IsNtPlatform, StartGdiplus, StopPicturesAndGdiplus};

int RunOrvela(HINSTANCE instance, const StartupPlatform& platform) {
    if (!platform.isNtPlatform()) {
        MessageBoxW(nullptr, L"이 프로그램은 유니코드 환경에서만 실행됩니다", L"알림", MB_OK);
        return 0;
    }

    ULONG_PTR gdiplusToken = 0;
    if (!platform.startGdiplus(&gdiplusToken)) {
        MessageBoxW(nullptr, L"GDI+ 라이브러리를 초기화할 수 없습니다.", L"알림", MB_OK);
        return 0;
    }

    PrepareRun(instance);
    RunMainLoop();

    platform.stopGdiplus(gdiplusToken);
    return 0;
}

namespace {

// Wine brings up its window classes and its display driver once a process, on the first
// thread that needs them, each under a lock the other set-up then waits for: with the
// pictures' thread decoding through GDI+ while the main thread made its first window, now
// and then both threads waited for ever and no window ever came. One window made and
// destroyed here, before that thread starts, brings both up on the main thread alone.
void BringUpWindowing(HINSTANCE instance) {
    if (HWND window = CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, instance, nullptr)) {
        DestroyWindow(window);
    }
}

}  // namespace

void PrepareRun(HINSTANCE instance) {
    BringUpWindowing(instance);
    // The two pictures decode while the settings and the word list are read and the
    // first window is made: the first decode brings up the imaging codecs, which is a
    // good part of a start.
    PictureCache::Shared().DecodeAhead(
        {FloatingWindow::PictureFile(L"BackPic.png"), FloatingWindow::PictureFile(L"Talk.png")});
    AppState.instance = instance;
    AppState.showMain = ReadSetting(SettingId::ShowMain);
    AppState.showTalk = ReadSetting(SettingId::ShowTalk);
    ReadSpeechOptions();
    if (!LoadChosenList()) LoadDictionary();
    StartStudy(AppState.mainHwnd);
}

void RunMainLoop() {
    // The main window's modal loop is the program's message loop: it also carries
    // the bubble's messages, the word timer and the tray icon. A quit request posted
    // during start-up ends it at its first look at the queue.
    // The dialog disables its owner while it runs, which a window never shown does not mind.
    const HiddenOwner owner(AppState.instance);
    DialogBoxParamW(AppState.instance, MAKEINTRESOURCEW(IDD_MAIN), owner.get(), MainDialogProc, 0);
}
