#include "ui/ImageHelper.h"

#include "ui/PictureCache.h"
#include "ui/ProgramFiles.h"

#include <string>

namespace {

std::wstring WorkingFolder() {
    std::wstring folder(MAX_PATH, L'\0');
    folder.resize(GetCurrentDirectoryW(MAX_PATH, folder.data()));
    if (!folder.empty() && folder.back() != L'\\') folder += L'\\';
    return folder;
}

// Which file could not be read, and where it was, or where it was looked for: a
// user who replaced a picture must see which one, and in which folder, is at fault.
std::wstring PictureMessage(const std::wstring& path) {
    std::wstring text = L"이미지 파일을 읽을 수 없습니다.\n";
    const std::size_t slash = path.find_last_of(L"\\/");
    if (slash != std::wstring::npos) {
        return text + L"파일: " + path.substr(slash + 1) + L"\n폴더: " + path.substr(0, slash + 1);
    }
    text += L"파일: " + path + L"\n찾아본 폴더: " + WorkingFolder();
    const std::wstring program = ProgramFolder();
    if (!program.empty() && CompareStringOrdinal(program.c_str(), -1, WorkingFolder().c_str(), -1, TRUE) != CSTR_EQUAL) {
        text += L", " + program;
    }
    return text;
}

}  // namespace

void ImageHelper::CheckImage(HWND owner, const wchar_t* fileName) const {
    if (!PictureCache::Shared().Readable(fileName)) {
        MessageBoxW(owner, PictureMessage(fileName).c_str(), L"에러", MB_OK);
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
