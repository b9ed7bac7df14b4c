// The choice of a rule's matcher: each case of its table, reached by the rule and the text it
// is made for.
#include "engine/matcher_choice.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/word_set_pattern.h"

namespace tintora {
namespace {

using enum MatcherChoice::Matcher;
using Places = JitRegex::Places;

// ChooseMatcher decides from the rule's facts, the text and the count of units already searched.
// The rows share these inputs on purpose, so that a change in one of them alone moves the choice
// from one matcher to another.
TEST(MatcherChoiceTest, TheFirstCaseThatHoldsChooses) {
    // This is the threshold itself, so the row that passes large - 1 is the highest count still
    // left to Boost.Regex, and the others sit exactly on the value from which compiling is
    // allowed.
    const size_t large = kDefaultTuning.unitsBeforeCompiling;
    const struct Case {
        const char* name;
        std::wstring pattern;
        // The text matters as much as the pattern: ^#\w+ is expected to go to Boost.Regex when the
        // text holds \r\n, to kLineStarts when it holds only \n, and to kLibrary when a form feed
        // stands in it.
        std::wstring text;
        size_t unitsSearched;
        // A row names only as many members as it needs. The form feed row is the one that sets the
        // third.
        MatcherChoice expected;
    } cases[] = {
        {"a keyword set shares a pass of plain words",
         LR"(\b(?:if|else)\b)",
         L"if x",
         large,
         {kWordSet}},
        {"texts too small to be worth compiling", LR"("[^"\n]*?")", L"\"a\"", large - 1, {kBoost}},
        {"a construct the libraries read differently", LR"(\<int)", L"int", large, {kBoost}},
        {"line ends that only Boost.Regex counts", LR"(^#\w+)", L"#a\r\n#b", large, {kBoost}},
        {"\\G holds wherever the search starts",
         LR"(\G"[^"\n]*?")",
         L"\"a\"",
         large,
         {kCompiled, Places::kLibrary}},
        {"an anchored pattern is tried once",
         LR"(\A \K"[^"\n]*?")",
         L" \"a\"",
         large,
         {kCompiled, Places::kLibrary}},
        {"every attempt begins at a line start",
         LR"(^#\w+)",
         L"#a\n#b",
         large,
         {kCompiled, Places::kLineStarts}},
        {"the rest of lines opening with a few units",
         LR"(^[+>][^\n]*)",
         L"+a\n-b",
         large,
         {kLineRest}},
        {"not where other line ends count too",
         LR"(^#\w+)",
         L"#a\f#b",
         large,
         {kCompiled, Places::kLibrary, true}},
        {"the library's own optimizations are sound",
         LR"("[^"\n]*")",
         L"\"a\"",
         large,
         {kCompiled, Places::kLibrary}},
        {"too many first units", LR"(\w[^"\n]*?")", L"a\"", large, {kCompiled, Places::kLibrary}},
        {"a few first units",
         LR"("[^"\n]*?"|'[^'\n]*?')",
         L"'a'",
         large,
         {kCompiled, Places::kFirstUnits}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The word set is worked out from the same pattern and is an empty optional for patterns
        // that are no bounded word set.
        const RuleFacts rule(c.pattern, BoundedWordSetOfPattern(c.pattern));
        const MatcherChoice chosen =
            ChooseMatcher(rule, SearchText(c.text), c.unitsSearched, kDefaultTuning);
        EXPECT_EQ(chosen, c.expected);
    }
}

}  // namespace
}  // namespace tintora
