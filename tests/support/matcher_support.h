// What the tests of the matchers share: collecting matches, a plan of one rule, and the
// compiled form that the choice of matcher gives a pattern.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/jit_regex.h"
#include "engine/matcher_choice.h"
#include "engine/rule_matcher.h"
#include "engine/search_plan.h"
#include "engine/search_tuning.h"

namespace tintora::testing {

using Matches = std::vector<std::pair<size_t, size_t>>;

// A visitor that adds each match to found.
inline MatchVisitor Collecting(Matches& found) {
    return [&found](const Match& match) {
        found.emplace_back(match.position, match.length);
        return true;
    };
}

// The plan of one regular-expression rule.
inline std::unique_ptr<const SearchPlan> PlanOf(const std::wstring& pattern,
                                                const SearchTuning& tuning = kDefaultTuning) {
    RuleSet rules;
    rules.regexGroups.push_back({{pattern, {}}});
    return std::make_unique<const SearchPlan>(rules, tuning);
}

// The compiled form that the choice gives pattern for a text past every threshold, whose line
// ends are Unicode's when unicodeLineEnds; nullptr when the choice leaves it to Boost.Regex.
inline std::unique_ptr<const JitRegex> CompiledAsChosen(
    const std::wstring& pattern, bool unicodeLineEnds = false,
    const SearchTuning& tuning = kDefaultTuning) {
    const RuleFacts facts(pattern, std::nullopt);
    const std::wstring sample = unicodeLineEnds ? L"\f" : L"";
    const MatcherChoice choice = ChooseMatcher(facts, SearchText(sample), SIZE_MAX, tuning);
    if (choice.matcher != MatcherChoice::Matcher::kCompiled)
        return nullptr;
    return CompileAsChosen(facts, choice, tuning);
}

}  // namespace tintora::testing
