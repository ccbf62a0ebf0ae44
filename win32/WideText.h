#pragma once
// Windows' wchar_t text and the portable core's char16_t text are the same UTF-16
// units (wchar_t is 16 bits on Windows): the one place that says so, and the views
// and copies from one to the other.

#include <string>
#include <string_view>

static_assert(sizeof(wchar_t) == sizeof(char16_t), "Windows text is UTF-16");

inline std::u16string_view Units(std::wstring_view text) {
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}
inline std::u16string UnitString(std::wstring_view text) { return std::u16string(Units(text)); }

inline std::wstring_view WideView(std::u16string_view units) {
    return {reinterpret_cast<const wchar_t*>(units.data()), units.size()};
}
inline std::wstring Wide(std::u16string_view units) { return std::wstring(WideView(units)); }
// A NUL-ended text of the core, for a Windows call that takes one.
inline const wchar_t* WideText(const char16_t* text) { return reinterpret_cast<const wchar_t*>(text); }
// Room in a text of the core for a Windows call to write into.
inline wchar_t* WideBuffer(char16_t* units) { return reinterpret_cast<wchar_t*>(units); }
