// Whole conversions of generated C sources with the shipped C/C++ words file.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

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
    while (text.size() < size) text += kUnit;
    return text;
}

long PeakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_ConvertC(benchmark::State& state) {
    const std::string source = GenerateC(static_cast<size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(tintora::ConvertText(kWordsFile, source));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(source.size()));
    state.counters["peak_MiB"] = static_cast<double>(PeakMemoryKiB()) / 1024.0;
}
BENCHMARK(BM_ConvertC)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
