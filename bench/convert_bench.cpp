// Whole conversions of generated C sources with the shipped C/C++ words file.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <fstream>
#include <string>

#include "app/conversion.h"

namespace {

const std::string kWordsFile = std::string(TINTORA_SOURCE_DIR) + "/res/words/cpp.txt";

// A C source of about size bytes that uses comments, strings, numbers and #if 0 blocks.
std::string GenerateC(size_t size) {
    static const std::string kUnit =
        "/* Compute the checksum of a block. */\n"
        "#include <stdio.h>\n"
        "#if 0\nstatic int unused(void) { return 0x10; }\n#endif\n"
        "static unsigned checksum(const unsigned char *data, size_t length) {\n"
        "    unsigned sum = 0u; // running sum\n"
        "    for (size_t i = 0; i < length; ++i) {\n"
        "        sum = (sum << 5) + sum + data[i] * 33 + 1.5e3;\n"
        "    }\n"
        "    printf(\"sum=%u \\\"done\\\"\\n\", sum);\n"
        "    return sum;\n"
        "}\n\n";
    std::string text;
    text.reserve(size + kUnit.size());
    while (text.size() < size)
        text += kUnit;
    return text;
}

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
    const std::string source = GenerateC(static_cast<size_t>(state.range(0)));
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

BENCHMARK_MAIN();
