// The number, reserved-word and regular-expression steps: the matches that the searches
// found (engine/rule_searches.h) are tested and painted in rule order.
#include <chrono>
#include <tuple>

#include "engine/char_set.h"
#include "engine/compiled_language.h"
#include "engine/delimited_match.h"
#include "engine/highlighter.h"
#include "engine/rule_searches.h"
#include "engine/search_plan.h"

namespace tintora {

struct CHighlighter::CategoryStep {
    std::string_view name;  // as the words file names the category
    RuleCategory category;
    int32_t units;
    const CharSet* delimiters;  // null: every match is painted
};

void CHighlighter::ApplyNumberRules(RuleSearches& searches, size_t& nextRule) {
    const CategoryStep step{"number", RuleCategory::Number, progress_units::kNumberRule,
                            &kNumberDelimiters};
    for (const HighlightRule& rule : rules().numberRules)
        PaintFound(rule, step, searches, nextRule);
}

void CHighlighter::ApplyWordRules(RuleSearches& searches, size_t& nextRule) {
    const CategoryStep step{"words", RuleCategory::Words, progress_units::kWordRule,
                            &kWordDelimiters};
    for (const HighlightRule& rule : rules().wordRules)
        PaintFound(rule, step, searches, nextRule);
}

void CHighlighter::ApplyRegexRules(RuleSearches& searches, size_t& nextRule) {
    const CategoryStep step{"regularexpression", RuleCategory::RegularExpression,
                            progress_units::kRegexRule, nullptr};
    for (const std::vector<HighlightRule>& group : rules().regexGroups) {
        for (const HighlightRule& rule : group)
            PaintFound(rule, step, searches, nextRule);
    }
}

// Paints the accepted matches that the search of the next rule found, with the tests that
// depend on the paint so far, and reports the rule's failure and progress.
void CHighlighter::PaintFound(const HighlightRule& rule, const CategoryStep& step,
                              RuleSearches& searches, size_t& nextRule) {
    const size_t index = nextRule++;
    const RuleMatches& found = searches.Take(index);
    RuleCost cost{step.name, rule.text, searches.SearchSeconds(index), found.matches.size(), 0};
    if (!found.complete) {
        const auto start = std::chrono::steady_clock::now();
        std::tie(cost.matches, cost.painted) = SearchAndPaint(rule, index, step);
        cost.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } else {
        for (const auto& [position, length] : found.matches)
            cost.painted += PaintMatch(rule, step, position, length);
        if (found.outcome != SearchOutcome::Done)
            ReportFailure(step, found.outcome == SearchOutcome::SearchFailed, rule);
        Advance(step.units);
    }
    if (profile)
        profile->push_back(std::move(cost));
    searches.Release(index);
}

// Compiles one rule, paints its accepted matches and reports its progress, whatever fails.
std::pair<size_t, size_t> CHighlighter::SearchAndPaint(const HighlightRule& rule, size_t index,
                                                       const CategoryStep& step) {
    size_t matches = 0, painted = 0;
    const SearchOutcome outcome =
        language_->plan().Search(index, SearchText(source), [&](const Match& match) {
            ++matches;
            painted += PaintMatch(rule, step, match.position, match.length);
            return true;
        });
    if (outcome != SearchOutcome::Done)
        ReportFailure(step, outcome == SearchOutcome::SearchFailed, rule);
    Advance(step.units);
    return {matches, painted};
}

size_t CHighlighter::PaintMatch(const HighlightRule& rule, const CategoryStep& step,
                                size_t position, size_t length) {
    if (step.delimiters && !IsDelimitedMatch(source, attrs, position, length, *step.delimiters))
        return 0;
    attrs.Fill(position, position + length, rule.style);
    return length;
}

void CHighlighter::ReportFailure(const CategoryStep& step, bool whileSearching,
                                 const HighlightRule& rule) const {
    if (failureCallback)
        failureCallback({step.category, whileSearching, rule.text});
}

}  // namespace tintora
