#include "app/Startup.h"

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // No arguments are read and the show command is ignored: whether the windows
    // show comes from the stored options.
    return RunOrvela(instance);
}
