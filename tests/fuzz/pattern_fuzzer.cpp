// The compiled matcher against Boost.Regex. The input is a pattern, a line feed and a text,
// each byte one character (the bytes 0x80 and up stand for U+0080 to U+00FF). Every pattern
// goes to the choice of matcher; each one the choice compiles must give the reference's matches
// on the text, with the search's thresholds lowered to the size of such texts.
#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/jit_regex.h"
#include "engine/matcher_choice.h"
#include "engine/regex_search.h"
#include "fuzz_support.h"
#include "support/short_text_tuning.h"

namespace {

using Matches = std::vector<std::pair<size_t, size_t>>;

// Short texts keep the reference's backtracking, which has no time limit here, brief.
constexpr size_t kMaxPattern = 80;
constexpr size_t kMaxText = 48;

std::wstring Widen(std::string_view bytes) {
    std::wstring wide;
    for (const char byte : bytes)
        wide += static_cast<wchar_t>(static_cast<unsigned char>(byte));
    return wide;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tintora;
    const std::string_view input = fuzz::AsText(data, size);
    const size_t cut = input.find('\n');
    const std::wstring pattern = Widen(input.substr(0, cut));
    const std::wstring text =
        cut == std::string_view::npos ? L"" : Widen(input.substr(cut + 1, kMaxText));
    if (pattern.size() > kMaxPattern || FindPatternError(pattern))
        return 0;
    // Past every threshold, the matcher that a rule of the pattern gets on the text.
    static const SearchTuning kTuning = testing::ShortTextTuning();
    const RuleFacts facts(pattern, std::nullopt);
    const SearchText searchText(text);
    const MatcherChoice choice = ChooseMatcher(facts, searchText, SIZE_MAX, kTuning);
    if (choice.matcher != MatcherChoice::Matcher::kCompiled)
        return 0;
    const auto compiled = CompileAsChosen(facts, choice, kTuning);
    if (!compiled)
        return 0;
    Matches found;
    const auto result = compiled->ForEachMatch(text, [&](const Match& match) {
        found.emplace_back(match.position, match.length);
        return true;
    });
    Matches reference;
    const auto outcome = ForEachReferenceMatch(pattern, text, [&](const Match& match) {
        // More than two matches per place means the library is going round in circles;
        // throwing ends its search as failed.
        if (reference.size() > 2 * text.size() + 2)
            throw std::runtime_error("endless search");
        reference.emplace_back(match.position, match.length);
        return true;
    });
    if (outcome != SearchOutcome::Done)
        return 0;
    if (result == JitRegex::Result::GaveUp) {
        // The reference then searches on past the matches found so far.
        FUZZ_CHECK(found.size() <= reference.size() &&
                       std::equal(found.begin(), found.end(), reference.begin()),
                   "a compiled search that gives up has found the reference's first matches");
    } else {
        FUZZ_CHECK(found == reference, "a portable pattern finds the reference's matches");
    }
    return 0;
}
