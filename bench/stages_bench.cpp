// The cost of each stage of one conversion, so that the next bottleneck is visible: reading
// (text mode), decoding into the highlighter, each rule category, and writing the fragment
// (which encodes as it goes). Corpus: TINTORA_BENCH_CORPUS, or a generated C source.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/highlighter.h"
#include "generated_source.h"
#include "html/fragment_writer.h"
#include "platform/code_page.h"
#include "platform/text_file.h"

namespace tintora {
namespace {

const std::string kWordsFile = std::string(TINTORA_SOURCE_DIR) + "/res/words/cpp.txt";

const std::string& Corpus() {
    static const std::string corpus = [] {
        if (const char* path = std::getenv("TINTORA_BENCH_CORPUS")) {
            if (std::optional<std::string> text = ReadTextFile(path))
                return *text;
        }
        return bench::GenerateC(size_t{10} << 20);
    }();
    return corpus;
}

// A highlighter loaded and prepared, ready for the stage under test.
CHighlighter Prepared() {
    CHighlighter highlighter;
    highlighter.LoadWordsFile(kWordsFile);
    highlighter.SetSource(Corpus());
    return highlighter;
}

void SetBytes(benchmark::State& state) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * Corpus().size()));
}

void BM_ReadTextMode(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(ToTextMode(Corpus()));
    SetBytes(state);
}

void BM_Decode(benchmark::State& state) {
    for (auto _ : state) {
        CHighlighter highlighter;
        highlighter.SetSource(Corpus());
        benchmark::DoNotOptimize(highlighter.source.data());
    }
    SetBytes(state);
}

// Numbers, reserved words and regular expressions: searched on worker threads and painted.
void BM_RuleCategories(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        CHighlighter highlighter = Prepared();
        state.ResumeTiming();
        RuleSearches searches(highlighter.language->plan(), highlighter.source);
        size_t next = 0;
        highlighter.ApplyNumberRules(searches, next);
        highlighter.ApplyWordRules(searches, next);
        highlighter.ApplyRegexRules(searches, next);
    }
    SetBytes(state);
}

void BM_IfZeroBlocks(benchmark::State& state) {
    CHighlighter painted = Prepared();
    painted.Analyze();
    for (auto _ : state) {
        state.PauseTiming();
        CHighlighter highlighter = painted;
        state.ResumeTiming();
        highlighter.ApplyIfZeroRules();
    }
    SetBytes(state);
}

void BM_WriteHtml(benchmark::State& state) {
    CHighlighter painted = Prepared();
    painted.Analyze();
    for (auto _ : state) {
        painted.html.clear();
        painted.html.shrink_to_fit();
        WriteHtml(painted);
        benchmark::DoNotOptimize(painted.html.data());
    }
    SetBytes(state);
}

BENCHMARK(BM_ReadTextMode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RuleCategories)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IfZeroBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteHtml)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tintora

BENCHMARK_MAIN();
