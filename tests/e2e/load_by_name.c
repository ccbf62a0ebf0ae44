/* Loads each DLL named on its command line by its bare name, as Windows searches for one
   that is not a known DLL: the program's own folder first. Exits with how many loaded. */
#include <windows.h>

int wmain(int argc, wchar_t **argv) {
    int loaded = 0;
    for (int i = 1; i < argc; ++i) {
        if (LoadLibraryW(argv[i])) ++loaded;
    }
    return loaded;
}
