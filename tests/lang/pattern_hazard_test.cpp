// Patterns that would leave Boost.Regex's parser looping for ever are refused before it reads
// them, and only those (give or take a comment that means nothing).
#include "lang/pattern_hazard.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/regex_search.h"

namespace tintora {
namespace {

TEST(PatternHazardTest, FindsACommentRightAfterAPossessiveRepeat) {
    const struct Case {
        std::wstring pattern;
        std::optional<size_t> comment;
    } cases[] = {
        {L"a++(?#note)b", 3},
        {L"a*+(?#x)|b", 3},
        {L"a?+(?#x))", 3},
        {L"a{2}+(?#)b", 5},
        {L"9-++(?#eE][-+]\\b(?i:StWin*ig|de_)\\b", 4},  // found by the pattern fuzzer
        {L"a++ (?#x)b", 4},                             // blanks, skipped in extended mode
        {L"a++(?#x)", 3},                               // harmless, refused all the same
        {L"a+(?#x)b", std::nullopt},                    // not possessive
        {L"\\++(?#x)b", std::nullopt},                  // an escaped + repeated
        {L"[+]+(?#x)b", std::nullopt},
        {L"[a++(?#x)b]", std::nullopt},  // inside a class
        {L"[]++(?#x)b]", std::nullopt},
        {L"a++(?:x)b", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern.begin(), c.pattern.end()));
        EXPECT_EQ(CommentAfterPossessiveRepeat(c.pattern), c.comment);
    }
}

TEST(PatternHazardTest, SuchAPatternIsAnErrorAtItsComment) {
    const auto error = FindPatternError(L"\\w++(?#name)=");
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->position, 4u);
    EXPECT_EQ(ForEachReferenceMatch(L"\\w++(?#name)=", L"a=", [](const Match&) { return true; }),
              SearchOutcome::CompileFailed);
}

}  // namespace
}  // namespace tintora
