#include "ui/ImageHelper.h"

#include "ui/Gdiplus.h"

void ImageHelper::CheckImage(HWND owner, const wchar_t* fileName) const {
    GdipImage image(fileName);
    if (!image.loaded()) {
        MessageBoxW(owner, L"이미지 파일을 읽을 수 없습니다.", L"에러", MB_OK);
        PostQuitMessage(0);
    }
}

ImageSize ImageHelper::GetImageSize(const wchar_t* fileName) const {
    GdipImage image(fileName);
    return {image.width(), image.height()};
}

void ImageHelper::PaintImage(HDC dc, const wchar_t* fileName) const {
    GdipGraphics graphics(dc);
    GdipImage image(fileName);
    if (!graphics.get() || !image.get()) return;
    Gdiplus::DllExports::GdipDrawImageRectI(graphics.get(), image.get(), 0, 0,
                                            static_cast<INT>(image.width()),
                                            static_cast<INT>(image.height()));
}
