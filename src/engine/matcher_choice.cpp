// The choice of a rule's matcher, as a table: the first case that holds decides.
#include "engine/matcher_choice.h"

#include <cstdint>

namespace tintora {

const PatternTree& RuleFacts::Tree() const {
    std::call_once(treeRead_, [this] { tree_.emplace(pattern_); });
    return *tree_;
}

const PatternShape& RuleFacts::Shape() const {
    std::call_once(examined_, [this] { shape_ = ExaminePattern(Tree()); });
    return shape_;
}

const RuleFacts::PlaceFacts& RuleFacts::Places() const {
    std::call_once(placesRead_, [this] {
        places_ = {JitRegex::AnchoredByLibrary(pattern_, Shape()),
                   tintora::BeginsAtLineStarts(Tree()), FirstUnitsOf(Tree()),
                   LineRestRule::Of(pattern_)};
    });
    return places_;
}

namespace {

MatcherChoice Compiled(JitRegex::Places places, bool unicodeLineEnds) {
    return {MatcherChoice::Matcher::kCompiled, places, unicodeLineEnds};
}

}  // namespace

MatcherChoice ChooseMatcher(const RuleFacts& rule, const SearchText& text, size_t unitsSearched,
                            const SearchTuning& tuning) {
    using enum MatcherChoice::Matcher;
    using Places = JitRegex::Places;
    // Plain words: one pass finds every such rule of a category at once. It keeps positions
    // in 32 bits.
    if (rule.words() && text.text().size() < UINT32_MAX)
        return {kWordSet};
    // Compiling to machine code costs more than searching a small text (the texts a rule
    // searched in a run add up).
    if (unitsSearched < tuning.unitsBeforeCompiling)
        return {kBoost};
    // A construct PCRE2 reads otherwise than Boost.Regex (portable_pattern.h).
    const PatternShape& shape = rule.Shape();
    if (!shape.portable)
        return {kBoost};
    // ^ or $ where the text ends lines in a way only Boost.Regex counts.
    const TextLineEnds lineEnds = shape.usesLineEnds ? text.LineEnds() : TextLineEnds::kLineFeeds;
    if (lineEnds == TextLineEnds::kReferenceOnly)
        return {kBoost};
    const bool unicode = lineEnds == TextLineEnds::kUnicode;
    // \G would hold at every place tried one by one; an anchored pattern is tried once anyway.
    if (shape.usesSearchStart || rule.AnchoredByLibrary())
        return Compiled(Places::kLibrary, unicode);
    // Every attempt begins after a \n, the only line end here: the line starts are few. A rule
    // that paints the rest of lines opening with a few units needs no matcher at each of them.
    if (!unicode && rule.BeginsAtLineStarts() && rule.firstUnits()) {
        if (rule.lineRest())
            return {kLineRest};
        return Compiled(Places::kLineStarts, unicode);
    }
    // The library's start-of-match optimizations are sound for the pattern, and fast.
    if (shape.startOptimizable)
        return Compiled(Places::kLibrary, unicode);
    // Unknown first units, or so many that trying each place the library's way is as fast.
    if (!rule.firstUnits() || CountFirstUnits(*rule.firstUnits()) > tuning.mostFirstUnits)
        return Compiled(Places::kLibrary, unicode);
    // Otherwise only where one of the first units stands.
    return Compiled(Places::kFirstUnits, unicode);
}

std::unique_ptr<const JitRegex> CompileAsChosen(const RuleFacts& rule, const MatcherChoice& choice,
                                                const SearchTuning& tuning) {
    return JitRegex::Compile(rule.Tree(), rule.Shape(), choice.places, choice.unicodeLineEnds,
                             tuning);
}

}  // namespace tintora
