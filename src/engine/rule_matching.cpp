// The number, reserved-word and regular-expression steps: the matches that the searches
// found (engine/rule_searches.h) are tested and painted in rule order.
#include <chrono>
#include <tuple>

#include "engine/highlighter.h"
#include "engine/regex_search.h"
#include "platform/translation.h"

namespace tintora {

struct CHighlighter::CategoryStep {
    std::string_view name;      // as the words file names the category
    const char* compilePrefix;  // English, translated when reported
    const char* searchPrefix;
    int32_t units;
    const CharSet* delimiters;  // null: every match is painted
};

void CHighlighter::ApplyNumberRules(RuleSearches& searches, size_t& nextRule) {
    const CategoryStep step{"number", N_("Error preparing a number rule: "),
                            N_("Error searching with a number rule: "), progress_units::kNumberRule,
                            &kNumberDelimiters};
    for (const HighlightRule& rule : rules().numberRules)
        PaintFound(rule, step, searches, nextRule);
}

void CHighlighter::ApplyWordRules(RuleSearches& searches, size_t& nextRule) {
    const CategoryStep step{"words", N_("Error preparing a reserved-word rule: "),
                            N_("Error searching with a reserved-word rule: "),
                            progress_units::kWordRule, &kWordDelimiters};
    for (const HighlightRule& rule : rules().wordRules)
        PaintFound(rule, step, searches, nextRule);
}

void CHighlighter::ApplyRegexRules(RuleSearches& searches, size_t& nextRule) {
    const CategoryStep step{"regularexpression", N_("Error preparing a regular-expression rule: "),
                            N_("Error searching with a regular-expression rule: "),
                            progress_units::kRegexRule, nullptr};
    for (const std::vector<HighlightRule>& group : rules().regexGroups) {
        for (const HighlightRule& rule : group)
            PaintFound(rule, step, searches, nextRule);
    }
}

// Paints the accepted matches that the search of the next rule found, with the tests that
// depend on the paint so far, and reports the rule's messages and progress.
void CHighlighter::PaintFound(const HighlightRule& rule, const CategoryStep& step,
                              RuleSearches& searches, size_t& nextRule) {
    const size_t index = nextRule++;
    const RuleMatches& found = searches.Take(index);
    RuleCost cost{step.name, rule.text, searches.SearchSeconds(index), found.matches.size(), 0};
    if (!found.complete) {
        const auto start = std::chrono::steady_clock::now();
        std::tie(cost.matches, cost.painted) =
            ApplyRule(rule, language->plan().PatternOf(index), step);
        cost.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    } else {
        currentStyle = rule.style;
        for (const auto& [position, length] : found.matches) {
            if (!step.delimiters || IsDelimitedMatch(position, length, *step.delimiters)) {
                Paint(position, length);
                cost.painted += length;
            }
        }
        if (found.outcome == SearchOutcome::CompileFailed)
            ReportMessage(Tr(step.compilePrefix), rule.text);
        if (found.outcome == SearchOutcome::SearchFailed)
            ReportMessage(Tr(step.searchPrefix), rule.text);
        ReportProgress(step.units);
    }
    if (profile)
        profile->push_back(std::move(cost));
    searches.Release(index);
}

// Compiles one rule, paints its accepted matches and reports its progress, whatever fails.
std::pair<size_t, size_t> CHighlighter::ApplyRule(const HighlightRule& rule,
                                                  const CompiledPattern& pattern,
                                                  const CategoryStep& step) {
    currentStyle = rule.style;
    size_t matches = 0, painted = 0;
    const SearchOutcome outcome =
        ForEachMatch(pattern, SearchText(source), [&](size_t position, size_t length) {
            ++matches;
            if (!step.delimiters || IsDelimitedMatch(position, length, *step.delimiters)) {
                Paint(position, length);
                painted += length;
            }
        });
    if (outcome == SearchOutcome::CompileFailed)
        ReportMessage(Tr(step.compilePrefix), rule.text);
    if (outcome == SearchOutcome::SearchFailed)
        ReportMessage(Tr(step.searchPrefix), rule.text);
    ReportProgress(step.units);
    return {matches, painted};
}

bool CHighlighter::IsDelimitedMatch(size_t position, size_t length,
                                    const CharSet& delimiters) const {
    if (attrs.AnyComment(position, position + length))
        return false;
    if (position >= 1 && !delimiters.Contains(source[position - 1]))
        return false;
    if (position + length >= source.size())
        return true;
    return delimiters.Contains(source[position + length]);
}

}  // namespace tintora
