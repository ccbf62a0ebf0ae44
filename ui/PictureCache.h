#pragma once
// The process's pictures, each decoded once and kept as pixels of the program's own
// (not a GDI+ image, which would keep its file locked, so the user could not replace
// it), and each scale it is shown at made once from those pixels. Every use looks at
// the file's write time and size first: a file that changed is decoded again, one
// that is gone is forgotten. A missing or unreadable file draws nothing.

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ui/PicturePixels.h"
#include "win32/FileStamp.h"

class PictureCache {
public:
    static PictureCache& Shared();

    // True when the file can be decoded (now or as last decoded, unchanged since).
    bool Readable(const wchar_t* fileName);
    // The picture's pixel size at 100 %; false (and nothing set) when it cannot be read.
    bool Size(const wchar_t* fileName, int& width, int& height);
    // The picture at `dpi` with its top-left corner at (0, 0) of dc.
    void Paint(HDC dc, const wchar_t* fileName, int dpi);
    // True when the file can be read and every pixel of it is opaque: drawn, it covers
    // its whole rectangle.
    bool Opaque(const wchar_t* fileName);
    // How many times the file has been decoded in this process.
    int Decodes(const wchar_t* fileName);

    // Decodes the files on a thread of their own while the caller goes on with other
    // work; the next call of any other kind waits for it first, so the cache is only
    // ever used by one thread at a time.
    void DecodeAhead(std::vector<std::wstring> fileNames);
    // Waits for DecodeAhead's thread: before GDI+ shuts down, nothing may still use it.
    void WaitForDecoding();

private:
    class Shown;
    struct Kept {
        explicit Kept(std::wstring name);
        ~Kept();
        // Brings the pixels up to date with the file; false when it cannot be read.
        bool Refresh();
        const Shown& At(int dpi);

        std::wstring fileName;
        bool known = false;     // stamp has been looked at, and the file decoded (or failed to be)
        bool readable = false;
        bool opaque = false;
        FileStamp stamp{};
        PicturePixels pixels;
        std::vector<std::unique_ptr<Shown>> shown;  // one per scale drawn at
        int decodes = 0;
    };
    Kept& For(const wchar_t* fileName);
    Kept& Waited(const wchar_t* fileName);

    std::vector<std::unique_ptr<Kept>> pictures_;
    std::thread ahead_;
};
