// Rules that paint the rest of each line opening with given units, against the reference.
#include "engine/line_rest_rule.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/regex_search.h"
#include "support/matcher_support.h"

namespace tintora {
namespace {

using testing::Matches;

Matches ReferenceMatches(const std::wstring& pattern, const std::wstring& text) {
    Matches found;
    EXPECT_EQ(ForEachReferenceMatch(pattern, text, testing::Collecting(found)),
              SearchOutcome::Done);
    return found;
}

Matches RuleMatches(const LineRestRule& rule, const std::wstring& text) {
    Matches found;
    EXPECT_EQ(rule.Search(SearchText(text), testing::Collecting(found)), SearchOutcome::Done);
    return found;
}

TEST(LineRestRuleTest, TakesOnlyALinePrefixOfSingleUnitsBeforeTheRestOfTheLine) {
    struct Case {
        const wchar_t* pattern;
        bool taken;
    };
    const Case cases[] = {
        {LR"(^[+>][^\n]*)", true},
        {LR"(^[-<][^\n]*)", true},
        {LR"(^\\ [^\n]*)", true},
        {LR"(^[a-c-][+\]\\]x\.[^\n]*)", true},
        {LR"(^[^\n]*)", false},         // no prefix
        {LR"([+>][^\n]*)", false},      // not anchored
        {LR"(^[+>][^\n]+)", false},     // the rest must be optional
        {LR"(^[+>][^\n]*x)", false},    // nothing after the rest
        {LR"(^[^+][^\n]*)", false},     // negated classes may hold a line end
        {LR"(^[ \t]*#[^\n]*)", false},  // repeats
        {LR"(^a?[^\n]*)", false},
        {LR"(^\d[^\n]*)", false},  // escapes of letters are classes
        {LR"(^[\w][^\n]*)", false},
        {LR"(^(?:a)[^\n]*)", false},        // groups
        {LR"(^a|b[^\n]*)", false},          // branches
        {LR"(^[a-c-e][^\n]*)", false},      // a - after a range
        {LR"(^[c-a][^\n]*)", false},        // a range the library refuses
        {LR"(^[[:alpha:]][^\n]*)", false},  // named classes
        {LR"(^[]a][^\n]*)", false},
        {LR"(^[a[^\n]*)", false},
        {L"^\u00e9[^\\n]*", false},  // only ASCII
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << std::string(c.pattern, c.pattern + wcslen(c.pattern)));
        EXPECT_EQ(LineRestRule::Of(c.pattern).has_value(), c.taken);
        if (c.taken) {
            EXPECT_FALSE(FindPatternError(c.pattern).has_value());
        }
    }
}

// Random prefixes of literals, escapes and classes on random lines: the reference's matches.
TEST(LineRestRuleTest, RandomRulesFindTheReferenceMatches) {
    const std::vector<std::wstring> items = {L">",     L"-",      L"<",     L" ",      L"a",
                                             L"#",     L"\\\\",   L"\\.",   L"\\+",    L"\\[",
                                             L"[+>]",  L"[-<]",   L"[a-c]", L"[ab-]",  L"[\\]\\\\]",
                                             L"[!-/]", L"[x\\-]", L"[ -~]", L"[#a-b+]"};
    const std::vector<std::wstring> pieces = {
        L"+", L">", L"-",  L"<",  L" ",    L"a", L"b",  L"c",      L"#",      L"\\",         L".",
        L"[", L"]", L"\n", L"\n", L"\n\n", L"x", L"\t", L"\u00e9", L"\u3000", L"\U0001F600", L"~"};
    std::mt19937 rng(31);
    const auto pick = [&](const std::vector<std::wstring>& list) {
        return list[std::uniform_int_distribution<size_t>(0, list.size() - 1)(rng)];
    };
    for (int round = 0; round < 3000; ++round) {
        std::wstring pattern = L"^";
        const int length = std::uniform_int_distribution<int>(1, 3)(rng);
        for (int i = 0; i < length; ++i)
            pattern += pick(items);
        pattern += L"[^\\n]*";
        std::wstring text;
        const int count = std::uniform_int_distribution<int>(0, 60)(rng);
        for (int i = 0; i < count; ++i)
            text += pick(pieces);
        SCOPED_TRACE(::testing::Message() << "round " << round);
        const auto rule = LineRestRule::Of(pattern);
        ASSERT_TRUE(rule.has_value());
        ASSERT_EQ(RuleMatches(*rule, text), ReferenceMatches(pattern, text));
    }
}

TEST(LineRestRuleTest, StopsWhenTheVisitorSaysSo) {
    const auto rule = LineRestRule::Of(LR"(^\+[^\n]*)");
    ASSERT_TRUE(rule.has_value());
    const std::wstring text = L"+a\n+b\n+c\n";
    Matches found;
    rule->Search(SearchText(text), [&](const Match& match) {
        found.emplace_back(match.position, match.length);
        return found.size() < 2;
    });
    EXPECT_EQ(found, (Matches{{0, 2}, {3, 2}}));
}

// Through the plan: a large text takes the rule's own search where line feeds alone end its
// lines, and a library's elsewhere, with the same matches.
TEST(LineRestRuleTest, LargeTextsFindTheReferenceMatches) {
    const std::wstring pattern = LR"(^[+>][^\n]*)";
    std::wstring text;
    while (text.size() < 100'000)
        text += L"+ added\n- removed\n context\n>\n+\n\n";
    for (const std::wstring& withEnds :
         {text, text + L"+ last", text + L"+\r\n+ x\r\n", text + L"+\f+\u2028+ y\n"}) {
        Matches found;
        testing::PlanOf(pattern)->Search(0, SearchText(withEnds), testing::Collecting(found));
        EXPECT_EQ(found, ReferenceMatches(pattern, withEnds));
    }
}

}  // namespace
}  // namespace tintora
