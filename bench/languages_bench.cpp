// Whole conversions of about 1 MB of each shipped language's own sample, so that a slow rule
// in any words file shows up as that language's MB/s. Run with --benchmark_filter=GO etc.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/conversion.h"
#include "platform/code_page.h"

namespace {

namespace fs = std::filesystem;

// Registers one benchmark for each directory of samples at run time, since the set of languages
// comes from the disk. The directory's name ties the parts together: it names both the benchmark
// and the words file, while the file inside it whose stem is sample supplies the text. main sets
// the code page first, then registers, lets the library read the arguments and runs what they
// select.
const fs::path kWordsDir = fs::path(TINTORA_SOURCE_DIR) / "res" / "words";
const fs::path kSamplesDir = fs::path(TINTORA_SOURCE_DIR) / "tests" / "data" / "languages";
constexpr size_t kTargetBytes = 1 << 20;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The sample repeated until it reaches about kTargetBytes.
std::string RepeatedSample(const fs::path& dir) {
    for (const auto& entry : fs::directory_iterator(dir)) {
        // The stem leaves out the extension, so each language can keep its own. The first match
        // ends the search.
        if (entry.path().stem() != "sample")
            continue;
        const std::string sample = ReadFile(entry.path());
        std::string text;
        // An empty sample would never bring text up to the target, so it skips the loop. Whole
        // samples are appended: one of 300,000 bytes is taken four times and gives 1,200,000.
        while (!sample.empty() && text.size() < kTargetBytes)
            text += sample;
        return text;
    }
    return {};
}

void ConvertLanguage(benchmark::State& state, const std::string& wordsPath,
                     const std::string& source) {
    // ConvertText takes its text by value, so each iteration also pays for a copy of source.
    for (auto _ : state)
        benchmark::DoNotOptimize(tintora::ConvertText(wordsPath, source));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(source.size()));
}

}  // namespace

int main(int argc, char** argv) {
    tintora::SetAnsiCodePage("CP932");
    std::vector<fs::path> dirs;
    for (const auto& entry : fs::directory_iterator(kSamplesDir)) {
        if (entry.is_directory())
            dirs.push_back(entry.path());
    }
    // A directory iterator promises no order, so sorting keeps reports comparable between runs.
    std::sort(dirs.begin(), dirs.end());
    for (const fs::path& dir : dirs) {
        const std::string key = dir.filename().string();
        const std::string wordsPath = (kWordsDir / (key + ".txt")).string();
        // RepeatedSample runs here, once for each language, outside the timed loop.
        benchmark::RegisterBenchmark(("BM_Language/" + key).c_str(), ConvertLanguage, wordsPath,
                                     RepeatedSample(dir))
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();  // the searches run on worker threads
    }
    // Initialize removes the flags it knows from argv, so whatever is left counts as unrecognized.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
