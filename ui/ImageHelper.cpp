/*
 * Passes picture requests to the shared cache, adding the error message and the scaling of
 * measured sizes.
 */
#include "ui/ImageHelper.h"

#include "ui/PictureCache.h"

void ImageHelper::CheckImage(HWND owner, const wchar_t* fileName) const {
    if (!PictureCache::Shared().Readable(fileName)) {
        MessageBoxW(owner, L"이미지 파일을 읽을 수 없습니다.", L"에러", MB_OK);
        // Posts WM_QUIT and returns; the message loop ends later.
        PostQuitMessage(0);
    }
}

ImageSize ImageHelper::GetImageSize(const wchar_t* fileName, int dpi) const {
    int width = 0, height = 0;
    if (!PictureCache::Shared().Size(fileName, width, height)) return {0, 0};
    // The cache scales its pixels with ScaleForDpi too, so this size matches what PaintImage
    // draws.
    return {static_cast<std::uint32_t>(ScaleForDpi(width, dpi)), static_cast<std::uint32_t>(ScaleForDpi(height, dpi))};
}

bool ImageHelper::CoversItsRectangle(const wchar_t* fileName) const {
    return PictureCache::Shared().Opaque(fileName);
}

void ImageHelper::PaintImage(HDC dc, const wchar_t* fileName, int dpi) const {
    PictureCache::Shared().Paint(dc, fileName, dpi);
}
