// The number, reserved-word and regular-expression steps.
//
// Reserved words are nearly always plain text. Those rules are found together in one pass
// over the source, which yields for each rule exactly the matches its own regular-expression
// search would visit; they are then applied in rule order with the same tests, so the paint
// is the same as searching rule by rule.
#include <map>
#include <optional>

#include "engine/highlighter.h"
#include "engine/literal_search.h"
#include "engine/regex_search.h"
#include "engine/word_set_pattern.h"

namespace tintora {

struct CHighlighter::CategoryStep {
    std::string_view compilePrefix;
    std::string_view searchPrefix;
    int32_t units;
    const CharSet* delimiters;  // null: every match is painted
};

void CHighlighter::ApplyNumberRules() {
    const CategoryStep step{"数値初期化中にエラー発生:", "数値解析中にエラー発生:",
                            progress_units::kNumberRule, &kNumberDelimiters};
    ApplyDelimitedRules(rules.numberRules, step);
}

void CHighlighter::ApplyWordRules() {
    const CategoryStep step{"予約語初期化中にエラー発生:", "予約語解析中にエラー発生:",
                            progress_units::kWordRule, &kWordDelimiters};
    ApplyDelimitedRules(rules.wordRules, step);
}

void CHighlighter::ApplyRegexRules() {
    const CategoryStep step{"正規表現初期化中にエラー発生:", "正規表現解析中にエラー発生:",
                            progress_units::kRegexRule, nullptr};
    // Keyword rules of the form \b(?:...)\b are found together in one pass; their matches are
    // the occurrences of their words between non-word characters.
    LiteralMatcher matcher;
    std::map<const HighlightRule*, std::vector<size_t>> wordsOf;
    for (const std::vector<HighlightRule>& group : rules.regexGroups) {
        for (const HighlightRule& rule : group) {
            if (auto words = BoundedWordSetOfPattern(rule.text)) {
                for (const std::wstring& word : *words)
                    wordsOf[&rule].push_back(matcher.Add(word));
            }
        }
    }
    const std::vector<std::vector<uint32_t>> found =
        matcher.FindDelimited(source, [](wchar_t c) { return !IsRegexWordChar(c); });
    for (const std::vector<HighlightRule>& group : rules.regexGroups) {
        for (const HighlightRule& rule : group) {
            const auto words = wordsOf.find(&rule);
            if (words == wordsOf.end()) {
                ApplyRule(rule, step);
                continue;
            }
            currentStyle = rule.style;
            for (const size_t id : words->second) {
                for (const uint32_t position : found[id])
                    Paint(position, matcher.Length(id));
            }
            ReportProgress(step.units);
        }
    }
}

void CHighlighter::ApplyDelimitedRules(const std::vector<HighlightRule>& list,
                                       const CategoryStep& step) {
    LiteralMatcher matcher;
    std::vector<std::optional<size_t>> literalOf(list.size());
    for (size_t r = 0; r < list.size(); ++r) {
        if (auto literal = LiteralOfPattern(list[r].text))
            literalOf[r] = matcher.Add(*literal);
    }
    // The delimiter tests depend on the text only; the comment test waits for the paint.
    const CharSet& delimiters = *step.delimiters;
    const std::vector<std::vector<uint32_t>> found =
        matcher.FindDelimited(source, [&](wchar_t c) { return delimiters.Contains(c); });
    for (size_t r = 0; r < list.size(); ++r) {
        if (!literalOf[r]) {
            ApplyRule(list[r], step);
            continue;
        }
        currentStyle = list[r].style;
        const size_t length = matcher.Length(*literalOf[r]);
        for (const uint32_t position : found[*literalOf[r]]) {
            if (!attrs.AnyComment(position, position + length))
                Paint(position, length);
        }
        ReportProgress(step.units);
    }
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
