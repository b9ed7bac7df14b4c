// The number, reserved-word and regular-expression steps and the painting they share.
#include <algorithm>

#include "engine/highlighter.h"
#include "engine/regex_search.h"

namespace tintora {

const std::wstring_view kWordDelimiters = L"\r\n\t *+-/%:;.,<>[]()|&!{}\\\"'\u3000";
const std::wstring_view kNumberDelimiters = L"\r\n\t *+-/:;<>[]()|&!{}\\\u3000";
const std::wstring_view kDirectiveDelimiters = L"\r\n\t ";

void CHighlighter::ApplyNumberRules() {
    const CategoryStep step{"数値初期化中にエラー発生:", "数値解析中にエラー発生:",
                            progress_units::kNumberRule, Acceptance::Delimited, kNumberDelimiters};
    for (const HighlightRule& rule : rules.numberRules) ApplyRule(rule, step);
}

void CHighlighter::ApplyWordRules() {
    const CategoryStep step{"予約語初期化中にエラー発生:", "予約語解析中にエラー発生:",
                            progress_units::kWordRule, Acceptance::Delimited, kWordDelimiters};
    for (const HighlightRule& rule : rules.wordRules) ApplyRule(rule, step);
}

void CHighlighter::ApplyRegexRules() {
    const CategoryStep step{"正規表現初期化中にエラー発生:", "正規表現解析中にエラー発生:",
                            progress_units::kRegexRule, Acceptance::Anywhere, {}};
    for (const std::vector<HighlightRule>& group : rules.regexGroups) {
        for (const HighlightRule& rule : group) ApplyRule(rule, step);
    }
}

// Compiles one rule, paints its accepted matches and reports its progress, whatever fails.
void CHighlighter::ApplyRule(const HighlightRule& rule, const CategoryStep& step) {
    currentStyle = rule.style;
    const SearchOutcome outcome = ForEachMatch(rule.text, source, [&](size_t position, size_t length) {
        if (step.acceptance == Acceptance::Anywhere || IsDelimitedMatch(position, length, step.delimiters)) {
            Paint(position, length);
        }
    });
    if (outcome == SearchOutcome::CompileFailed) ReportMessage(step.compilePrefix, rule.text);
    if (outcome == SearchOutcome::SearchFailed) ReportMessage(step.searchPrefix, rule.text);
    ReportProgress(step.units);
}

void CHighlighter::Paint(size_t position, size_t length) { PaintRange(position, position + length); }

void CHighlighter::PaintRange(size_t start, size_t end) {
    end = std::min(end, attrs.size());
    if (start < end) std::fill(attrs.begin() + static_cast<ptrdiff_t>(start), attrs.begin() + static_cast<ptrdiff_t>(end), currentStyle);
}

bool CHighlighter::IsDelimitedMatch(size_t position, size_t length, std::wstring_view delimiters) const {
    const auto first = attrs.begin() + static_cast<ptrdiff_t>(position);
    if (std::any_of(first, first + static_cast<ptrdiff_t>(length), [](const CharAttr& a) { return a.isComment == 1; })) {
        return false;
    }
    auto isDelimiter = [&](size_t at) { return delimiters.find(source[at]) != std::wstring_view::npos; };
    if (position >= 1 && !isDelimiter(position - 1)) return false;
    if (position + length >= source.size()) return true;
    return isDelimiter(position + length);
}

}  // namespace tintora
