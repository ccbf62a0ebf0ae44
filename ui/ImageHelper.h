#pragma once
#include <windows.h>

#include <cstdint>

#include "words/DisplayScale.h"

struct ImageSize {
    std::uint32_t width;
    std::uint32_t height;
};

// Checks, measures and draws picture files, at the display's scale. Holds nothing
// itself: the pictures are kept by the process's one PictureCache (ui/PictureCache.h),
// each decoded once and looked at again (write time and size) at every call, so a
// picture replaced on disk shows at the next paint.
class ImageHelper {
public:
    // On a file GDI+ cannot read: "이미지 파일을 읽을 수 없습니다." with the file's
    // name and its folder (or the folders it was looked for in), owned by `owner`,
    // and the quit request. The caller carries on either way.
    void CheckImage(HWND owner, const wchar_t* fileName) const;
    // The picture's size at `dpi` (each side ScaleForDpi of its pixel size); 0 x 0
    // when the file cannot be read; no message.
    ImageSize GetImageSize(const wchar_t* fileName, int dpi = kBaseDpi) const;
    // The picture at `dpi` with its top-left corner at (0, 0) of dc; nothing when
    // it cannot be read.
    void PaintImage(HDC dc, const wchar_t* fileName, int dpi = kBaseDpi) const;
    // True when PaintImage covers the picture's whole rectangle (readable, no
    // translucent pixel): what lay there before it does not show.
    bool CoversItsRectangle(const wchar_t* fileName) const;
};
