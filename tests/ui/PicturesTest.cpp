/*
 * Checks the scaling of keyed pictures on bare pixel arrays, then the cached decoding, measuring
 * and drawing of real files. The scaling tests need no window: they build a PicturePixels, scale
 * it and look at each pixel. The others write picture.png to the working directory, draw it
 * through ImageHelper onto an off-screen Surface and read the pixels back. PictureCache is shared
 * by the whole process, so the fixture counts decodes from a starting figure and not from zero.
 */
#include "tests/support/WinTestSupport.h"
#include "ui/Gdiplus.h"
#include "ui/ImageHelper.h"
#include "ui/PictureCache.h"
#include "ui/PicturePixels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace testing_support;

namespace {

// Both are fully opaque and have a green byte of zero, so any mixing with the green key shows up
// in that byte.
constexpr std::uint32_t kRed = 0xFFC00010u, kBlue = 0xFF1000C0u;

// A 12 x 8 picture on the key: a red square, a blue bar, a lone red pixel.
PicturePixels Keyed() {
    // Pixels are stored row by row, 12 to a row, so (x, y) is at y * 12 + x and the whole picture
    // takes 96.
    PicturePixels p{12, 8, std::vector<std::uint32_t>(96, kKeyPixel)};
    // Rows 2 to 5 and columns 1 to 4 make a square of 16 pixels with key on all sides.
    for (int y = 2; y < 6; ++y) {
        for (int x = 1; x < 5; ++x) p.argb[y * 12 + x] = kRed;
    }
    // Five pixels in row 3. Column 5 keeps the key between the square and the bar, a gap that
    // scaling could easily smear.
    for (int x = 6; x < 11; ++x) p.argb[3 * 12 + x] = kBlue;
    // The last pixel of the array, index 95, so one drawn pixel touches the picture's edge.
    p.argb[7 * 12 + 11] = kRed;
    return p;
}

// Green is bits 8 to 15 of an ARGB pixel.
std::uint32_t Green(std::uint32_t pixel) { return (pixel >> 8) & 0xFF; }

TEST(ScaledPictures, KeepTheKeyExactAndNeverMixItIntoThePicture) {
    const PicturePixels source = Keyed();
    // Every size the program's scales give, up and down, and an uneven stretch.
    struct Case { int width, height; };
    // Scales of 1.25, 1.5, 2 and 0.75, then 2.5 across by 1.125 down, then a single extra column.
    const Case cases[] = {{15, 10}, {18, 12}, {24, 16}, {9, 6}, {30, 9}, {13, 8}};
    for (const Case& c : cases) {
        const PicturePixels scaled = ScaleKeepingKey(source, c.width, c.height);
        ASSERT_EQ(scaled.width, c.width);
        ASSERT_EQ(scaled.height, c.height);
        ASSERT_EQ(scaled.argb.size(), static_cast<std::size_t>(c.width * c.height));
        int key = 0, drawn = 0;
        for (const std::uint32_t pixel : scaled.argb) {
            if (pixel == kKeyPixel) {
                ++key;
                continue;
            }
            ++drawn;
            // Red and blue hold no green: any green in a drawn pixel came from the key.
            EXPECT_EQ(Green(pixel), 0u) << std::hex << pixel << " at " << std::dec << c.width << "x" << c.height;
            // A half-transparent edge would be another way of mixing, so drawn pixels have to stay
            // fully opaque.
            EXPECT_EQ(pixel >> 24, 0xFFu);
        }
        EXPECT_GT(key, 0) << c.width;
        EXPECT_GT(drawn, 0) << c.width;
        // Drawn area grows with the scale (the square alone is 16 of 96).
        const double ratio = static_cast<double>(c.width * c.height) / 96;
        // The source has 16 + 5 + 1 = 22 drawn pixels. At 24 x 16 the ratio is 4, so 88 are
        // expected, give or take 36; at 9 x 6 it is 0.5625, so about 12, give or take 8.5. The
        // slack is there because each edge pixel has to go wholly to the key or to the picture.
        EXPECT_NEAR(drawn, (16 + 5 + 1) * ratio, 8 * ratio + 4) << c.width;
    }
}

TEST(ScaledPictures, ThePicturesOwnSizeIsAnExactCopyAndAPlainPictureStaysPlain) {
    const PicturePixels source = Keyed();
    EXPECT_EQ(ScaleKeepingKey(source, 12, 8).argb, source.argb);

    const PicturePixels plain{4, 4, std::vector<std::uint32_t>(16, kBlue)};
    // With one colour and no key, a rounding error in the averaging would show as a slightly
    // different blue.
    for (const int size : {5, 6, 8, 3}) {
        const PicturePixels scaled = ScaleKeepingKey(plain, size, size);
        for (const std::uint32_t pixel : scaled.argb) EXPECT_EQ(pixel, kBlue) << size;
    }
    const PicturePixels allKey{3, 3, std::vector<std::uint32_t>(9, kKeyPixel)};
    // Here there is no drawn pixel to take a colour from, and the result has to be the key
    // throughout.
    for (const std::uint32_t pixel : ScaleKeepingKey(allKey, 6, 6).argb) EXPECT_EQ(pixel, kKeyPixel);
}

// A memory DC holding a 32-bit bitmap, filled white.
class Surface {
public:
    Surface(int width, int height) : width_(width), height_(height) {
        // The bitmap is made to match the screen and not the memory DC: a new memory DC holds a
        // one-pixel monochrome bitmap, and a match for that would have no colours.
        HDC screen = GetDC(nullptr);
        dc_ = CreateCompatibleDC(screen);
        bitmap_ = CreateCompatibleBitmap(screen, width, height);
        ReleaseDC(nullptr, screen);
        // The DC's first bitmap is kept because it has to be selected back before ours can be
        // deleted.
        old_ = SelectObject(dc_, bitmap_);
        RECT all{0, 0, width, height};
        // White shows where nothing was drawn. The stock brush belongs to the system and is not
        // deleted.
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    }
    // Order matters: GDI does not delete a bitmap that is still selected into a DC.
    ~Surface() {
        SelectObject(dc_, old_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    // A copy would own the same handles and delete them a second time.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    HDC dc() const { return dc_; }
    // GetPixel answers CLR_INVALID outside the bitmap, so a surface has to be large enough for
    // each point a test reads.
    COLORREF At(int x, int y) const { return GetPixel(dc_, x, y); }

private:
    int width_, height_;
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

class Pictures : public ::testing::Test {
protected:
    // The starting count is taken last, so decodes made by earlier cases under the same file name
    // are left out.
    void SetUp() override {
        RemoveFile(L"picture.png");
        WritePicture(L"picture.png", 20, 10);  // also starts GDI+
        decodesBefore_ = PictureCache::Shared().Decodes(L"picture.png");
    }
    // Decodes of the fixture since the case began.
    int Decodes() const { return PictureCache::Shared().Decodes(L"picture.png") - decodesBefore_; }
    int decodesBefore_ = 0;
    void TearDown() override { RemoveFile(L"picture.png"); }
};

// One check and five rounds of measuring and drawing at two scales make 16 calls. Only the first
// may decode; the drawing at 144 dpi has to be scaled from the pixels already kept.
TEST_F(Pictures, APictureIsDecodedOnceHoweverOftenItIsCheckedMeasuredAndDrawn) {
    ImageHelper helper;
    Surface surface(40, 20);
    helper.CheckImage(nullptr, L"picture.png");
    for (int i = 0; i < 5; ++i) {
        const ImageSize size = helper.GetImageSize(L"picture.png");
        EXPECT_EQ(size.width, 20u);
        EXPECT_EQ(size.height, 10u);
        helper.PaintImage(surface.dc(), L"picture.png");
        helper.PaintImage(surface.dc(), L"picture.png", 144);
    }
    EXPECT_EQ(Decodes(), 1);
    // CheckImage asks the program to quit when a picture cannot be read, so a good picture must
    // leave no such request.
    EXPECT_FALSE(TakeQuitRequest());
}

// Start-up has the pictures decoded on a thread of their own: the first call after
// that waits for it, and finds the picture decoded, once.
TEST_F(Pictures, APictureDecodedAheadIsWaitedForAndNotDecodedAgain) {
    PictureCache& cache = PictureCache::Shared();
    // The second name does not exist. Its failure must not disturb the first picture, and it has
    // to read as unreadable afterwards.
    cache.DecodeAhead({L"picture.png", L"no such picture.png"});
    EXPECT_EQ(Decodes(), 1) << "the call did not wait for the decoding ahead";
    ImageHelper helper;
    Surface surface(40, 20);
    helper.CheckImage(nullptr, L"picture.png");
    EXPECT_EQ(helper.GetImageSize(L"picture.png").width, 20u);
    helper.PaintImage(surface.dc(), L"picture.png");
    EXPECT_EQ(Decodes(), 1);
    EXPECT_FALSE(cache.Readable(L"no such picture.png"));
    EXPECT_FALSE(TakeQuitRequest());
}

TEST_F(Pictures, AKeptPictureLeavesItsFileFreeToReplaceOrDelete) {
    ImageHelper helper;
    Surface surface(40, 20);
    helper.PaintImage(surface.dc(), L"picture.png");
    // A file held open by a living GDI+ image can be neither deleted nor written.
    HANDLE exclusive = CreateFileW(L"picture.png", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    // A share mode of zero lets the open succeed only if nobody else has the file open.
    EXPECT_NE(exclusive, INVALID_HANDLE_VALUE) << "the picture file is still open";
    // Has to be closed before the delete below, which our own unshared handle would block.
    if (exclusive != INVALID_HANDLE_VALUE) CloseHandle(exclusive);
    EXPECT_TRUE(DeleteFileW(L"picture.png"));
}

TEST_F(Pictures, AFileThatChangesOnDiskIsReadAgainAtTheNextCall) {
    ImageHelper helper;
    ASSERT_EQ(helper.GetImageSize(L"picture.png").width, 20u);

    // A width of zero leaves the file alone. "decodes" is a running total that includes the first
    // measurement above, which is why the steps expect 2, 2 and 3.
    struct Step { const char* what; int width, height; bool sameSizeNewTime; std::uint32_t wantWidth; int decodes; };
    const Step steps[] = {
        {"another size", 30, 12, false, 30, 2},
        {"unchanged", 0, 0, false, 30, 2},
        {"the same size, a new write time", 30, 12, true, 30, 3},
    };
    for (const Step& step : steps) {
        if (step.width) {
            WritePicture(L"picture.png", step.width, step.height);
            if (step.sameSizeNewTime) {
                // The same bytes again: only the write time tells that it changed.
                HANDLE file = CreateFileW(L"picture.png", FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
                ASSERT_NE(file, INVALID_HANDLE_VALUE);
                FILETIME written{};
                GetFileTime(file, nullptr, nullptr, &written);
                // A FILETIME counts units of 100 nanoseconds in two halves. Joining them to 64
                // bits lets the addition carry from the low half to the high one; 20,000,000 units
                // are 2 seconds.
                ULARGE_INTEGER time{{written.dwLowDateTime, written.dwHighDateTime}};
                time.QuadPart += 20'000'000;  // two seconds later
                const FILETIME later{time.LowPart, time.HighPart};
                SetFileTime(file, nullptr, nullptr, &later);
                // Closed before the next measurement, since the handle shares nothing and would
                // keep the file from being read.
                CloseHandle(file);
            }
        }
        EXPECT_EQ(helper.GetImageSize(L"picture.png").width, step.wantWidth) << step.what;
        EXPECT_EQ(Decodes(), step.decodes) << step.what;
    }

    RemoveFile(L"picture.png");
    EXPECT_EQ(helper.GetImageSize(L"picture.png").width, 0u) << "a missing picture measures nothing";
    WritePicture(L"picture.png", 8, 8);
    // 8 pixels at 192 dpi, twice the base of 96, measure 16.
    EXPECT_EQ(helper.GetImageSize(L"picture.png", 192).width, 16u) << "a picture put back is read again";
}

TEST_F(Pictures, AtEachScaleThePictureIsDrawnAtThatSizeWithItsKeyCornersExact) {
    struct Case { int dpi, width, height; };
    // Sizes grow by dpi / 96. At 120 dpi the height is 10 x 1.25 = 12.5, which is rounded up to
    // 13; the other sizes come out whole.
    const Case cases[] = {{96, 20, 10}, {120, 25, 13}, {144, 30, 15}, {192, 40, 20}};
    for (const Case& c : cases) {
        ImageHelper helper;
        // Larger than the biggest case, 40 x 20, so the point just past the picture's corner can
        // still be read.
        Surface surface(50, 30);
        const ImageSize size = helper.GetImageSize(L"picture.png", c.dpi);
        EXPECT_EQ(size.width, static_cast<std::uint32_t>(c.width)) << c.dpi;
        EXPECT_EQ(size.height, static_cast<std::uint32_t>(c.height)) << c.dpi;
        helper.PaintImage(surface.dc(), L"picture.png", c.dpi);
        EXPECT_EQ(surface.At(0, 0), RGB(0, 255, 0)) << c.dpi;
        EXPECT_EQ(surface.At(c.width - 1, c.height - 1), RGB(0, 255, 0)) << c.dpi;
        EXPECT_EQ(surface.At(c.width / 2, c.height / 2), RGB(255, 255, 255)) << c.dpi;
        EXPECT_EQ(surface.At(c.width, c.height), RGB(255, 255, 255)) << c.dpi << ": nothing past the picture";
        int blended = 0;
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const COLORREF pixel = surface.At(x, y);
                // The fixture holds white, black and the key only: a green tint is a blend.
                if (pixel != RGB(0, 255, 0) && GetGValue(pixel) > GetRValue(pixel)) ++blended;
            }
        }
        EXPECT_EQ(blended, 0) << c.dpi;
    }
}

// Draws the file once through the helper and once with plain GDI+ as the reference, then compares
// all 200 pixels.
TEST_F(Pictures, At100PercentTheDrawnPixelsAreTheFilesOwn) {
    ImageHelper helper;
    Surface kept(20, 10), direct(20, 10);
    helper.PaintImage(kept.dc(), L"picture.png");
    {
        using namespace Gdiplus;
        GpImage* image = nullptr;
        ASSERT_EQ(DllExports::GdipLoadImageFromFile(L"picture.png", &image), Ok);
        GpGraphics* graphics = nullptr;
        ASSERT_EQ(DllExports::GdipCreateFromHDC(direct.dc(), &graphics), Ok);
        // The size in pixels is given outright, so a resolution stored in the file cannot make
        // GDI+ scale the reference.
        DllExports::GdipDrawImageRectI(graphics, image, 0, 0, 20, 10);
        // GDI+ may hold drawing back, so the graphics object is deleted before the pixels are read
        // from the DC.
        DllExports::GdipDeleteGraphics(graphics);
        // GDI+ keeps a loaded file open until the image is disposed of, and TearDown has to delete
        // it.
        DllExports::GdipDisposeImage(image);
    }
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) ASSERT_EQ(kept.At(x, y), direct.At(x, y)) << x << "," << y;
    }
}

// A 4 x 4 PNG with an alpha channel, one pixel half transparent.
void WriteTranslucentPicture(const wchar_t* fileName) {
    using namespace Gdiplus;
    GpBitmap* bitmap = nullptr;
    // Without a buffer of the caller's, GDI+ allocates the pixels itself and the stride of zero is
    // ignored.
    ASSERT_EQ(DllExports::GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) DllExports::GdipBitmapSetPixel(bitmap, x, y, x == 1 && y == 1 ? 0x80FF0000 : 0xFFFFFFFF);
    }
    static const CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    // EXPECT and not ASSERT, so the bitmap is disposed of even when saving fails.
    EXPECT_EQ(DllExports::GdipSaveImageToFile(bitmap, fileName, &kPngEncoder, nullptr), Ok);
    DllExports::GdipDisposeImage(bitmap);
}

// One helper is asked about the same name as the file turns from opaque to translucent, then
// unreadable, then absent, so each answer has to follow the file as it is at that moment.
TEST_F(Pictures, OnlyAReadableOpaquePictureCoversWhatLayBeneathIt) {
    const ImageHelper helper;
    EXPECT_TRUE(helper.CoversItsRectangle(L"picture.png")) << "opaque";
    WriteTranslucentPicture(L"picture.png");
    EXPECT_FALSE(helper.CoversItsRectangle(L"picture.png")) << "a translucent pixel";
    Surface surface(4, 4);
    helper.PaintImage(surface.dc(), L"picture.png");
    // Red at alpha 0x80 over white keeps red at full and brings green and blue to about half, so
    // the pixel is neither pure red nor white.
    const COLORREF blended = surface.At(1, 1);
    EXPECT_NE(blended, RGB(255, 0, 0)) << "blended onto what lay there, as GDI+ draws it";
    EXPECT_GT(GetRValue(blended), 200);
    EXPECT_EQ(surface.At(0, 0), RGB(255, 255, 255));
    WriteBytes(L"picture.png", "not a picture");
    EXPECT_FALSE(helper.CoversItsRectangle(L"picture.png")) << "unreadable";
    RemoveFile(L"picture.png");
    EXPECT_FALSE(helper.CoversItsRectangle(L"picture.png")) << "missing";
}

// A PNG with real transparency on a colour-keyed window: a pixel less than half
// opaque is drawn as the key, so the desktop shows there as through the key, not
// the window's background; one at least half opaque is blended as before.
TEST_F(Pictures, MostlyTransparentPixelsAreDrawnAsTheKey) {
    using namespace Gdiplus;
    struct Case { ARGB pixel; bool key; };
    // The limit lies between 0x7F and 0x80, 127 and 128 of 255. The two fully transparent pixels
    // show that the colour stored under zero alpha makes no difference.
    const Case cases[] = {{0x00FFFFFF, true}, {0x00000000, true}, {0x40FF0000, true}, {0x7F0000FF, true},
                          {0x80FF0000, false}, {0xFF0000FF, false}};
    GpBitmap* bitmap = nullptr;
    // The width has to equal the number of cases: pixel x holds case x.
    ASSERT_EQ(DllExports::GdipCreateBitmapFromScan0(6, 1, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
    for (int x = 0; x < 6; ++x) DllExports::GdipBitmapSetPixel(bitmap, x, 0, cases[x].pixel);
    static const CLSID kPngEncoder = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    ASSERT_EQ(DllExports::GdipSaveImageToFile(bitmap, L"picture.png", &kPngEncoder, nullptr), Ok);
    DllExports::GdipDisposeImage(bitmap);
    const ImageHelper helper;
    Surface surface(6, 1);
    helper.PaintImage(surface.dc(), L"picture.png");
    for (int x = 0; x < 6; ++x) {
        // Compared as two truth values, so a pixel wrongly drawn as the key fails just like one
        // that wrongly is not.
        EXPECT_EQ(surface.At(x, 0) == RGB(0, 255, 0), cases[x].key) << std::hex << cases[x].pixel;
    }
    RemoveFile(L"picture.png");
}

// Reports differ by how the file was named: a bare name lists the folders searched, a full path is
// split into file name and folder. Either way the program is asked to quit.
TEST_F(Pictures, AnUnreadableFileIsReportedAndMeasuresNothing) {
    WriteBytes(L"picture.png", "not a picture");
    MessageBoxWatcher watcher(50);
    ImageHelper helper;
    helper.CheckImage(nullptr, L"picture.png");
    ASSERT_EQ(watcher.boxes().size(), 1u);
    wchar_t working[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, working);
    // Only the start is compared, up to the working directory; any folders listed after it are
    // left open.
    EXPECT_TRUE(watcher.boxes()[0].text.starts_with(L"이미지 파일을 읽을 수 없습니다.\n파일: picture.png\n찾아본 폴더: " +
                                                     std::wstring(working)))
        << "the name given, and the folders it was looked for in";
    EXPECT_TRUE(TakeQuitRequest());
    // A file found in a folder is named with that folder.
    const std::wstring full = std::wstring(working) + L"\\picture.png";
    // A watcher of its own, so the count for the second report starts again at zero.
    MessageBoxWatcher named(50);
    helper.CheckImage(nullptr, full.c_str());
    ASSERT_EQ(named.boxes().size(), 1u);
    EXPECT_EQ(named.boxes()[0].text,
              L"이미지 파일을 읽을 수 없습니다.\n파일: picture.png\n폴더: " + std::wstring(working) + L"\\");
    EXPECT_TRUE(TakeQuitRequest());
    EXPECT_EQ(helper.GetImageSize(L"picture.png").width, 0u);
    Surface surface(4, 4);
    // Drawing an unreadable picture has to leave the surface as it was, which is white.
    helper.PaintImage(surface.dc(), L"picture.png");
    EXPECT_EQ(surface.At(0, 0), RGB(255, 255, 255));
}

}  // namespace
