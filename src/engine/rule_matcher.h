// The one seam between what a rule means and how it is searched: every way of finding a rule's
// matches (Boost.Regex, PCRE2's compiled matcher, a pass of plain words) is a RuleMatcher, and
// reports its matches through the same visitor. matcher_choice.h picks one for a rule and text.
#pragma once

#include <cstddef>
#include <functional>

#include "engine/search_text.h"

namespace tintora {

enum class SearchOutcome { Done, CompileFailed, SearchFailed };

// One match: which of the matcher's rules found it (0 for a matcher of one rule), and its
// offset and length in units of the searched text.
struct Match {
    size_t rule = 0;
    size_t position = 0;
    size_t length = 0;
};

// Called once per match, left to right for each rule; returns false to end the search.
using MatchVisitor = std::function<bool(const Match& match)>;

// Finds the matches of one rule, or of several rules together, in any number of texts from any
// number of threads.
class RuleMatcher {
  public:
    virtual ~RuleMatcher() = default;

    // Visits every non-overlapping match of each rule, as boost::regex_grep with match_default
    // finds them. Library exceptions become outcomes, and so does a search that runs far beyond
    // its time budget; matches visited before a failure stay visited.
    virtual SearchOutcome Search(const SearchText& text, const MatchVisitor& onMatch) const = 0;
};

}  // namespace tintora
