// The highlighter's life cycle: source preparation and the analysis order.
#include "engine/highlighter.h"

#include <chrono>

#include "engine/compiled_language.h"
#include "engine/if_zero_blocks.h"
#include "engine/rule_searches.h"
#include "platform/code_page.h"
#include "platform/memory.h"

namespace tintora {

// Prepares a source text and runs the rule categories over it, each painting into attrs by
// position in source. SetSource has to come before Analyze, and ReleaseSource after the last
// reader of both. A null language becomes an empty rule set, so rules() can dereference language_
// unchecked.
CHighlighter::CHighlighter(std::shared_ptr<const CompiledLanguage> language)
    : language_(language ? std::move(language)
                         : std::make_shared<const CompiledLanguage>(RuleSet{})) {}

const RuleSet& CHighlighter::rules() const {
    return language_->rules();
}

bool CHighlighter::SetSource(std::string_view text) {
    source.clear();
    ReserveLarge(source, text.size() + 2);
    source = L" ";
    AppendToWide(text, source, codePage);
    source += L'\n';
    // Sized only now, so that both framing units have records too.
    attrs.Reset(source.size(), TextStyle{.colour = defaultColour});
    return true;
}

void CHighlighter::ReleaseSource() {
    // Swapping with a temporary gives the buffer back; clear() may keep its capacity.
    std::wstring().swap(source);
    attrs = PaintRecords();
}

void CHighlighter::Analyze() {
    {
        RuleSearches searches(language_->plan(), source);
        // One index runs on through all three steps, so their order must match the order of the
        // plan's rules.
        size_t nextRule = 0;
        ApplyNumberRules(searches, nextRule);
        ApplyWordRules(searches, nextRule);
        ApplyRegexRules(searches, nextRule);
    }
    ApplyIfZeroRules();
}

void CHighlighter::ApplyIfZeroRules() {
    const auto start = std::chrono::steady_clock::now();
    const std::vector<HighlightRule>& ifZeroRules = rules().ifZeroRules;
    const size_t directives = PaintIfZeroBlocks(source, ifZeroRules, attrs, [this] { Advance(1); });
    if (profile && !ifZeroRules.empty()) {
        std::wstring conditions;
        // Rules A and B give "A | B", one profile entry for the whole step.
        for (const HighlightRule& rule : ifZeroRules)
            conditions += (conditions.empty() ? L"" : L" | ") + rule.text;
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        profile->push_back({"#if_0", conditions, took.count(), directives, 0});
    }
}

void CHighlighter::Advance(int32_t units) {
    if (progress)
        progress->Advance(units);
}

}  // namespace tintora
