// PCRE2's compiled matcher behind the matcher seam, with Boost.Regex to finish what it gives up.
#pragma once

#include <memory>
#include <utility>

#include "engine/jit_regex.h"
#include "engine/regex_search.h"
#include "engine/rule_matcher.h"
#include "engine/search_tuning.h"

namespace tintora {

class CompiledMatcher final : public RuleMatcher {
  public:
    // compiled: the pattern of reference, compiled to machine code for the texts this matcher
    // searches; reference: the same pattern with Boost.Regex, which outlives this matcher.
    CompiledMatcher(std::unique_ptr<const JitRegex> compiled, const BoostMatcher& reference,
                    const SearchTuning& tuning)
        : compiled_(std::move(compiled)), reference_(reference), tuning_(tuning) {}

    // The matches are Boost.Regex's: a pattern it does not compile fails to compile here too,
    // and where the compiled matcher gives up (its match limit), Boost.Regex searches on past
    // the matches already visited. One time budget spans both.
    SearchOutcome Search(const SearchText& text, const MatchVisitor& onMatch) const override;

  private:
    const std::unique_ptr<const JitRegex> compiled_;
    const BoostMatcher& reference_;
    const SearchTuning tuning_;
};

}  // namespace tintora
