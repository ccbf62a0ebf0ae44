// The version resource and the manifest of the shipped executables, read from the built
// files as Explorer and the loader read them.
#include "Version.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Executable { const wchar_t* path; const wchar_t* fileName; };
// ORVELA_EXE and ORVELA_DICT_EXE: the built files, given by the build as Wine paths.
const Executable kExecutables[] = {{ORVELA_EXE, L"Orvela.exe"}, {ORVELA_DICT_EXE, L"orvela-dict.exe"}};

// Returns the raw version resource, or an empty vector when there is none or reading it fails.
// Callers check for empty before querying, since VerQueryValueW needs a valid block.
std::vector<unsigned char> VersionBlock(const wchar_t* path) {
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    std::vector<unsigned char> block(size);
    if (size == 0 || !GetFileVersionInfoW(path, 0, size, block.data())) block.clear();
    return block;
}

std::wstring StringValue(std::vector<unsigned char>& block, const wchar_t* name) {
    // The eight hex digits select one string table: language 0412, Korean, and code page 04B0,
    // which is 1200, UTF-16. A string stored only under another pair comes back as "<missing>".
    const std::wstring query = std::wstring(L"\\StringFileInfo\\041204B0\\") + name;
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(block.data(), query.c_str(), &value, &length) || length == 0) return L"<missing>";
    // The pointer leads into the block, so the text is copied out, up to its terminating null.
    return static_cast<const wchar_t*>(value);
}

// Looks for one precomposed syllable, U+AC00 to U+D7A3; separate jamo don't count.
bool HasHangul(const std::wstring& text) {
    for (wchar_t c : text)
        if (c >= 0xAC00 && c <= 0xD7A3) return true;
    return false;
}

TEST(VersionInfo, BothExecutablesCarryTheProjectVersionAndTheirNames) {
    for (const Executable& exe : kExecutables) {
        SCOPED_TRACE(testing::Message() << exe.fileName);
        std::vector<unsigned char> block = VersionBlock(exe.path);
        // A fatal check: it ends the whole test, so a first executable without the resource leaves
        // the second unexamined.
        ASSERT_FALSE(block.empty()) << "no version resource";

        void* fixedValue = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &fixedValue, &length));
        const auto* fixed = static_cast<const VS_FIXEDFILEINFO*>(fixedValue);
        EXPECT_EQ(fixed->dwSignature, 0xFEEF04BDu);
        // MAKELONG takes the low word first, so the major number goes in the high half. Version
        // 1.2.3 gives ms 0x00010002 and ls 0x00030000.
        const DWORD ms = MAKELONG(ORVELA_VERSION_MINOR, ORVELA_VERSION_MAJOR);
        const DWORD ls = MAKELONG(0, ORVELA_VERSION_PATCH);
        EXPECT_EQ(fixed->dwFileVersionMS, ms);
        EXPECT_EQ(fixed->dwFileVersionLS, ls);
        EXPECT_EQ(fixed->dwProductVersionMS, ms);
        EXPECT_EQ(fixed->dwProductVersionLS, ls);

        EXPECT_EQ(StringValue(block, L"ProductName"), L"Orvela");
        EXPECT_EQ(StringValue(block, L"FileVersion"), ORVELA_VERSION_STRING_W);
        EXPECT_EQ(StringValue(block, L"ProductVersion"), ORVELA_VERSION_STRING_W);
        EXPECT_EQ(StringValue(block, L"OriginalFilename"), exe.fileName);
        EXPECT_TRUE(HasHangul(StringValue(block, L"FileDescription"))) << "FileDescription is not Korean";
        const std::wstring copyright = StringValue(block, L"LegalCopyright");
        EXPECT_NE(copyright.find(L"Orvela 팀"), std::wstring::npos) << copyright.c_str();
    }
}

// The manifest that the loader applies to Orvela.exe when it starts.
std::string Manifest(const wchar_t* path) {
    // Mapped as data only, so none of the executable's code runs and its imports aren't resolved.
    HMODULE module = LoadLibraryExW(path, nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module) return {};
    std::string text;
    // Type 24 is RT_MANIFEST, and ID 1 is where an executable keeps the manifest for its process.
    // If either lookup fails, the text stays empty and the module is still released.
    if (HRSRC found = FindResourceW(module, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24)))
        if (HGLOBAL loaded = LoadResource(module, found))
            text.assign(static_cast<const char*>(LockResource(loaded)), SizeofResource(module, found));
    // Only after the copy: the locked resource is part of the mapping that this call gives up.
    FreeLibrary(module);
    return text;
}

TEST(Manifest, AsksForCommonControls6AndNamesWindows7To11AndDrawsAtTheDisplaysScale) {
    const std::string manifest = Manifest(ORVELA_EXE);
    ASSERT_FALSE(manifest.empty()) << "Orvela.exe has no manifest";
    // These are matched as plain substrings, not parsed as XML, so attribute order, quotes and
    // spacing count. Reformatting the manifest can fail the test even when its meaning is
    // unchanged.
    const char* expected[] = {
        "name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\"",
        "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",  // 7
        "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}",  // 8
        "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",  // 8.1
        "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}",  // 10, 11
        // Per-monitor version 2, else per-monitor (Windows 10 1607 on) ...
        "<dpiAwareness xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, PerMonitor</dpiAwareness>",
        // ... per-monitor on 8.1 and early 10, the system's scale on 7 and 8.
        "<dpiAware xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>",
        "level=\"asInvoker\"",
    };
    for (const char* text : expected) EXPECT_NE(manifest.find(text), std::string::npos) << text;
    EXPECT_EQ(manifest.find("<dpiAware>false"), std::string::npos);
}

}  // namespace
