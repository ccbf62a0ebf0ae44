#pragma once
// Reading UTF-8 strictly, one sequence at a time, for word lists saved as UTF-8. Portable.

#include <cstddef>
#include <string_view>

// The length of the well-formed UTF-8 sequence at `pos` and its code point in
// `code`, or 0 when the bytes there are not one: a stray continuation byte, a
// sequence cut short, an overlong form, a surrogate or a code point past U+10FFFF.
std::size_t Utf8Sequence(std::string_view bytes, std::size_t pos, char32_t& code);
