#pragma once
// Reading UTF-8 strictly, for word lists saved as UTF-8. Portable.

#include <cstddef>
#include <string_view>

// The length of the well-formed UTF-8 sequence at `pos` and its code point in
// `code`, or 0 when the bytes there are not one: a stray continuation byte, a
// sequence cut short, an overlong form, a surrogate or a code point past U+10FFFF.
std::size_t Utf8Sequence(std::string_view bytes, std::size_t pos, char32_t& code);

// True when every byte of `bytes` belongs to a well-formed sequence; `units`
// then holds how many UTF-16 units the text decodes to.
bool MeasureUtf8(std::string_view bytes, std::size_t& units);
