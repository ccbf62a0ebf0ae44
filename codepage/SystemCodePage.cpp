#include "codepage/SystemCodePage.h"

#include "win32/WideText.h"

#include <windows.h>

namespace {

constexpr UINT kShiftJis = 932;

// A byte the code page has no character for fails the line (MB_ERR_INVALID_CHARS)
// instead of turning into a character that was never in the list.
bool Decode(UINT codePage, std::string_view line, std::u16string& units) {
    if (line.size() > 0x7FFFFFFF) return false;
    const int size = static_cast<int>(line.size());
    const int length = MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, line.data(), size, nullptr, 0);
    if (length <= 0) return false;
    const std::size_t at = units.size();
    units.resize(at + static_cast<std::size_t>(length));
    if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, line.data(), size,
                            WideBuffer(units.data() + at), length) == length) {
        return true;
    }
    units.resize(at);
    return false;
}

class WindowsCodePage final : public AnsiCodePage {
public:
    bool DecodeLine(std::string_view line, std::u16string& units) const override {
        return Decode(CP_ACP, line, units);
    }
    bool DecodeShiftJisLine(std::string_view line, std::u16string& units) const override {
        return Decode(kShiftJis, line, units);
    }
};

}  // namespace

const AnsiCodePage& SystemCodePage() {
    static const WindowsCodePage codePage;
    return codePage;
}
