// Whole conversions of generated C sources with the shipped C/C++ words file.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <string>

#include "app/conversion.h"
#include "app/output_choices.h"
#include "generated_source.h"

namespace {

const std::string kWordsFile = std::string(TINTORA_SOURCE_DIR) + "/res/words/cpp.txt";

// Peak resident memory since the last ResetPeakMemory, in MiB. Linux keeps it as VmHWM; where
// it cannot be reset, the peak of the whole process is the fallback.
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

double PeakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Converts a generated source to the end. peak_MiB is the peak resident memory of the process
// while it ran, the source and the fragment included.
void BM_ConvertC(benchmark::State& state) {
    const std::string source = tintora::bench::GenerateC(static_cast<size_t>(state.range(0)));
    ResetPeakMemory();
    size_t htmlBytes = 0;
    for (auto _ : state) {
        const std::string html = tintora::ConvertText(kWordsFile, source);
        htmlBytes = html.size();
        benchmark::DoNotOptimize(html.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(source.size()));
    state.counters["source_MiB"] = static_cast<double>(source.size()) / (1 << 20);
    state.counters["html_MiB"] = static_cast<double>(htmlBytes) / (1 << 20);
    state.counters["peak_MiB"] = PeakMemoryMiB();
}
BENCHMARK(BM_ConvertC)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Arg(100 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()  // the searches run on worker threads
    ->Iterations(1);

}  // namespace

// The same with a shipped dark theme, which should cost nothing that shows.
void BM_ConvertCThemed(benchmark::State& state) {
    const std::string source = tintora::bench::GenerateC(static_cast<size_t>(state.range(0)));
    const std::string themes = std::string(TINTORA_SOURCE_DIR) + "/res/themes";
    const tintora::ThemeResult theme = tintora::LoadTheme("github-dark", {themes});
    tintora::ConversionSettings settings;
    settings.theme = &*theme.theme;
    tintora::FragmentOptions fragment;
    fragment.background = theme.theme->background;
    settings.fragment = std::make_shared<const tintora::FragmentOptions>(fragment);
    for (auto _ : state) {
        const std::string html = tintora::ConvertText(kWordsFile, source, settings);
        benchmark::DoNotOptimize(html.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(source.size()));
}
BENCHMARK(BM_ConvertCThemed)
    ->Arg(1 << 20)
    ->Arg(10 << 20)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

// The same source in each output form under one theme, without and with line numbers: every
// form should convert at least as fast as html. range(0) is the OutputFormat.
void BM_ConvertFormat(benchmark::State& state) {
    const std::string source = tintora::bench::GenerateC(size_t{10} << 20);
    const std::string themes = std::string(TINTORA_SOURCE_DIR) + "/res/themes";
    const tintora::ThemeResult theme = tintora::LoadTheme("github-light", {themes});
    tintora::ConversionSettings settings;
    settings.theme = &*theme.theme;
    tintora::FragmentOptions fragment;
    fragment.format = static_cast<tintora::OutputFormat>(state.range(0));
    fragment.lineNumbers = state.range(1) != 0;
    tintora::TakeThemeColours(*theme.theme, fragment);
    settings.fragment = std::make_shared<const tintora::FragmentOptions>(fragment);
    size_t outputBytes = 0;
    for (auto _ : state) {
        const std::string output = tintora::ConvertText(kWordsFile, source, settings);
        outputBytes = output.size();
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(source.size()));
    state.counters["output_MiB"] = static_cast<double>(outputBytes) / (1 << 20);
}
BENCHMARK(BM_ConvertFormat)
    ->ArgNames({"format", "numbers"})  // format: 0 html, 1 css, 2 rtf, 3 ansi
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

BENCHMARK_MAIN();
