#pragma once
// Which of the system's voices speaks. Portable: no Windows header here; the
// voices' identifiers and attributes come in as UTF-16 text.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The language the words are spoken in: Japanese.
constexpr std::uint16_t kJapaneseLanguage = 0x411;

// A voice's "Language" attribute lists its languages as hexadecimal language
// identifiers separated by semicolons ("411", "411;409"). True when `language`
// is one of them; a malformed entry matches nothing.
bool LanguagesInclude(std::u16string_view attribute, std::uint16_t language);

// The index in `voiceIds` (in the system's order) of the voice to speak with: the
// one stored, compared as registry paths are (ignoring ASCII case), or the first
// when none is stored or the stored one has gone. Meaningless when voiceIds is empty.
std::size_t ChosenVoice(const std::vector<std::u16string_view>& voiceIds, std::u16string_view stored);
