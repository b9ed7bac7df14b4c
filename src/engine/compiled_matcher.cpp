// The compiled matcher's search and its hand-over to the reference.
#include "engine/compiled_matcher.h"

#include "engine/search_budget.h"

namespace tintora {

// Runs the compiled pattern first and, only if that gives up, starts the reference over from the
// beginning of the text. Both report to one SearchBudget, which also shapes the outcome.
SearchOutcome CompiledMatcher::Search(const SearchText& text, const MatchVisitor& onMatch) const {
    if (!reference_.Compiles())
        return SearchOutcome::CompileFailed;
    SearchBudget budget(tuning_, text.text().size(), onMatch);
    const auto* lineStarts = compiled_->TriesOnlyAtLineStarts() ? &text.LineStarts() : nullptr;
    const JitRegex::Result result = compiled_->ForEachMatch(
        text.text(), [&](const Match& match) { return budget.Visit(match); }, lineStarts);
    if (result != JitRegex::Result::GaveUp)
        return budget.Outcome(SearchOutcome::Done);
    // With 3 matches visited, the rerun drops its first three and passes on the fourth, so both
    // matchers must find the same matches in the same order.
    size_t toSkip = budget.visited();
    return budget.Outcome(reference_.Grep(text.text(), [&](const Match& match) {
        if (toSkip == 0)
            return budget.Visit(match);
        --toSkip;
        return true;
    }));
}

}  // namespace tintora
