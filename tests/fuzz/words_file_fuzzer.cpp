// Parses the input as a words file, from memory: its header as the language list does, then
// every rule.
#include <cstdint>

#include "fuzz_support.h"
#include "lang/language_registry.h"
#include "lang/words_file_parser.h"
#include "platform/text_file.h"

namespace tintora {
namespace {

// Number 0 stands for no tag pair and needs no entry; every other number must be a key of the map.
bool RefersToAPair(const HighlightRule& rule, const TagPairs& pairs) {
    return rule.style.tagPairId == 0 || pairs.count(rule.style.tagPairId) == 1;
}

void CheckRules(const RuleSet& rules) {
    auto allRefer = [&](const std::vector<HighlightRule>& list) {
        for (const HighlightRule& rule : list) {
            FUZZ_CHECK(RefersToAPair(rule, rules.tagPairs), "tag pair of a rule exists");
        }
    };
    allRefer(rules.wordRules);
    allRefer(rules.numberRules);
    allRefer(rules.ifZeroRules);
    for (const auto& group : rules.regexGroups)
        allRefer(group);
    // Checks every pair in the map, including those that no rule refers to.
    for (const auto& [id, pair] : rules.tagPairs) {
        FUZZ_CHECK(!pair.first.empty() && !pair.second.empty(), "tag pairs have both texts");
    }
}

}  // namespace
}  // namespace tintora

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tintora;
    const std::string text = ToTextMode(std::string(fuzz::AsText(data, size)));
    // Without a line feed, find gives npos and substr keeps the whole text, so a one-line input
    // still has its header tried.
    if (const auto info = ParseWordsFileHeader(std::string_view(text).substr(0, text.find('\n')))) {
        FUZZ_CHECK(!info->name.empty() && !info->command.empty(), "a language has name and key");
        FUZZ_CHECK(info->command == ToUpperAscii(info->command), "the key is upper-cased");
    }
    RuleSet rules;
    // Takes the whole text, header line included, and runs even when the header gave no language,
    // so the rule parser also meets inputs that the language list would pass over.
    ParseWordsFile(text, "CP932", rules);
    CheckRules(rules);
    return 0;
}
