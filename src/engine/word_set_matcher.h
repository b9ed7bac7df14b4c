// The rules whose matches are occurrences of plain words between delimiters, found together in
// one pass of a literal matcher.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/literal_search.h"
#include "engine/rule_matcher.h"
#include "engine/word_set_pattern.h"

namespace tintora {

// One pass for the rules of one category that compare their words alike (case, joiners). Its
// rules are numbered in the order they were added; Match::rule tells them apart.
class WordSetMatcher final : public RuleMatcher {
  public:
    // isDelimiter: the category's delimiters, between which a word is accepted.
    WordSetMatcher(const WordSet& kind, std::function<bool(wchar_t)> isDelimiter,
                   size_t unitsWorthTrie);

    // Whether a rule of these words can join the pass.
    bool Takes(const WordSet& words) const {
        return words.ignoreCase == ignoreCase_ && words.joiners == joiners_;
    }
    // Adds the rule of words, which the pass Takes; returns its number.
    size_t AddRule(const WordSet& words);

    // The text's positions must fit 32 bits.
    SearchOutcome Search(const SearchText& text, const MatchVisitor& onMatch) const override;

  private:
    const bool ignoreCase_;
    const std::wstring joiners_;
    LiteralMatcher matcher_;
    std::function<bool(wchar_t)> isDelimiter_;
    std::vector<std::wstring> refusedAfter_;        // per rule; see WordSet::notFollowedBy
    std::vector<std::vector<size_t>> rulesOfWord_;  // per word id
};

}  // namespace tintora
