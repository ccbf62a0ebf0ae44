/* Reports what the end-to-end suite cannot read off a screenshot alone: the work area and
 * where each top-level window of the desktop stands. It runs on the suite's Wine desktop,
 * prints one line per fact and exits; it changes nothing.
 *
 *   workarea LEFT TOP RIGHT BOTTOM
 *   window HWND OWNER VISIBLE STYLE EXSTYLE LEFT TOP RIGHT BOTTOM<TAB>EXE<TAB>CLASS<TAB>TITLE
 *   child HWND PARENT VISIBLE STYLE EXSTYLE LEFT TOP RIGHT BOTTOM<TAB><TAB>CLASS<TAB>TITLE
 *
 * With the argument "hold" it instead keeps a hidden window on the desktop until it is
 * ended, and prints "held" once the window is there: the desktop then stays up between the
 * test programs that come and go. With "cover LEFT TOP RIGHT BOTTOM" it shows a plain grey
 * window there, not top-most, until it is ended: another program's window that stands in
 * front of the program's own.
 *
 * Child lines follow their dialog's window line, for dialogs only (class #32770): the
 * suite clicks their buttons and types into their boxes. Handles, styles and the owner are
 * hexadecimal, coordinates are decimal screen pixels; EXE is the owning process's file name;
 * texts are UTF-8 with tabs and line ends replaced by spaces. */
#include <windows.h>
#include <stdio.h>
#include <stdlib.h>

static void utf8(const wchar_t *text, char *out, int size)
{
    if (!WideCharToMultiByte(CP_UTF8, 0, text, -1, out, size, NULL, NULL))
        out[0] = '\0';
    for (char *c = out; *c; ++c)
        if (*c == '\t' || *c == '\r' || *c == '\n')
            *c = ' ';
}

/* The file name of the process that owns a window, so the suite can tell the program's
 * windows from the desktop's own. */
static void process_name(HWND window, char *out, int size)
{
    DWORD pid = 0;
    wchar_t path[MAX_PATH] = L"";
    DWORD length = MAX_PATH;
    out[0] = '\0';
    GetWindowThreadProcessId(window, &pid);
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
    if (!process)
        return;
    if (QueryFullProcessImageNameW(process, 0, path, &length)) {
        const wchar_t *name = path;
        for (const wchar_t *c = path; *c; ++c)
            if (*c == L'\\' || *c == L'/')
                name = c + 1;
        utf8(name, out, size);
    }
    CloseHandle(process);
}

static void report(const char *kind, HWND window, HWND relative, const char *exe)
{
    wchar_t cls[256] = L"", title[512] = L"";
    char cls8[1024], title8[2048];
    RECT r = {0, 0, 0, 0};
    GetClassNameW(window, cls, 256);
    GetWindowTextW(window, title, 512);
    GetWindowRect(window, &r);
    utf8(cls, cls8, sizeof cls8);
    utf8(title, title8, sizeof title8);
    printf("%s %llx %llx %d %lx %lx %ld %ld %ld %ld\t%s\t%s\t%s\n", kind,
           (unsigned long long)(ULONG_PTR)window, (unsigned long long)(ULONG_PTR)relative,
           IsWindowVisible(window) ? 1 : 0,
           (unsigned long)GetWindowLongW(window, GWL_STYLE),
           (unsigned long)GetWindowLongW(window, GWL_EXSTYLE),
           r.left, r.top, r.right, r.bottom, exe, cls8, title8);
}

static BOOL CALLBACK report_child(HWND child, LPARAM parent)
{
    report("child", child, (HWND)parent, "");
    return TRUE;
}

static BOOL CALLBACK report_window(HWND window, LPARAM unused)
{
    (void)unused;
    char exe[1024];
    wchar_t cls[16] = L"";
    process_name(window, exe, sizeof exe);
    report("window", window, GetWindow(window, GW_OWNER), exe);
    GetClassNameW(window, cls, 16);
    if (lstrcmpW(cls, L"#32770") == 0)
        EnumChildWindows(window, report_child, (LPARAM)window);
    return TRUE;
}

/* Wine takes a desktop down once no program uses it, and the next program to show a window
 * starts it again; that desktop process inherits the program's output and outlives it
 * by some twenty seconds, which a test runner reading that output waits out. */
static int hold(void)
{
    HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, NULL, NULL, NULL, NULL);
    MSG message;
    /* Once this is said, the desktop has a program on it and stays up. */
    if (window) {
        printf("held\n");
        fflush(stdout);
    }
    while (window && GetMessageW(&message, NULL, 0, 0) > 0)
        DispatchMessageW(&message);
    return 0;
}

static int cover(int left, int top, int right, int bottom)
{
    HWND window = CreateWindowExW(0, L"STATIC", L"cover", WS_POPUP | WS_VISIBLE | SS_GRAYRECT, left, top,
                                  right - left, bottom - top, NULL, NULL, NULL, NULL);
    MSG message;
    while (window && GetMessageW(&message, NULL, 0, 0) > 0)
        DispatchMessageW(&message);
    return window ? 0 : 1;
}

int main(int argc, char **argv)
{
    if (argc == 2 && lstrcmpA(argv[1], "hold") == 0)
        return hold();
    if (argc == 6 && lstrcmpA(argv[1], "cover") == 0)
        return cover(atoi(argv[2]), atoi(argv[3]), atoi(argv[4]), atoi(argv[5]));
    RECT work = {0, 0, 0, 0};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    printf("workarea %ld %ld %ld %ld\n", work.left, work.top, work.right, work.bottom);
    EnumWindows(report_window, 0);
    fflush(stdout);
    return 0;
}
