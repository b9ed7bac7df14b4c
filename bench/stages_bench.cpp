// The cost of each stage of one conversion, so that the next bottleneck is visible: reading
// (text mode), decoding into the highlighter, each rule category, and writing the fragment
// (which encodes as it goes). Corpus: TINTORA_BENCH_CORPUS, or a generated C source.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/compiled_language.h"
#include "engine/highlighter.h"
#include "engine/if_zero_blocks.h"
#include "engine/rule_searches.h"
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
    CHighlighter highlighter(CompileWordsFile(kWordsFile, AnsiCodePage()));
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
        RuleSearches searches(highlighter.language()->plan(), highlighter.source);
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

// Nested blocks, many blocks and many #else candidates: the time should grow linearly.
void BM_IfZeroNesting(benchmark::State& state) {
    const auto n = static_cast<size_t>(state.range(0));
    std::wstring source = L" ";
    for (size_t i = 0; i < n; ++i)
        source += L"#if 1\n";
    for (size_t i = 0; i < n; ++i)
        source += L"#endif\n";
    for (size_t i = 0; i < n; ++i)
        source += L"#if 0\n#elif A\n#else\n#endif\n";
    source += L"#if 0\nx\n#endif\n\n";
    const std::vector<HighlightRule> rules{{L"0", TextStyle{.colour = 0x808080}}};
    for (auto _ : state) {
        state.PauseTiming();
        PaintRecords attrs;
        attrs.Reset(source.size(), TextStyle{});
        state.ResumeTiming();
        benchmark::DoNotOptimize(PaintIfZeroBlocks(source, rules, attrs));
    }
    state.SetComplexityN(state.range(0));
}

void BM_WriteHtml(benchmark::State& state) {
    CHighlighter painted = Prepared();
    painted.Analyze();
    const std::string codePage = AnsiCodePage();
    for (auto _ : state) {
        std::string html;
        WriteFragment({painted.source, painted.attrs, painted.rules().tagPairs, codePage}, {},
                      html);
        benchmark::DoNotOptimize(html.data());
    }
    SetBytes(state);
}

BENCHMARK(BM_ReadTextMode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RuleCategories)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IfZeroBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IfZeroNesting)->RangeMultiplier(2)->Range(5000, 40000)->Complexity(benchmark::oN);
BENCHMARK(BM_WriteHtml)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace tintora

BENCHMARK_MAIN();
