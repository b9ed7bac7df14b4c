// Which matcher searches a rule: the one place where that is decided, from what the rule means
// and how much text it searches.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "engine/first_units.h"
#include "engine/jit_regex.h"
#include "engine/line_rest_rule.h"
#include "engine/portable_pattern.h"
#include "engine/search_text.h"
#include "engine/search_tuning.h"
#include "engine/word_set_pattern.h"

namespace tintora {

// What a rule means to the choice of its matcher. Its words are known when it is planned; the
// rest is read from its pattern when the choice first needs it, once, from any thread.
class RuleFacts {
  public:
    // words: the plain words the rule's matches are, between its category's delimiters, when
    // they are (see WordSet); nullopt for a rule that only its pattern can search.
    RuleFacts(std::wstring pattern, std::optional<WordSet> words)
        : pattern_(std::move(pattern)), words_(std::move(words)) {}
    RuleFacts(const RuleFacts&) = delete;
    RuleFacts& operator=(const RuleFacts&) = delete;

    const std::wstring& pattern() const { return pattern_; }
    const std::optional<WordSet>& words() const { return words_; }
    // The pattern read into its syntax tree, once, when a question is first asked of it.
    const PatternTree& Tree() const;
    // ExaminePattern's reading.
    const PatternShape& Shape() const;
    // For a portable pattern: JitRegex::AnchoredByLibrary, BeginsAtLineStarts, FirstUnitsOf,
    // LineRestRule::Of.
    bool AnchoredByLibrary() const { return Places().anchoredByLibrary; }
    bool BeginsAtLineStarts() const { return Places().beginsAtLineStarts; }
    const std::optional<FirstUnits>& firstUnits() const { return Places().firstUnits; }
    const std::optional<LineRestRule>& lineRest() const { return Places().lineRest; }

  private:
    struct PlaceFacts {
        bool anchoredByLibrary = false;
        bool beginsAtLineStarts = false;
        std::optional<FirstUnits> firstUnits;
        std::optional<LineRestRule> lineRest;
    };
    const PlaceFacts& Places() const;

    const std::wstring pattern_;
    const std::optional<WordSet> words_;
    mutable std::once_flag treeRead_;
    mutable std::optional<PatternTree> tree_;
    mutable std::once_flag examined_;
    mutable PatternShape shape_;
    mutable std::once_flag placesRead_;
    mutable PlaceFacts places_;
};

struct MatcherChoice {
    enum class Matcher {
        kWordSet,   // the pass of plain words the rule shares with its category's kin
        kBoost,     // Boost.Regex, the reference
        kCompiled,  // PCRE2's compiled matcher, handing over to Boost.Regex if it gives up
        kLineRest,  // the rule's LineRestRule
    };
    Matcher matcher = Matcher::kBoost;
    // For kCompiled: where it tries the pattern, and whether ^ and $ count Unicode's line ends.
    JitRegex::Places places = JitRegex::Places::kLibrary;
    bool unicodeLineEnds = false;

    bool operator==(const MatcherChoice&) const = default;
};

// The matcher of rule for text, once the rule's searches have come to unitsSearched units,
// this text's included.
MatcherChoice ChooseMatcher(const RuleFacts& rule, const SearchText& text, size_t unitsSearched,
                            const SearchTuning& tuning);

// The machine code of a kCompiled choice for rule; nullptr where PCRE2 refuses the pattern.
std::unique_ptr<const JitRegex> CompileAsChosen(const RuleFacts& rule, const MatcherChoice& choice,
                                                const SearchTuning& tuning);

}  // namespace tintora
