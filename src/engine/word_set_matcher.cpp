// One pass of a literal matcher for many rules of plain words.
#include "engine/word_set_matcher.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "engine/regex_search.h"

namespace tintora {

WordSetMatcher::WordSetMatcher(const WordSet& kind, std::function<bool(wchar_t)> isDelimiter,
                               size_t unitsWorthTrie)
    : ignoreCase_(kind.ignoreCase),
      joiners_(kind.joiners),
      matcher_(kind.ignoreCase ? RegexFoldCase : nullptr, unitsWorthTrie),
      isDelimiter_(std::move(isDelimiter)) {}

size_t WordSetMatcher::AddRule(const WordSet& words) {
    const size_t rule = refusedAfter_.size();
    for (const std::wstring& word : words.words) {
        const size_t id = matcher_.Add(word);
        rulesOfWord_.resize(std::max(rulesOfWord_.size(), id + 1));
        rulesOfWord_[id].push_back(rule);
    }
    refusedAfter_.push_back(words.notFollowedBy);
    return rule;
}

// An occurrence of one of a rule's words, found in the order of the text, is a match of the
// rule unless a refused character follows it or it overlaps the rule's previous match.
// Occurrences only overlap in a run of joined words, where one ends with another (end-of-page,
// page); the pattern's search takes the leftmost and resumes behind it.
SearchOutcome WordSetMatcher::Search(const SearchText& searchText,
                                     const MatchVisitor& onMatch) const {
    const std::wstring_view text = searchText.text();
    const auto hits = joiners_.empty() ? matcher_.FindDelimited(text, isDelimiter_)
                                       : matcher_.FindRunEnds(text, isDelimiter_, joiners_);
    std::vector<size_t> matchEnds(refusedAfter_.size(), 0);
    for (const auto& [position, id] : hits) {
        const size_t length = matcher_.Length(id);
        const size_t after = position + length;
        for (const size_t rule : rulesOfWord_[id]) {
            if (after < text.size() &&
                refusedAfter_[rule].find(text[after]) != std::wstring_view::npos)
                continue;
            if (position < matchEnds[rule])
                continue;
            matchEnds[rule] = after;
            if (!onMatch({.rule = rule, .position = position, .length = length}))
                return SearchOutcome::Done;
        }
    }
    return SearchOutcome::Done;
}

}  // namespace tintora
