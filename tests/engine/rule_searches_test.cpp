// The shared passes over keyword-like rules must find what each rule's own search finds.
#include "engine/rule_searches.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/regex_search.h"

namespace tintora {
namespace {

using Matches = std::vector<std::pair<uint32_t, uint32_t>>;

Matches ReferenceMatches(const std::wstring& pattern, const std::wstring& text) {
    Matches matches;
    ForEachReferenceMatch(pattern, text, [&](const Match& match) {
        matches.emplace_back(static_cast<uint32_t>(match.position),
                             static_cast<uint32_t>(match.length));
        return true;
    });
    return matches;
}

// Searches each text with the plan and compares every rule's matches with its own search. Small
// texts look their tokens up among the words until the texts searched add up to enough for the
// trie, so the texts are searched on both roads: before, once more within a text large enough,
// and after.
void ExpectMatchesOfOwnSearches(const std::vector<std::wstring>& patterns,
                                const std::vector<std::wstring>& texts) {
    RuleSet rules;
    rules.regexGroups.emplace_back();
    for (const std::wstring& pattern : patterns)
        rules.regexGroups.back().push_back({pattern, {}});
    const SearchPlan plan(rules);
    std::wstring large;
    while (large.size() < kDefaultTuning.unitsWorthTrie) {
        for (const std::wstring& text : texts)
            large += text + L"\n";
    }
    std::vector<std::wstring> searched = texts;
    searched.push_back(large);
    searched.insert(searched.end(), texts.begin(), texts.end());
    for (const std::wstring& text : searched) {
        SCOPED_TRACE(std::string(text.begin(), text.begin() + std::min<size_t>(text.size(), 40)));
        RuleSearches searches(plan, text);
        for (size_t rule = 0; rule < patterns.size(); ++rule)
            EXPECT_EQ(searches.Take(rule).matches, ReferenceMatches(patterns[rule], text)) << rule;
    }
}

TEST(RuleSearchesTest, JoinedWordsAreFoundAsTheirPatternFindsThem) {
    const std::vector<std::wstring> patterns = {
        L"\\b(?:a-a-b|a-b|b)(?![\\w-])",  // words that end others
        L"\\b(?i:a-b|in[tf]|i-o(?:-x)?)(?![\\w-])",
        L"\\b(?:a|a-b)\\b(?![.])",  // not joined: "-" stays a delimiter
    };
    ExpectMatchesOfOwnSearches(
        patterns, {L"a-a-b", L"x-a-b c a-b-", L"-a-b a--b A-B-a-b", L"I-O-X i-o-y i-o. INT-int",
                   L"\u00e9-a-b b\u00e9 a-b.a"});
}

// Words of a few first units are found by jumping from one such unit to the next: tokens that
// only begin like a word, words inside longer tokens, and non-ASCII word characters around
// them must be told apart as the pattern tells them.
TEST(RuleSearchesTest, WordsOfFewFirstUnitsAreFoundAsTheirPatternFindsThem) {
    const std::vector<std::wstring> patterns = {
        L"\\b(?:true|false)\\b", L"\\b(?:in|inf|nan)\\b",
        L"\\b(?i:true)\\b",  // case ignored: searched token by token
    };
    ExpectMatchesOfOwnSearches(
        patterns,
        {L"true", L"true false", L"x=true,y=falsey;z=untrue truefalse", L"inf in nan nani _in",
         L"TRUE True \u00e9true true\u00e9 \u00e9 true", L"t f i n tru fals in\n"});
}

}  // namespace
}  // namespace tintora
