#pragma once
// Owners for the handles that live for one operation: a loaded menu, a GDI font and
// an object selected into a device context. Each releases on every path.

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
