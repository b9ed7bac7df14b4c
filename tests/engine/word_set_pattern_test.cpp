#include "engine/word_set_pattern.h"

#include <gtest/gtest.h>

namespace tintora {
namespace {

using Words = std::vector<std::wstring>;

std::optional<Words> WordsOf(const std::wstring& pattern) {
    const auto set = BoundedWordSetOfPattern(pattern);
    if (!set || set->ignoreCase)
        return std::nullopt;
    return set->words;
}

TEST(WordSetPatternTest, ExpandsBoundedAlternations) {
    const struct {
        const wchar_t* pattern;
        std::optional<Words> words;
    } cases[] = {
        {L"\\b(?:if|else)\\b", Words{L"else", L"if"}},
        {L"\\bu?int(?:8|16)_t\\b", Words{L"int16_t", L"int8_t", L"uint16_t", L"uint8_t"}},
        {L"\\b(a|b)(c|)\\b", Words{L"a", L"ac", L"b", L"bc"}},
        {L"\\bif\\b", Words{L"if"}},
        {L"\\b(?:a|)\\b", std::nullopt},   // could match the empty string
        {L"\\b(?:a+)\\b", std::nullopt},   // not a finite set
        {L"\\ba??\\b", std::nullopt},      // lazy
        {L"\\b(?:a.b)\\b", std::nullopt},  // a non-word character
        {L"\\b(?i:if)\\b", std::nullopt},  // a flag group
        {L"\\bif\\\\b", std::nullopt},     // ends in an escaped backslash
        {L"if\\b", std::nullopt},          // no leading boundary
        {L"\\b(?:if\\b", std::nullopt},    // unbalanced
        {L"\\b\\b", std::nullopt},
        {L"\\bcomp-[1-3x_]\\b", std::nullopt},  // a joiner without the joined form
        {L"\\bint[1-3xA-B]\\b", Words{L"int1", L"int2", L"int3", L"intA", L"intB", L"intx"}},
        {L"\\b[0-9]\\b", Words{L"0", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8", L"9"}},
        {L"\\bx[a-Z]\\b", std::nullopt},  // a range beyond word characters
        {L"\\bx[^a]\\b", std::nullopt},
        {L"\\bx[]\\b", std::nullopt},
        {L"\\bx[a\\b", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << std::string(c.pattern, c.pattern + std::wcslen(c.pattern)));
        EXPECT_EQ(WordsOf(c.pattern), c.words);
    }
}

TEST(WordSetPatternTest, RefusesHugeExpansions) {
    std::wstring pattern = L"\\b";
    for (int i = 0; i < 13; ++i)
        pattern += L"(?:a|b)";
    EXPECT_EQ(BoundedWordSetOfPattern(pattern + L"\\b"), std::nullopt);  // 8192 words
}

TEST(WordSetPatternTest, IgnoreCaseAroundTheWhole) {
    EXPECT_EQ(BoundedWordSetOfPattern(L"\\b(?i:Begin|end)\\b"),
              (WordSet{{L"Begin", L"end"}, true, {}, {}}));
    EXPECT_EQ(BoundedWordSetOfPattern(L"\\b(?i:a)|(b)\\b"), std::nullopt);  // not one group
    EXPECT_EQ(BoundedWordSetOfPattern(L"\\b(?i:a)b\\b"), std::nullopt);
}

// In \bif|else\b each \b belongs to one branch: "if" matches in "ifx" too.
TEST(WordSetPatternTest, BoundariesOfSeparateBranchesAreNoWordSet) {
    EXPECT_EQ(BoundedWordSetOfPattern(L"\\bif|else\\b"), std::nullopt);
    EXPECT_EQ(BoundedWordSetOfPattern(L"\\bif|else\\b(?![.])"), std::nullopt);
    EXPECT_EQ(BoundedWordSetOfPattern(L"\\ba:b|c(?![:\\w])"), std::nullopt);
}

TEST(WordSetPatternTest, AClosingLookAheadRefusesFollowers) {
    EXPECT_EQ(BoundedWordSetOfPattern(L"\\b(?:if|fi)\\b(?![.-])"),
              (WordSet{{L"fi", L"if"}, false, L".-", {}}));
    EXPECT_EQ(BoundedWordSetOfPattern(L"\\b(?i:do)\\b(?![-=])"),
              (WordSet{{L"do"}, true, L"-=", {}}));
    for (const wchar_t* pattern :
         {L"\\b(?:if)\\b(?![^.])", L"\\b(?:if)\\b(?![\\w])", L"\\b(?:if)\\b(?![a-z])",
          L"\\b(?:if)\\b(?!=)", L"\\b(?:if)\\b(?![])", L"\\b(?:if)(?![.])"}) {
        EXPECT_EQ(BoundedWordSetOfPattern(pattern), std::nullopt);
    }
}

TEST(WordSetPatternTest, JoinedWordsEndWhereNoWordCharacterOrJoinerFollows) {
    EXPECT_EQ(BoundedWordSetOfPattern(L"\\b(?i:i-o(?:-control)?|comp-[1-2])(?![\\w-])"),
              (WordSet{{L"comp-1", L"comp-2", L"i-o", L"i-o-control"}, true, {}, L"-"}));
    EXPECT_EQ(BoundedWordSetOfPattern(L"\\b(?:a:b|c)(?![:\\w])"),
              (WordSet{{L"a:b", L"c"}, false, {}, L":"}));
    for (const wchar_t* pattern : {
             L"\\b(?:a-)(?![\\w-])",             // ends with a joiner
             L"\\b(?:a|-b)(?![\\w-])",           // begins with one
             L"\\b(?:a-b)(?![-])",               // the closing lets word characters follow
             L"\\b(?:a-b)\\b(?![\\w-])",         // \b and \w both
             L"\\b(?:a.b)(?![\\w.])",            // a joiner that is an operator in the pattern
             L"\\b(?:a_b)(?![\\w_])",            // a joiner that is a word character
             L"\\b(?:a\u00b7b)(?![\\w\u00b7])",  // a joiner beyond ASCII
             L"\\b(?:a-b)(?![\\w-\\d])",
         }) {
        SCOPED_TRACE(::testing::Message() << std::string(pattern, pattern + std::wcslen(pattern)));
        EXPECT_EQ(BoundedWordSetOfPattern(pattern), std::nullopt);
    }
}

}  // namespace
}  // namespace tintora
