/*
 * Turns input bytes into UTF-16 text and that text into JSON strings, code point names or
 * little-endian bytes. DecodeInput picks the decoder by the byte-order mark, and both decoders
 * fill the same DecodedText, going on after bad input so that one run can list problems from many
 * lines. Bytes that cannot be decoded are left out of the text, so callers have to look at the
 * problems to know whether it is whole.
 */
#include "tools/orvela-dict/Unicode.h"

#include "words/Utf16.h"
#include "words/Utf8.h"

namespace orvela_dict {
namespace {

// The lead byte carries the top bits and each later byte six more: U+AC00 becomes EA B0 80. A lone
// surrogate must not come here, because UTF-8 has no valid form for one; AppendJsonString escapes
// it first.
void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Writes the low 16 bits only, highest digit first and with leading zeros, so 0x17 gives 0017.
void AppendHex4(std::string& out, char32_t value, bool upper) {
    const char* digits = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    for (int shift = 12; shift >= 0; shift -= 4) out += digits[(value >> shift) & 0xF];
}

// Walks UTF-16 units as code points; a lone surrogate comes out as itself.
template <class Visit>
void ForEachCodePoint(std::u16string_view units, Visit visit) {
    for (std::size_t i = 0, length = 0; i < units.size(); i += length) {
        const char32_t code = CodePointAt(units, i, length);
        // A joined pair is above U+FFFF, so a code still in the surrogate range had no partner.
        visit(code, IsSurrogate(code));
    }
}

// Counts line ends the way an editor does: CR LF, CR and LF each end one line.
class LineCounter {
public:
    void See(char32_t code) {
        if (code == U'\n') {
            // CR has already counted the line, so the LF of a CR LF adds nothing. The flag is then
            // cleared, and a second LF counts again.
            if (!afterCr_) ++line_;
            afterCr_ = false;
        } else {
            if (code == U'\r') ++line_;
            afterCr_ = code == U'\r';
        }
    }
    std::size_t line() const { return line_; }

private:
    std::size_t line_ = 1;
    bool afterCr_ = false;
};

void AddProblem(DecodedText& decoded, DecodeProblem::Kind kind, std::size_t line,
                std::size_t offset) {
    // Problems are added in line order, so those of the current line stand at the end and the
    // search can stop at the first other line. The entry kept is the first of its kind, with its
    // offset.
    for (auto it = decoded.problems.rbegin(); it != decoded.problems.rend() && it->line == line; ++it) {
        if (it->kind == kind) return;
    }
    decoded.problems.push_back({kind, line, offset});
}

void DecodeUtf8(std::string_view bytes, std::size_t start, DecodedText& decoded) {
    LineCounter lines;
    // Enough for any input: one byte gives at most one unit, and a four-byte sequence gives two.
    decoded.text.reserve(bytes.size());
    for (std::size_t pos = start; pos < bytes.size();) {
        char32_t code = 0;
        const std::size_t length = Utf8Sequence(bytes, pos, code);
        if (length == 0) {
            AddProblem(decoded, DecodeProblem::Kind::InvalidUtf8, lines.line(), pos);
            // Only one byte is dropped, so a valid sequence that starts right after it is still
            // found.
            ++pos;
            continue;
        }
        // A zero byte is listed but stays in the text, as it is valid UTF-8.
        if (code == 0) AddProblem(decoded, DecodeProblem::Kind::NulInUtf8, lines.line(), pos);
        AppendUtf16(decoded.text, code);
        lines.See(code);
        pos += length;
    }
}

void DecodeUtf16(std::string_view bytes, bool bigEndian, DecodedText& decoded) {
    LineCounter lines;
    const std::size_t count = bytes.size() / 2;
    decoded.text.reserve(count);
    const ByteOrder order = bigEndian ? ByteOrder::BigEndian : ByteOrder::LittleEndian;
    const auto unitAt = [&](std::size_t i) { return Utf16UnitAt(bytes, i, order); };
    for (std::size_t i = 1; i < count; ++i) {  // unit 0 is the byte-order mark
        const char16_t unit = unitAt(i);
        // A high surrogate in the last whole unit has nothing to pair with and falls through to
        // the lone case.
        if (IsHighSurrogate(unit) && i + 1 < count && IsLowSurrogate(unitAt(i + 1))) {
            decoded.text += unit;
            decoded.text += unitAt(++i);
            continue;
        }
        if (IsSurrogate(unit)) {
            // Unit i starts at byte 2 * i of the input, the byte-order mark included.
            AddProblem(decoded, DecodeProblem::Kind::LoneSurrogate, lines.line(), 2 * i);
            continue;
        }
        decoded.text += unit;
        lines.See(unit);
    }
    // The halved count leaves the last odd byte undecoded; its offset is reported here.
    if (bytes.size() % 2 != 0) {
        AddProblem(decoded, DecodeProblem::Kind::OddLength, lines.line(), bytes.size() - 1);
    }
}

bool StartsWith(std::string_view bytes, std::string_view prefix) {
    // substr stops at the end of the bytes, so input shorter than the prefix compares unequal.
    return bytes.substr(0, prefix.size()) == prefix;
}

}  // namespace

void AppendJsonString(std::string& out, std::u16string_view units) {
    out += '"';
    ForEachCodePoint(units, [&](char32_t code, bool lone) {
        switch (code) {
            // Each return ends the visit of this one code point, not the whole string.
            case U'"': out += "\\\""; return;
            case U'\\': out += "\\\\"; return;
            case U'\b': out += "\\b"; return;
            case U'\f': out += "\\f"; return;
            case U'\n': out += "\\n"; return;
            case U'\r': out += "\\r"; return;
            case U'\t': out += "\\t"; return;
            default: break;
        }
        if (code < 0x20 || lone) {
            out += "\\u";
            AppendHex4(out, code, false);
        } else {
            AppendUtf8(out, code);
        }
    });
    out += '"';
}

std::string UnitName(char32_t unit) {
    std::string name = "U+";
    // Above U+FFFF there are always six digits: 0x1F600 gives U+01F600.
    if (unit > 0xFFFF) {
        name += "0123456789ABCDEF"[(unit >> 20) & 0xF];
        name += "0123456789ABCDEF"[(unit >> 16) & 0xF];
    }
    AppendHex4(name, unit & 0xFFFF, true);
    return name;
}

DecodedText DecodeInput(std::string_view bytes) {
    DecodedText decoded;
    if (StartsWith(bytes, "\xEF\xBB\xBF")) {
        decoded.encoding = Encoding::Utf8WithBom;
        DecodeUtf8(bytes, 3, decoded);
    } else if (StartsWith(bytes, "\xFF\xFE")) {
        decoded.encoding = Encoding::Utf16LeWithBom;
        DecodeUtf16(bytes, false, decoded);
    } else if (StartsWith(bytes, "\xFE\xFF")) {
        decoded.encoding = Encoding::Utf16BeWithBom;
        DecodeUtf16(bytes, true, decoded);
    } else {
        // Input without a mark is read as UTF-8, empty input included, which gives an empty text
        // and no problems.
        decoded.encoding = Encoding::Utf8;
        DecodeUtf8(bytes, 0, decoded);
    }
    return decoded;
}

// Shifts fix the byte order whatever the host's own: U+AC00 goes out as 00 AC. No byte-order mark
// is written.
void AppendUtf16Le(std::string& out, std::u16string_view units) {
    for (const char16_t unit : units) {
        out += static_cast<char>(unit & 0xFF);
        out += static_cast<char>(unit >> 8);
    }
}

}  // namespace orvela_dict
