#include "tools/orvela-dict/Check.h"

#include <algorithm>

#include "tools/orvela-dict/Unicode.h"
#include "words/DictionaryParser.h"
#include "words/TextLayout.h"
#include "words/Utf8.h"
#include "words/WordEntry.h"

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

const char* FieldName(std::size_t field) {
    static const char* const kNames[] = {"표제어", "읽기", "뜻"};
    return kNames[field < 3 ? field : 2];
}

// Korean subject particle after the field's name.
const char* SubjectParticle(std::size_t field) { return field == 2 ? "이" : "가"; }

constexpr std::size_t kSlotUnits[3] = {WordEntry::kHanjaUnits, WordEntry::kYomiganaUnits,
                                       WordEntry::kMeaningUnits};

std::string Where(const CheckFinding& finding, bool withColumn = false) {
    std::string where = std::to_string(finding.line) + "행";
    if (withColumn) where += " " + std::to_string(finding.column) + "번째 단위";
    return where + ": ";
}

std::string Describe(const CheckFinding& f) {
    using std::to_string;
    switch (f.kind) {
        case Kind::FieldCut: {
            std::string text = Where(f) + FieldName(f.field) + "(" + to_string(f.units) + "단위)" +
                               SubjectParticle(f.field) + " " + to_string(f.kept) +
                               "단위로 잘립니다 (칸의 최대는 " + to_string(kSlotUnits[f.field] - 1) + "단위).";
            if (f.kept + 1 < kSlotUnits[f.field]) text += " 서로게이트 쌍을 나누지 않도록 한 단위 덜 남깁니다.";
            return text;
        }
        case Kind::ExtraFields:
            return Where(f) + "필드가 " + to_string(f.count) + "개입니다. 4번째 필드부터는 읽히지 않습니다.";
        case Kind::ListEnd: {
            std::string text = Where(f, f.unit != 0x0017) + (f.unit == 0x0017 ? "행 첫머리의 U+0017" : "U+0000") +
                               "에서 사전이 끝납니다. ";
            if (f.count == 0) return text + "이 행은 읽히지 않습니다.";
            return text + "이 행과 그 뒤의 " + to_string(f.count) + "개 행은 읽히지 않습니다.";
        }
        case Kind::EndMarkOnly:
            return Where(f, f.unit != 0x0017) + (f.unit == 0x0017 ? "행 첫머리의 U+0017" : "U+0000") +
                   "에서 사전이 끝납니다. 그 뒤에 읽을 내용은 없습니다.";
        case Kind::OddByte:
            return "파일 크기가 홀수 바이트라서 마지막 1바이트는 읽히지 않습니다.";
        case Kind::FewFields:
            return Where(f) + "필드가 " + to_string(f.count) + "개뿐입니다. " +
                   (f.count == 1 ? "읽기와 뜻은" : "뜻은") + " 빈 칸이 됩니다.";
        case Kind::NoEntry:
            return Where(f) + "빈 행이거나 구분자뿐이라서 항목이 생기지 않습니다.";
        case Kind::ControlUnits:
            return Where(f, true) + "제어 문자(" + UnitName(f.unit) + ")를 글자로 읽습니다 (이 행에 " +
                   to_string(f.count) + "개).";
        case Kind::NoLineEnd:
            return Where(f) + "마지막 행에 줄 끝이 없습니다. 이 행도 읽힙니다.";
        case Kind::Utf16BigEndian:
            return "파일이 UTF-16 BE로 보입니다. 프로그램은 UTF-16 LE로 읽으므로 모든 글자가 깨집니다. "
                   "'orvela-dict convert'로 바꾸거나 메모장에서 UTF-8로 다시 저장하세요.";
        case Kind::Utf8WithNul:
            return Where(f) + "파일이 UTF-8로 보이지만 NUL(0) 바이트가 있어서 프로그램은 UTF-16 LE로 읽으므로 "
                   "모든 글자가 깨집니다. 이 행의 NUL 바이트를 지우세요.";
        case Kind::NarrowEncoding:
            return Where(f) + "올바른 UTF-8이 아닌 바이트가 있습니다. 파일이 ANSI(CP949 등) 같은 8비트 "
                   "인코딩으로 보이는데, 프로그램은 그런 파일을 UTF-16 LE로 읽으므로 모든 글자가 깨집니다. "
                   "메모장에서 인코딩을 UTF-8로 골라 다시 저장하세요.";
        case Kind::ShownSmaller:
            return Where(f) + FieldName(f.field) + SubjectParticle(f.field) +
                   " 말풍선에 다 들어가지 않아 작은 글씨로 보입니다.";
        case Kind::ShownCut:
            return Where(f) + FieldName(f.field) + SubjectParticle(f.field) +
                   " 작은 글씨로도 말풍선에 다 들어가지 않아 끝이 '…'로 줄어 보입니다.";
    }
    return {};
}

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

std::string EncodingName(DictionaryEncoding encoding) {
    switch (encoding) {
        case DictionaryEncoding::Utf16Le: return "UTF-16 LE (BOM 없음)";
        case DictionaryEncoding::Utf16LeWithBom: return "UTF-16 LE (BOM 있음)";
        case DictionaryEncoding::Utf8: return "UTF-8 (BOM 없음)";
        case DictionaryEncoding::Utf8WithBom: return "UTF-8 (BOM 있음)";
    }
    return {};
}

std::string FormatCheckReport(const CheckReport& report) {
    std::string text = "인코딩: " + EncodingName(report.encoding) + "\n";
    for (const CheckFinding& finding : report.findings) text += Describe(finding) + "\n";
    if (report.showsNoWord) {
        text += "프로그램이 읽는 단어가 하나도 없습니다. 프로그램을 켜도 말풍선에 아무 단어도 나오지 "
                "않습니다.\n";
    } else if (report.findings.empty()) {
        text += "문제가 없습니다.\n";
    } else if (report.losesText) {
        text += "잘리거나 읽히지 않는 내용이 있습니다.\n";
    } else {
        text += "잘리거나 빠지는 내용은 없습니다.\n";
    }
    text += "프로그램이 읽는 항목: " + std::to_string(report.entries) + "개\n";
    return text;
}

}  // namespace orvela_dict
