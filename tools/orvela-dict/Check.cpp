/*
 * Checks a dictionary by running the real decoder and parser over its bytes and noting where the
 * result differs from the file. Decoding yields the findings about encoding and damaged lines; the
 * parse then calls FindingCollector, which appends to the same list and remembers the line of each
 * entry. Those lines let the estimate of the bubble's layout, made after the parse, be tied back
 * to the file. Last, the findings are sorted by line and the summary flag is derived from their
 * kinds.
 */
#include "tools/orvela-dict/Check.h"

#include <algorithm>

#include "words/DictionaryParser.h"
#include "words/TextLayout.h"

namespace orvela_dict {
namespace {

using Kind = CheckFinding::Kind;

// Holds references only: the findings and the damaged lines must outlive the collector, as the
// locals of CheckDictionary do.
class FindingCollector final : public DictionaryObserver {
public:
    FindingCollector(std::vector<CheckFinding>& findings, const std::vector<std::size_t>& damagedLines)
        : findings_(findings), damagedLines_(damagedLines) {}

    void OnLine(const LineReport& report) override {
        // This condition must match the parser's own rule for adding an entry. If they differed,
        // entryLines[i] would no longer belong to words[i] and the layout notices would name the
        // wrong lines.
        if (report.fields > 0 && !report.blank) entryLines.push_back(report.line);
        // With five fields only the three that have slots are compared; with one, the unused slots
        // are passed over.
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
        // A damaged line was left empty on purpose and has a finding of its own.
        const bool damaged = std::binary_search(damagedLines_.begin(), damagedLines_.end(), report.line);
        // At most one of these three is added per line. Blank is tested before the field count, so
        // a line with one field of spaces is reported as BlankLine and not also as FewFields.
        if (report.fields == 0 && !damaged) Add(Kind::NoEntry, report.line, 0);
        else if (report.blank) Add(Kind::BlankLine, report.line, 0);
        else if (report.fields > 0 && report.fields < LineReport::kSlots) Add(Kind::FewFields, report.line, report.fields);
        // One finding covers the whole line, however many control units it has; only the first is
        // located.
        if (report.controlUnits > 0) {
            CheckFinding finding{Kind::ControlUnits, report.line};
            finding.count = report.controlUnits;
            finding.unit = report.firstControlUnit;
            finding.column = report.firstControlColumn;
            findings_.push_back(finding);
        }
        if (!report.hasLineEnd) Add(Kind::NoLineEnd, report.line, 0);
        if (report.startsWithMark) Add(Kind::MarkAtLineStart, report.line, 0);
    }

    void OnListEnd(const ListEndReport& report) override {
        // The kind chosen here decides the outcome: ListEnd counts as lost text in LosesText,
        // EndMarkOnly does not.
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
    // Must be in ascending order, since OnLine looks lines up by binary search.
    const std::vector<std::size_t>& damagedLines_;
};

}  // namespace

bool LosesText(CheckFinding::Kind kind) {
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a kind is added. The return after the switch serves values that are no enumerator.
    switch (kind) {
        case Kind::FieldCut:
        case Kind::ExtraFields:
        case Kind::ListEnd:
        case Kind::OddByte:
        case Kind::DamagedLine:
        case Kind::UnknownEncoding:
        case Kind::NotText:
            return true;
        case Kind::FewFields:
        case Kind::NoEntry:
        case Kind::BlankLine:
        case Kind::ControlUnits:
        case Kind::NoLineEnd:
        case Kind::EndMarkOnly:
        case Kind::MarkAtLineStart:
        case Kind::ShownSmaller:  // loaded whole: only the bubble shows it differently
        case Kind::ShownCut:
            return false;
    }
    return false;
}

CheckReport CheckDictionary(std::string_view bytes, const AnsiCodePage& ansi) {
    CheckReport report;
    const DictionaryText text = DecodeDictionary(bytes, ansi);
    report.encoding = text.encoding;
    if (IsUtf16(text.encoding) && bytes.size() % 2 != 0) report.findings.push_back({Kind::OddByte});

    // An index and not an iterator, because the additions below may move the vector's storage. The
    // sort starts here and is stable, so within one line decoding findings stay ahead of parse
    // findings, and those ahead of layout notices.
    const std::size_t firstLineFinding = report.findings.size();
    if (text.notText) {
        // Taking the first damaged line, here and in the next branch, relies on the decoder
        // listing at least one whenever it sets notText or unknown.
        report.findings.push_back({Kind::NotText, text.damagedLines.front()});
    } else if (text.unknown) {
        CheckFinding finding{Kind::UnknownEncoding, text.damagedLines.front()};
        finding.count = text.damagedLines.size();
        report.findings.push_back(finding);
    } else {
        for (const std::size_t line : text.damagedLines) report.findings.push_back({Kind::DamagedLine, line});
    }
    FindingCollector collector(report.findings, text.damagedLines);
    const WordList words = ParseDictionary(text.units, collector);
    report.entries = words.size();
    report.showsNoWord = report.entries == 0;
    // The bubble's own row layout, with the width estimated rather than measured.
    for (std::size_t i = 0; i < words.size() && i < collector.entryLines.size(); ++i) {
        // Rows are judged one by one, so a single entry can give several notices.
        for (const TextRowLayout& row : kTextRows) {
            const RowFit fit = EstimatedRowFit(FieldText(words[i], row.field), row);
            if (fit == RowFit::Normal) continue;
            CheckFinding finding{fit == RowFit::Smaller ? Kind::ShownSmaller : Kind::ShownCut,
                                 collector.entryLines[i]};
            // The cast relies on TextField having the same values 0, 1 and 2 that the finding uses
            // for headword, reading and meaning.
            finding.field = static_cast<std::size_t>(row.field);
            report.findings.push_back(finding);
        }
    }
    // Each notice goes with the other findings of its line.
    std::stable_sort(report.findings.begin() + static_cast<std::ptrdiff_t>(firstLineFinding), report.findings.end(),
                     [](const CheckFinding& a, const CheckFinding& b) { return a.line < b.line; });
    // Runs once all findings are in, so the flag cannot miss a source of them.
    for (const CheckFinding& finding : report.findings) {
        if (LosesText(finding.kind)) report.losesText = true;
    }
    return report;
}

}  // namespace orvela_dict
