#pragma once
// Owners for the handles that live for one operation: a loaded menu, a GDI font, an
// object selected into a device context and an off-screen canvas. Each releases on
// every path.

#include <windows.h>

class LoadedMenu {
public:
    LoadedMenu(HINSTANCE instance, int id) : menu_(LoadMenuW(instance, MAKEINTRESOURCEW(id))) {}
    ~LoadedMenu() { if (menu_) DestroyMenu(menu_); }  // destroys its popups with it
    LoadedMenu(const LoadedMenu&) = delete;
    LoadedMenu& operator=(const LoadedMenu&) = delete;

    HMENU get() const { return menu_; }

private:
    HMENU menu_;
};

class ScopedFont {
public:
    explicit ScopedFont(const LOGFONTW& description) : font_(CreateFontIndirectW(&description)) {}
    ~ScopedFont() { if (font_) DeleteObject(font_); }
    ScopedFont(const ScopedFont&) = delete;
    ScopedFont& operator=(const ScopedFont&) = delete;

    HFONT get() const { return font_; }

private:
    HFONT font_;
};

// Selects an object into a DC and puts the one it replaced back, so the DC never
// ends up holding an object that is about to be deleted.
class ScopedSelect {
public:
    ScopedSelect(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
    ~ScopedSelect() { if (previous_) SelectObject(dc_, previous_); }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

private:
    HDC dc_;
    HGDIOBJ previous_;
};

// A bitmap of `width` x `height` selected into a memory DC made like `like`: a drawing
// made there reaches the screen in one copy. The bitmap is put out of the DC before
// either is deleted.
class OffscreenCanvas {
public:
    OffscreenCanvas(HDC like, int width, int height)
        : dc_(CreateCompatibleDC(like)), bitmap_(CreateCompatibleBitmap(like, width, height)),
          previous_(dc_ && bitmap_ ? SelectObject(dc_, bitmap_) : nullptr) {}
    ~OffscreenCanvas() {
        if (previous_) SelectObject(dc_, previous_);
        if (bitmap_) DeleteObject(bitmap_);
        if (dc_) DeleteDC(dc_);
    }
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    // Nothing when the canvas could not be made.
    HDC dc() const { return previous_ ? dc_ : nullptr; }

private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ previous_;
};
