// How fast a dictionary loads, and what the observed parse (orvela-dict check)
// costs on top. Prints figures; it is not a test.

#include <benchmark/benchmark.h>

#include <string>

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

BENCHMARK(PlainParse)->Arg(3000)->Arg(100000);
BENCHMARK(ObservedParse)->Arg(3000)->Arg(100000);

}  // namespace

BENCHMARK_MAIN();
