#include "tools/orvela-dict/Check.h"

#include "tools/orvela-dict/Unicode.h"
#include "words/DictionaryParser.h"
#include "words/WordEntry.h"

namespace orvela_dict {
namespace {

using Kind = CheckFinding::Kind;

class FindingCollector final : public DictionaryObserver {
public:
    explicit FindingCollector(std::vector<CheckFinding>& findings) : findings_(findings) {}

    void OnLine(const LineReport& report) override {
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
        case Kind::ByteOrderMark:
            return "1행: 파일이 바이트 순서 표시(U+FEFF)로 시작합니다. 프로그램은 이것을 첫 표제어의 첫 "
                   "글자로 읽습니다.";
        case Kind::NotUtf16Le: {
            const char* what = f.unit == 0xFFFE ? "UTF-16 BE로" : "UTF-8 같은 8비트 인코딩으로";
            return std::string("파일이 ") + what +
                   " 보입니다. 프로그램은 BOM 없는 UTF-16 LE만 읽습니다. 'orvela-dict convert'로 "
                   "바꾸세요.";
        }
    }
    return {};
}

bool LooksLikeNarrowText(std::string_view bytes, std::u16string_view units) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") return true;
    // An 8-bit text has its LF bytes paired with a neighbour, so no unit is a line end.
    if (bytes.find('\n') == std::string_view::npos) return false;
    return units.find_first_of(u"\r\n") == std::u16string_view::npos;
}

}  // namespace

bool LosesText(CheckFinding::Kind kind) {
    return kind == Kind::FieldCut || kind == Kind::ExtraFields || kind == Kind::ListEnd ||
           kind == Kind::OddByte;
}

CheckReport CheckDictionary(std::string_view bytes) {
    CheckReport report;
    const std::u16string units = UnitsFromUtf16Le(bytes);

    if (!units.empty() && units[0] == 0xFFFE) {
        CheckFinding finding{Kind::NotUtf16Le};
        finding.unit = 0xFFFE;
        report.findings.push_back(finding);
    } else if (LooksLikeNarrowText(bytes, units)) {
        report.findings.push_back({Kind::NotUtf16Le});
    }
    if (bytes.size() % 2 != 0) report.findings.push_back({Kind::OddByte});
    if (!units.empty() && units[0] == 0xFEFF) report.findings.push_back({Kind::ByteOrderMark, 1});

    FindingCollector collector(report.findings);
    report.entries = ParseDictionary(units, collector).size();
    for (const CheckFinding& finding : report.findings) {
        if (LosesText(finding.kind)) report.losesText = true;
    }
    return report;
}

std::string FormatCheckReport(const CheckReport& report) {
    std::string text;
    for (const CheckFinding& finding : report.findings) text += Describe(finding) + "\n";
    if (report.findings.empty()) text += "문제가 없습니다.\n";
    else if (report.losesText) text += "잘리거나 읽히지 않는 내용이 있습니다.\n";
    else text += "잘리거나 빠지는 내용은 없습니다.\n";
    text += "프로그램이 읽는 항목: " + std::to_string(report.entries) + "개\n";
    return text;
}

}  // namespace orvela_dict
