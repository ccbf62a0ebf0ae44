#include "tools/orvela-dict/Check.h"

#include <algorithm>

#include "words/DictionaryParser.h"
#include "words/TextLayout.h"
#include "words/Utf8.h"

namespace orvela_dict {
namespace {

using Kind = CheckFinding::Kind;

class FindingCollector final : public DictionaryObserver {
public:
    explicit FindingCollector(std::vector<CheckFinding>& findings) : findings_(findings) {}

    void OnLine(const LineReport& report) override {
        if (report.fields > 0) entryLines.push_back(report.line);
        const std::size_t named = report.fields < LineReport::kSlots ? report.fields : LineReport::kSlots;
        for (std::size_t i = 0; i < named; ++i) {
            if (report.keptUnits[i] == report.fieldUnits[i]) continue;
            CheckFinding finding{Kind::FieldCut, report.line};
            finding.field = i;
            finding.units = report.fieldUnits[i];
            finding.kept = report.keptUnits[i];
            findings_.push_back(finding);
        }
        if (report.fields > LineReport::kSlots) Add(Kind::ExtraFields, report.line, report.fields);
        if (report.fields == 0) Add(Kind::NoEntry, report.line, 0);
        else if (report.fields < LineReport::kSlots) Add(Kind::FewFields, report.line, report.fields);
        if (report.controlUnits > 0) {
            CheckFinding finding{Kind::ControlUnits, report.line};
            finding.count = report.controlUnits;
            finding.unit = report.firstControlUnit;
            finding.column = report.firstControlColumn;
            findings_.push_back(finding);
        }
        if (!report.hasLineEnd) Add(Kind::NoLineEnd, report.line, 0);
    }

    void OnListEnd(const ListEndReport& report) override {
        CheckFinding finding{report.dropsText ? Kind::ListEnd : Kind::EndMarkOnly, report.line};
        finding.unit = report.unit;
        finding.column = report.column;
        finding.count = report.linesAfter;
        findings_.push_back(finding);
    }

    std::vector<std::size_t> entryLines;  // the line of each entry, in list order

private:
    void Add(Kind kind, std::size_t line, std::size_t count) {
        CheckFinding finding{kind, line};
        finding.count = count;
        findings_.push_back(finding);
    }

    std::vector<CheckFinding>& findings_;
};

// For text read as UTF-16LE in which no unit is a line end: an 8-bit text has its
// line-end bytes paired with a neighbour, so it has line-end bytes but no such units.
bool LooksLikeNarrowText(std::string_view bytes) {
    return bytes.starts_with("\xEF\xBB\xBF") || bytes.find('\n') != std::string_view::npos;
}

// Counts the bytes' own line ends (CR, LF, CR LF) before `end`, from line 1.
std::size_t ByteLine(std::string_view bytes, std::size_t end) {
    end = std::min(end, bytes.size());
    std::size_t line = 1;
    for (std::size_t i = 0; i < end; ++i) {
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == end || bytes[i + 1] != '\n'))) ++line;
    }
    return line;
}

// For a file read as UTF-16LE that looks like 8-bit text: why it was not read as UTF-8.
CheckFinding NarrowTextFinding(std::string_view bytes) {
    std::size_t firstNul = std::string_view::npos;
    for (std::size_t pos = 0; pos < bytes.size();) {
        char32_t code = 0;
        const std::size_t length = Utf8Sequence(bytes, pos, code);
        if (length == 0) return {Kind::NarrowEncoding, ByteLine(bytes, pos)};
        if (code == 0 && firstNul == std::string_view::npos) firstNul = pos;
        pos += length;
    }
    return {Kind::Utf8WithNul, ByteLine(bytes, firstNul)};
}

}  // namespace

bool LosesText(CheckFinding::Kind kind) {
    switch (kind) {
        case Kind::FieldCut:
        case Kind::ExtraFields:
        case Kind::ListEnd:
        case Kind::OddByte:
        case Kind::Utf16BigEndian:  // every character comes out garbled
        case Kind::Utf8WithNul:
        case Kind::NarrowEncoding:
            return true;
        case Kind::FewFields:
        case Kind::NoEntry:
        case Kind::ControlUnits:
        case Kind::NoLineEnd:
        case Kind::EndMarkOnly:
        case Kind::ShownSmaller:  // loaded whole: only the bubble shows it differently
        case Kind::ShownCut:
            return false;
    }
    return false;
}

CheckReport CheckDictionary(std::string_view bytes) {
    CheckReport report;
    const DictionaryText text = DecodeDictionary(bytes);
    report.encoding = text.encoding;

    const bool utf16 = text.encoding == DictionaryEncoding::Utf16Le ||
                       text.encoding == DictionaryEncoding::Utf16LeWithBom;
    if (utf16) {
        // Text read in the wrong encoding has no line ends the program sees; a
        // file convert wrote always has some.
        if (text.units.find_first_of(u"\r\n") == std::u16string::npos) {
            if (text.encoding == DictionaryEncoding::Utf16Le && !text.units.empty() && text.units[0] == 0xFFFE) {
                report.findings.push_back({Kind::Utf16BigEndian});
            } else if (LooksLikeNarrowText(bytes)) {
                report.findings.push_back(NarrowTextFinding(bytes));
            }
        }
        if (bytes.size() % 2 != 0) report.findings.push_back({Kind::OddByte});
    }

    const std::size_t firstLineFinding = report.findings.size();
    FindingCollector collector(report.findings);
    const WordList words = ParseDictionary(text.units, collector);
    report.entries = words.size();
    report.showsNoWord = report.entries == 0;
    // The bubble's own row layout, with the width estimated rather than measured.
    for (std::size_t i = 0; i < words.size() && i < collector.entryLines.size(); ++i) {
        for (const TextRowLayout& row : kTextRows) {
            const RowFit fit = EstimatedRowFit(FieldText(words[i], row.field), row);
            if (fit == RowFit::Normal) continue;
            CheckFinding finding{fit == RowFit::Smaller ? Kind::ShownSmaller : Kind::ShownCut,
                                 collector.entryLines[i]};
            finding.field = static_cast<std::size_t>(row.field);
            report.findings.push_back(finding);
        }
    }
    // Each notice goes with the other findings of its line.
    std::stable_sort(report.findings.begin() + static_cast<std::ptrdiff_t>(firstLineFinding), report.findings.end(),
                     [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; });
    for (const CheckFinding& finding : report.findings) {
        if (LosesText(finding.kind)) report.losesText = true;
    }
    return report;
}

}  // namespace orvela_dict
