// How fast a dictionary loads, what decoding a file in each encoding costs before
// the parse, and what the observed parse (orvela-dict check) costs on top.
// Prints figures; it is not a test.

#include <benchmark/benchmark.h>

#include <string>

#include "tests/TestCodePage.h"
#include "words/DictionaryEncoding.h"
#include "words/DictionaryParser.h"

namespace {

// About the size of the shipped dictionary: 3000 lines of typical lengths.
std::u16string MakeText(std::size_t lines) {
    std::u16string text;
    for (std::size_t i = 0; i < lines; ++i) {
        text += u"勉強する\tべんきょうする\t공부하다, 학습하다\r\n";
        if (i % 10 == 0) text += u"一人;ひとり;한 사람, 혼자\r\n";
    }
    return text;
}

class QuietObserver final : public DictionaryObserver {
public:
    void OnLine(const LineReport& report) override { benchmark::DoNotOptimize(report.fields); }
    void OnListEnd(const ListEndReport& report) override { benchmark::DoNotOptimize(report.line); }
};

void PlainParse(benchmark::State& state) {
    const std::u16string text = MakeText(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(ParseDictionary(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 2));
}

void ObservedParse(benchmark::State& state) {
    const std::u16string text = MakeText(static_cast<std::size_t>(state.range(0)));
    QuietObserver observer;
    for (auto _ : state) benchmark::DoNotOptimize(ParseDictionary(text, observer));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size() * 2));
}

// The file's bytes as saved in UTF-16LE or in UTF-8.
std::string Utf16File(const std::u16string& text) {
    std::string bytes;
    for (const char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    return bytes;
}

std::string Utf8File(const std::u16string& text) {
    std::string bytes;
    for (const char16_t unit : text) {  // the sample text has no surrogate pairs
        if (unit < 0x80) {
            bytes += static_cast<char>(unit);
        } else if (unit < 0x800) {
            bytes += static_cast<char>(0xC0 | (unit >> 6));
            bytes += static_cast<char>(0x80 | (unit & 0x3F));
        } else {
            bytes += static_cast<char>(0xE0 | (unit >> 12));
            bytes += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
            bytes += static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
    return bytes;
}

// What the program does with the file's bytes: decode, then parse.
void DecodeAndParse(benchmark::State& state, std::string (*save)(const std::u16string&)) {
    const std::string bytes = save(MakeText(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseDictionary(DecodeDictionary(bytes, test_text::kTestCodePage).units));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.counters["file_bytes"] = static_cast<double>(bytes.size());
    state.counters["decoded_bytes"] =
        static_cast<double>(DecodeDictionary(bytes, test_text::kTestCodePage).units.size() * 2);
}

// Unmarked UTF-16 BE: what the zero-byte test costs before the units are read.
std::string Utf16BeFile(const std::u16string& text) {
    std::string bytes;
    for (const char16_t unit : text) bytes += {static_cast<char>(unit >> 8), static_cast<char>(unit & 0xFF)};
    return bytes;
}

// CP949 lines as Notepad's "ANSI" on a Korean Windows (the tests' code page holds
// these few syllables), one line in ten damaged.
std::string AnsiFile(const std::u16string& text) {
    std::string bytes;
    const std::size_t lines = text.size() / 20;
    for (std::size_t i = 0; i < lines; ++i) {
        bytes += i % 10 == 5 ? "\xFF\xFF;a;b\r\n" : "\xC7\xD0\xB1\xB3;\xB0\xA1;\xC0\xCF \xC7\xCF\xB3\xAA\r\n";
    }
    return bytes;
}

void LoadUtf16(benchmark::State& state) { DecodeAndParse(state, Utf16File); }
void LoadUtf8(benchmark::State& state) { DecodeAndParse(state, Utf8File); }
void LoadUtf16Be(benchmark::State& state) { DecodeAndParse(state, Utf16BeFile); }
void LoadAnsi(benchmark::State& state) { DecodeAndParse(state, AnsiFile); }

BENCHMARK(PlainParse)->Arg(3000)->Arg(100000);
BENCHMARK(ObservedParse)->Arg(3000)->Arg(100000);
BENCHMARK(LoadUtf16)->Arg(3000)->Arg(100000);
BENCHMARK(LoadUtf8)->Arg(3000)->Arg(100000);
BENCHMARK(LoadUtf16Be)->Arg(3000)->Arg(100000);
BENCHMARK(LoadAnsi)->Arg(3000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
