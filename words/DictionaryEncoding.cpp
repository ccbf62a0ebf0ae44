#include "words/DictionaryEncoding.h"

#include "words/Utf16.h"
#include "words/Utf8.h"

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LeMark = "\xFF\xFE";

// The encoding, and for UTF-8 how many units the text decodes to, mark included.
DictionaryEncoding Detect(std::string_view bytes, std::size_t& utf8Units) {
    if (bytes.find('\0') == std::string_view::npos && MeasureUtf8(bytes, utf8Units)) {
        return bytes.starts_with(kUtf8Mark) ? DictionaryEncoding::Utf8WithBom : DictionaryEncoding::Utf8;
    }
    return bytes.starts_with(kUtf16LeMark) ? DictionaryEncoding::Utf16LeWithBom : DictionaryEncoding::Utf16Le;
}

}  // namespace

DictionaryEncoding DetectDictionaryEncoding(std::string_view bytes) {
    std::size_t units = 0;
    return Detect(bytes, units);
}

DictionaryText DecodeDictionary(std::string_view bytes) {
    DictionaryText text;
    std::size_t utf8Units = 0;
    text.encoding = Detect(bytes, utf8Units);
    switch (text.encoding) {
        case DictionaryEncoding::Utf8WithBom:
            bytes.remove_prefix(kUtf8Mark.size());
            --utf8Units;
            [[fallthrough]];
        case DictionaryEncoding::Utf8:
            text.units.reserve(utf8Units);
            for (std::size_t pos = 0; pos < bytes.size();) {
                char32_t code = 0;
                pos += Utf8Sequence(bytes, pos, code);
                AppendUtf16(text.units, code);
            }
            break;
        case DictionaryEncoding::Utf16LeWithBom:
            bytes.remove_prefix(kUtf16LeMark.size());
            [[fallthrough]];
        case DictionaryEncoding::Utf16Le:
            text.units = Utf16Units(bytes, ByteOrder::LittleEndian);
            break;
    }
    return text;
}
