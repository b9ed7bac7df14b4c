// The one door to Boost.Regex: the reference matcher, and what the other parts of the engine
// ask the library.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/rule_matcher.h"
#include "engine/search_tuning.h"

namespace tintora {

// A pattern (Perl syntax, case-sensitive; an empty pattern does not compile) searched with
// Boost.Regex, compiled on its first search.
class BoostMatcher final : public RuleMatcher {
  public:
    explicit BoostMatcher(std::wstring pattern, const SearchTuning& tuning = kDefaultTuning);
    ~BoostMatcher() override;
    BoostMatcher(const BoostMatcher&) = delete;
    BoostMatcher& operator=(const BoostMatcher&) = delete;

    // Within the time budget of SearchTuning::searchBudget.
    SearchOutcome Search(const SearchText& text, const MatchVisitor& onMatch) const override;
    // The same without a budget of its own, for a matcher that hands its search over to this
    // one within its own budget.
    SearchOutcome Grep(std::wstring_view text, const MatchVisitor& onMatch) const;
    // Whether the library compiles the pattern.
    bool Compiles() const;

  private:
    struct Expression;
    const Expression& Compiled() const;

    const std::wstring pattern_;
    const SearchTuning tuning_;
    const std::unique_ptr<Expression> expression_;
};

// The same matches found by Boost.Regex alone, without a time budget: the reference that the
// other matchers are tested against.
SearchOutcome ForEachReferenceMatch(const std::wstring& pattern, const std::wstring& text,
                                    const MatchVisitor& onMatch);

// Why a pattern does not compile: the library's own message and the position it names.
struct PatternError {
    std::string message;
    size_t position = 0;
};
// nullopt when the pattern compiles as the matchers compile it.
std::optional<PatternError> FindPatternError(const std::wstring& pattern);

// Whether the pattern syntax counts c as a word character (\w), as the library decides it.
bool IsRegexWordChar(wchar_t c);
// The character that c is compared as when the pattern ignores case, as the library decides it.
wchar_t RegexFoldCase(wchar_t c);

}  // namespace tintora
