// Every hand-over between the ways the searches find matches, reached on small texts by
// lowering the tuning that governs it, against Boost.Regex, the reference.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/jit_regex.h"
#include "engine/regex_search.h"
#include "engine/rule_searches.h"
#include "engine/search_tuning.h"
#include "support/matcher_support.h"

namespace tintora {
namespace {

using testing::Collecting;
using testing::Matches;

// Copies are joined with nothing between them, so a piece has to bring its own space or line end
// where the pattern needs one.
std::wstring Repeated(const std::wstring& piece, size_t times) {
    std::wstring text;
    for (size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Every pattern goes to the compiled matcher at once.
SearchTuning Compiling(const std::function<void(SearchTuning&)>& lower) {
    // The case's own changes are applied last, on top of the defaults, so a case could even
    // override the zero set here.
    SearchTuning tuning;
    tuning.unitsBeforeCompiling = 0;
    lower(tuning);
    return tuning;
}

// The plan holds a single rule, hence rule 0. Matches visited before a failure are returned as
// well, so the outcome is checked separately.
Matches Found(const SearchPlan& plan, const std::wstring& text) {
    Matches found;
    EXPECT_EQ(plan.Search(0, SearchText(text), Collecting(found)), SearchOutcome::Done);
    return found;
}

Matches ReferenceFound(const std::wstring& pattern, const std::wstring& text) {
    Matches found;
    EXPECT_EQ(ForEachReferenceMatch(pattern, text, Collecting(found)), SearchOutcome::Done);
    return found;
}

TEST(SearchHandoverTest, EachHandOverFindsTheReferenceMatches) {
    // Each tuning lowers a threshold below what its text reaches; a shorter text or a higher value
    // could leave the matches right but the hand-over untested.
    const struct Case {
        const char* name;
        std::wstring pattern;
        std::wstring text;
        SearchTuning tuning;
    } cases[] = {
        {"the compiled matcher gives up and the reference searches on past the matches seen",
         L"a|(?:b|bb)+c", L"a a " + std::wstring(12, L'b') + L" a a bbc a",
         Compiling([](SearchTuning& t) { t.compiledMatchLimit = 100; })},
        {"attempts at first units that stand close hand over to the library's own search",
         LR"("[^"\n]*?"|/\*.*?\*/)", Repeated(L"\"a\" x \"\" /* b */", 40),
         Compiling([](SearchTuning& t) {
             t.unitsBeforeJudgingAttempts = 64;
             t.leastUnitsPerAttempt = 12;
         })},
        {"a few first units found one by one give way to a scan of every unit",
         LR"("[^"\n]*?"|/\*.*?\*/)", Repeated(L"\"a\" x \"\" /* b */", 40),
         Compiling([](SearchTuning& t) {
             t.unitsBeforeJudgingFinds = 32;
             // The finds lie much closer than this: each piece of 16 units holds four quotes and
             // two slashes.
             t.leastUnitsPerFind = 32;
         })},
        {"more first units than the most: the library's own search from the start",
         LR"("[^"\n]*?"|/\*.*?\*/)", Repeated(L"\"a\" x \"\" /* b */", 4),
         Compiling([](SearchTuning& t) { t.mostFirstUnits = 1; })},
        {"the test of the second unit is dropped where it seldom passes over an attempt",
         LR"(//[^\n]*?$|/\*.*?\*/)",
         Repeated(L"x // a\n/* b */ y\n", 20) + Repeated(L"y / 2 // c\n", 5),
         Compiling([](SearchTuning& t) {
             t.secondTestsBeforeJudging = 16;
             t.mostTestsPerFail = 8;
         })},
        {"a line-local lexer stops jumping to the lines where a match can begin",
         LR"((?>"[^"\n]*"?)(*SKIP)(*F)|\bint\b)", Repeated(L"\"int\" int x\n\"s\" y\nint\n", 30),
         Compiling([](SearchTuning& t) {
             t.jumpsBeforeJudging = 4;
             // The whole text is 660 units long, so no jump can gain 1000 and the jumping is given
             // up as soon as it is judged.
             t.leastUnitsPerJump = 1000;
         })},
        {"a skip at line starts resumes at the first line start behind it",
         LR"((?:^#[^\n]*\n)+(*SKIP)(*F)|^\w+)", Repeated(L"#a\n#b\nint\n#c\nx y\n\n", 12),
         Compiling([](SearchTuning&) {})},
        {"past a leading run, only the line starts where the rest can begin",
         LR"(^[ \t]*+\K(?:int|#if)\b)", Repeated(L"  int\n\t#if 0\n  x int\nint\n", 12),
         Compiling([](SearchTuning&) {})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Found(*testing::PlanOf(c.pattern, c.tuning), c.text),
                  ReferenceFound(c.pattern, c.text));
    }
    // The first case hands over only if the compiled matcher does give up there.
    const Case& givingUp = cases[0];
    const auto compiled = testing::CompiledAsChosen(givingUp.pattern, false, givingUp.tuning);
    ASSERT_NE(compiled, nullptr);
    // The run of 12 b can be divided into b and bb in 233 ways, and none is followed by a c, so
    // the attempt there exceeds the limit of 100. The matcher is run without the plan because the
    // plan would hide the result by finishing with the reference.
    EXPECT_EQ(compiled->ForEachMatch(givingUp.text, [](const Match&) { return true; }),
              JitRegex::Result::GaveUp);
}

// A search that runs past its time budget ends as failed with its first matches visited, in
// the compiled matcher as in Boost.Regex.
TEST(SearchHandoverTest, ASearchPastItsTimeBudgetFails) {
    const std::wstring pattern = L"a\\w*";
    const std::wstring text = L"a ab abc abcd";
    // Zero compiles at once, while SIZE_MAX is a count the text never reaches, which leaves the
    // search to Boost.Regex.
    for (const size_t unitsBeforeCompiling : {size_t{0}, SIZE_MAX}) {
        SCOPED_TRACE(unitsBeforeCompiling == 0 ? "compiled" : "Boost.Regex");
        SearchTuning tuning;
        tuning.unitsBeforeCompiling = unitsBeforeCompiling;
        // A negative budget puts the deadline in the past before the search starts, so the test
        // needs no waiting and does not depend on the machine's speed.
        tuning.searchBudget = -std::chrono::hours(1);
        // The clock is looked at only after this many matches. That is why "a" at 0 and "ab" at 2
        // are still visited, and abc and abcd are not.
        tuning.clockMatches = 2;
        Matches found;
        EXPECT_EQ(testing::PlanOf(pattern, tuning)->Search(0, SearchText(text), Collecting(found)),
                  SearchOutcome::SearchFailed);
        EXPECT_EQ(found, (Matches{{0, 1}, {2, 2}}));
    }
}

// The scheduler's hand-overs: worker threads on a small text, each at most one task ahead of
// the painting, and rules that match too often to keep their matches, left to the painting.
TEST(SearchHandoverTest, RuleSearchesHandOverAsTuned) {
    const std::vector<std::wstring> patterns = {L"i[fn]t?", L"[a-z]+", L"//[^\\n]*", L"\\d+"};
    // All patterns go into one group in order, so a rule's number in Take and Release is its index
    // in patterns.
    RuleSet rules;
    rules.regexGroups.emplace_back();
    for (const std::wstring& pattern : patterns)
        rules.regexGroups.back().push_back({pattern, {}});
    const std::wstring text = Repeated(L"int x = 42; // if\nif (y) z;\n", 20);
    const struct {
        const char* name;
        SearchTuning tuning;
        bool kept;
    } cases[] = {
        {"workers one task ahead", Compiling([](SearchTuning& t) {
             // With zero, even this text of 560 units counts as long enough for worker threads.
             t.unitsWorthThreads = 0;
             t.lookahead = 1;
         }),
         true},
        {"matches not kept", Compiling([&](SearchTuning& t) {
             // One match would need more units than the text has, and the next line removes the
             // allowance that would be kept anyway. Each of the four patterns matches somewhere in
             // the text, so none of them can keep its matches.
             t.unitsPerKeptMatch = text.size() + 1;
             t.keptMatchesBeyond = 0;
         }),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SearchPlan plan(rules, c.tuning);
        RuleSearches searches(plan, text);
        for (size_t rule = 0; rule < patterns.size(); ++rule) {
            // This is a reference to matches held by searches, so everything read from it has to
            // be read before the Release below.
            const RuleMatches& found = searches.Take(rule);
            EXPECT_EQ(found.complete, c.kept) << rule;
            // Matches that were not kept are incomplete, so there is nothing to compare with the
            // reference; for them the flag is the whole check.
            if (c.kept) {
                Matches matches(found.matches.begin(), found.matches.end());
                EXPECT_EQ(matches, ReferenceFound(patterns[rule], text)) << rule;
            }
            searches.Release(rule);
        }
    }
}

}  // namespace
}  // namespace tintora
