// The number, reserved-word and regular-expression steps: the matches that the searches
// found (engine/rule_searches.h) are tested and painted in rule order.
#include "engine/highlighter.h"
#include "engine/regex_search.h"

namespace tintora {

struct CHighlighter::CategoryStep {
    std::string_view compilePrefix;
    std::string_view searchPrefix;
    int32_t units;
    const CharSet* delimiters;  // null: every match is painted
};

void CHighlighter::ApplyNumberRules(RuleSearches& searches, size_t& nextRule) {
    const CategoryStep step{"数値初期化中にエラー発生:", "数値解析中にエラー発生:",
                            progress_units::kNumberRule, &kNumberDelimiters};
    for (const HighlightRule& rule : rules.numberRules)
        PaintFound(rule, step, searches, nextRule);
}

void CHighlighter::ApplyWordRules(RuleSearches& searches, size_t& nextRule) {
    const CategoryStep step{"予約語初期化中にエラー発生:", "予約語解析中にエラー発生:",
                            progress_units::kWordRule, &kWordDelimiters};
    for (const HighlightRule& rule : rules.wordRules)
        PaintFound(rule, step, searches, nextRule);
}

void CHighlighter::ApplyRegexRules(RuleSearches& searches, size_t& nextRule) {
    const CategoryStep step{"正規表現初期化中にエラー発生:", "正規表現解析中にエラー発生:",
                            progress_units::kRegexRule, nullptr};
    for (const std::vector<HighlightRule>& group : rules.regexGroups) {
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
    if (!found.complete) {
        ApplyRule(rule, step);
    } else {
        currentStyle = rule.style;
        for (const auto& [position, length] : found.matches) {
            if (!step.delimiters || IsDelimitedMatch(position, length, *step.delimiters))
                Paint(position, length);
        }
        if (found.outcome == SearchOutcome::CompileFailed)
            ReportMessage(step.compilePrefix, rule.text);
        if (found.outcome == SearchOutcome::SearchFailed)
            ReportMessage(step.searchPrefix, rule.text);
        ReportProgress(step.units);
    }
    searches.Release(index);
}

// Compiles one rule, paints its accepted matches and reports its progress, whatever fails.
void CHighlighter::ApplyRule(const HighlightRule& rule, const CategoryStep& step) {
    currentStyle = rule.style;
    const SearchOutcome outcome =
        ForEachMatch(rule.text, source, [&](size_t position, size_t length) {
            if (!step.delimiters || IsDelimitedMatch(position, length, *step.delimiters))
                Paint(position, length);
        });
    if (outcome == SearchOutcome::CompileFailed)
        ReportMessage(step.compilePrefix, rule.text);
    if (outcome == SearchOutcome::SearchFailed)
        ReportMessage(step.searchPrefix, rule.text);
    ReportProgress(step.units);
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
