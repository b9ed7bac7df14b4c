// The time a search may take before it counts as failed.
#pragma once

#include <chrono>
#include <cstddef>

#include "engine/rule_matcher.h"
#include "engine/search_tuning.h"

namespace tintora {

// A library gives up when the backtracking for one match explodes, but a rule can also take
// long over each of many matches (a look-ahead that scans far ahead, say) and never give up.
// Such a search ends as if the library had given up once it has run far longer than any sound
// rule needs for the text: SearchTuning::searchBudget plus a microsecond per unit. One budget
// spans a search and whatever search takes over from it.
class SearchBudget {
  public:
    SearchBudget(const SearchTuning& tuning, size_t units, const MatchVisitor& onMatch)
        : onMatch_(onMatch),
          clockMatches_(tuning.clockMatches),
          deadline_(std::chrono::steady_clock::now() + tuning.searchBudget +
                    std::chrono::microseconds(units)) {}

    // Hands match on; false when the visitor ends the search or the time has run out. The
    // clock is read once per SearchTuning::clockMatches matches.
    bool Visit(const Match& match) {
        if (!onMatch_(match))
            return false;
        if (++visited_ % clockMatches_ != 0 || std::chrono::steady_clock::now() < deadline_)
            return true;
        overran_ = true;
        return false;
    }
    // The matches handed on so far.
    size_t visited() const { return visited_; }
    // The outcome of a search that ended with searched.
    SearchOutcome Outcome(SearchOutcome searched) const {
        return overran_ ? SearchOutcome::SearchFailed : searched;
    }

  private:
    const MatchVisitor& onMatch_;
    const size_t clockMatches_;
    const std::chrono::steady_clock::time_point deadline_;
    size_t visited_ = 0;
    bool overran_ = false;
};

}  // namespace tintora
