// A whole conversion. The input is one flag byte (bit 0: UTF-8 instead of CP932; bit 1: the
// search thresholds lowered to the size of such texts, so that every hand-over between the ways
// of searching happens), a words file, the separator line below and a source text.
#include <cstdint>
#include <string>

#include "app/conversion.h"
#include "fuzz_support.h"
#include "platform/code_page.h"
#include "platform/text_file.h"
#include "support/short_text_tuning.h"

namespace {

constexpr std::string_view kSeparator = "\n----8<----\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tintora;
    if (size == 0)
        return 0;
    static fuzz::MemoryFile wordsFile;
    FUZZ_CHECK(SetAnsiCodePage((data[0] & 1) ? "UTF-8" : "CP932"), "the code page exists");

    const std::string_view input = fuzz::AsText(data + 1, size - 1);
    const size_t cut = input.find(kSeparator);
    wordsFile.Replace(input.substr(0, cut));
    const std::string source = cut == std::string_view::npos
                                   ? ""
                                   : ToTextMode(std::string(input.substr(cut + kSeparator.size())));

    int32_t lastPosition = 0;
    int32_t lastTotal = 0;
    const auto progress = [&](int32_t position, int32_t total) {
        FUZZ_CHECK(position > lastPosition && position <= total, "progress only moves forward");
        lastPosition = position;
        lastTotal = total;
    };
    const auto message = [](const std::string& text) {
        FUZZ_CHECK(!text.empty() && text.back() == '\n', "messages end in a line feed");
    };
    ConversionSettings settings;
    if (data[0] & 2)
        settings.tuning = testing::ShortTextTuning();
    const std::string html = ConvertText(wordsFile.path(), source, settings, progress, message);
    FUZZ_CHECK(html.rfind("<pre>", 0) == 0, "the fragment opens its pre block");
    FUZZ_CHECK(html.size() >= 6 && html.compare(html.size() - 6, 6, "</pre>") == 0,
               "the fragment closes its pre block");
    FUZZ_CHECK(lastPosition == lastTotal, "progress ends at its total");
    return 0;
}
