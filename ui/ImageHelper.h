#pragma once
#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/PicturePixels.h"
#include "words/DisplayScale.h"

struct ImageSize {
    std::uint32_t width;
    std::uint32_t height;
};

// Checks, measures and draws one picture file, at the display's scale. The file is
// decoded once and its pixels kept (not a GDI+ image, which would keep the file
// locked, so the user could not replace it); each scale it is shown at is made
// once from those pixels. Every call looks at the file's write time and size, and
// a file that changed is decoded again, so a picture replaced on disk shows at the
// next paint. A missing or unreadable file draws nothing and measures 0 x 0.
class ImageHelper {
public:
    ImageHelper();
    ~ImageHelper();
    ImageHelper(const ImageHelper&) = delete;
    ImageHelper& operator=(const ImageHelper&) = delete;

    // On a file GDI+ cannot read: "이미지 파일을 읽을 수 없습니다." owned by `owner`
    // and the quit request. The caller carries on either way.
    void CheckImage(HWND owner, const wchar_t* fileName);
    // The picture's size at `dpi` (each side ScaleForDpi of its pixel size); 0 x 0
    // when the file cannot be read; no message.
    ImageSize GetImageSize(const wchar_t* fileName, int dpi = kBaseDpi);
    // The picture at `dpi` with its top-left corner at (0, 0) of dc; nothing when
    // it cannot be read.
    void PaintImage(HDC dc, const wchar_t* fileName, int dpi = kBaseDpi);

    // How many times a file has been decoded so far.
    int decodeCount() const { return decodes_; }

private:
    class Shown;
    struct Stamp {
        FILETIME written;
        std::uint64_t size;
        bool operator==(const Stamp& other) const;
    };
    // Brings the kept pixels up to date with the file; false when it cannot be read.
    bool Refresh(const wchar_t* fileName);
    const Shown* At(int dpi);

    std::wstring fileName_;
    bool known_ = false;   // fileName_'s stamp_ has been looked at and decoded (or failed to)
    bool readable_ = false;
    Stamp stamp_{};
    PicturePixels pixels_;
    std::vector<std::unique_ptr<Shown>> shown_;  // one per scale drawn at
    int decodes_ = 0;
};
