/* Reads a shortcut (.lnk) as Explorer does, through the shell's IShellLinkW, or opens it as a
 * double click would; the package suite uses it to check what the installer wrote.
 *
 *   shortcut.exe read FILE.lnk   prints, one per line and in UTF-8:
 *                                target PATH / workdir PATH / arguments TEXT / icon PATH,INDEX
 *   shortcut.exe open FILE.lnk   starts what the shortcut points at (ShellExecuteExW on the
 *                                shortcut itself) and prints "started PID"
 *   shortcut.exe folders         prints where this user's shortcuts and programs go:
 *                                programs PATH / startup PATH / localappdata PATH
 * Exits 1 with a message when the shortcut cannot be read or started. */
#define COBJMACROS
#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <stdio.h>

static void print_line(const char *label, const wchar_t *text)
{
    char utf8[4 * MAX_PATH];
    if (!WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof utf8, NULL, NULL))
        utf8[0] = '\0';
    printf("%s %s\n", label, utf8);
}

static int read_link(const wchar_t *file)
{
    IShellLinkW *link = NULL;
    IPersistFile *persist = NULL;
    wchar_t text[MAX_PATH * 2];
    int icon = 0, status = 1;
    if (FAILED(CoCreateInstance(&CLSID_ShellLink, NULL, CLSCTX_INPROC_SERVER, &IID_IShellLinkW,
                                (void **)&link))) {
        fprintf(stderr, "shortcut: no IShellLinkW\n");
        return 1;
    }
    if (SUCCEEDED(IShellLinkW_QueryInterface(link, &IID_IPersistFile, (void **)&persist)) &&
        SUCCEEDED(IPersistFile_Load(persist, file, STGM_READ))) {
        text[0] = L'\0';
        IShellLinkW_GetPath(link, text, MAX_PATH * 2, NULL, 0);
        print_line("target", text);
        text[0] = L'\0';
        IShellLinkW_GetWorkingDirectory(link, text, MAX_PATH * 2);
        print_line("workdir", text);
        text[0] = L'\0';
        IShellLinkW_GetArguments(link, text, MAX_PATH * 2);
        print_line("arguments", text);
        text[0] = L'\0';
        IShellLinkW_GetIconLocation(link, text, MAX_PATH * 2, &icon);
        print_line("icon", text);
        printf("iconindex %d\n", icon);
        status = 0;
    } else {
        fprintf(stderr, "shortcut: cannot load the shortcut\n");
    }
    if (persist)
        IPersistFile_Release(persist);
    IShellLinkW_Release(link);
    return status;
}

static int open_link(const wchar_t *file)
{
    SHELLEXECUTEINFOW info = {sizeof info};
    info.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
    info.lpFile = file;
    info.nShow = SW_SHOWNORMAL;
    if (!ShellExecuteExW(&info)) {
        fprintf(stderr, "shortcut: ShellExecuteExW failed (%lu)\n", GetLastError());
        return 1;
    }
    printf("started %lu\n", info.hProcess ? GetProcessId(info.hProcess) : 0);
    if (info.hProcess)
        CloseHandle(info.hProcess);
    return 0;
}

static int folders(void)
{
    static const struct { const char *label; int csidl; } known[] = {
        {"programs", CSIDL_PROGRAMS}, {"startup", CSIDL_STARTUP}, {"localappdata", CSIDL_LOCAL_APPDATA},
    };
    wchar_t path[MAX_PATH];
    for (size_t i = 0; i < sizeof known / sizeof known[0]; ++i) {
        if (FAILED(SHGetFolderPathW(NULL, known[i].csidl, NULL, SHGFP_TYPE_CURRENT, path))) {
            fprintf(stderr, "shortcut: no %s folder\n", known[i].label);
            return 1;
        }
        print_line(known[i].label, path);
    }
    return 0;
}

int wmain(int argc, wchar_t **argv)
{
    int status;
    if (argc == 2 && !wcscmp(argv[1], L"folders"))
        return folders();
    if (argc != 3 || (wcscmp(argv[1], L"read") && wcscmp(argv[1], L"open"))) {
        fprintf(stderr, "usage: shortcut.exe read|open FILE.lnk | shortcut.exe folders\n");
        return 2;
    }
    CoInitializeEx(NULL, COINIT_APARTMENTTHREADED);
    status = wcscmp(argv[1], L"read") ? open_link(argv[2]) : read_link(argv[2]);
    CoUninitialize();
    return status;
}
