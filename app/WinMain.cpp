#include "app/Startup.h"
#include "win32/SystemLibrary.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // Before anything can load a DLL: none is ever taken from the program's folder.
    LimitDllSearchToSystemFolder();
    // No arguments are read and the show command is ignored: whether the windows
    // show comes from the stored options.
    return RunOrvela(instance);
}
