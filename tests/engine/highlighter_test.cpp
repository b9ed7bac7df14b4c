/*
 * Checks how a highlighter takes in a text and what it reports while working. SetSource decodes
 * the bytes, frames them and lays out one attribute record per unit; Analyze then runs the
 * compiled rules over that state, so the source has to be set first. The helper here builds a
 * highlighter from a words file and attaches a progress counter and a failure callback, whose
 * results the tests compare.
 */
#include "engine/highlighter.h"

#include <gtest/gtest.h>

#include "engine/compiled_language.h"
#include "platform/code_page.h"
#include "support/code_page_guard.h"
#include "support/temp_dir.h"

namespace tintora {
namespace {

using testing::TempDir;

TEST(HighlighterTest, SetSourceFramesTheText) {
    const testing::ScopedCodePage codePage("CP932");
    ASSERT_TRUE(codePage.ok());
    CHighlighter highlighter;
    highlighter.SetSource("");
    EXPECT_EQ(highlighter.source, L" \n");
    EXPECT_EQ(highlighter.attrs.size(), 2u);

    // Both characters have 0x5C, the backslash, as their second byte, so they must be decoded as
    // pairs: four bytes give two units, and the frame makes it four.
    highlighter.SetSource("\x83\x5C\x95\x5C");
    EXPECT_EQ(highlighter.source, L" \u30BD\u8868\n");
    EXPECT_EQ(highlighter.attrs.size(), 4u);
    for (size_t i = 0; i < highlighter.attrs.size(); ++i)
        EXPECT_EQ(highlighter.attrs[i], CharAttr{});

    // The explicit length keeps the NUL inside the string; the text ends there, and cd is dropped.
    highlighter.SetSource(std::string("ab\0cd", 5));
    EXPECT_EQ(highlighter.source, L" ab\n");
}

// Analyzes source with the rules of words, counting into progress; returns the failures.
std::vector<std::pair<RuleCategory, bool>> Analyze(
    const std::string& words, const std::string& source, ConversionProgress& progress,
    std::vector<std::wstring>* failedRules = nullptr) {
    TempDir dir;
    CHighlighter highlighter(CompileWordsFile(dir.Write("w.txt", words), "UTF-8"));
    std::vector<std::pair<RuleCategory, bool>> failures;
    highlighter.progress = &progress;
    highlighter.failureCallback = [&](const RuleFailure& failure) {
        failures.emplace_back(failure.category, failure.whileSearching);
        if (failedRules)
            failedRules->push_back(failure.rule);
    };
    highlighter.SetSource(source);
    highlighter.Analyze();
    return failures;
}

// Each rule adds its category's units once it is done, and the #if step ten and one per
// rule; the writer's share is its caller's.
TEST(HighlighterTest, ProgressAdvancesByTheUnitsOfEachRule) {
    std::vector<int32_t> positions;
    ConversionProgress progress([&](int32_t position, int32_t total) {
        EXPECT_EQ(total, 7);
        positions.push_back(position);
    });
    progress.Announce(7);
    const auto failures =
        Analyze("<words>\nint\nfor\n<number>\n[0-9]+\n<regularexpression>\n//[^\\n]*\n\"[^\"]*\"\n",
                "int x = 1;\n", progress);
    EXPECT_TRUE(failures.empty());
    // Numbers run first although the file lists words first: 5 for the number rule, 1 for each
    // word (6, 7), 3 for each expression (10, 13), then ten single steps, as there are no #if
    // rules. The announced total does not cap the position.
    const std::vector<int32_t> expected{5, 6, 7, 10, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    EXPECT_EQ(positions, expected);
}

TEST(HighlighterTest, FailedRulesAreReportedOnceAndStillAdvance) {
    ConversionProgress progress;
    std::vector<std::wstring> rules;
    const auto failures =
        Analyze("<number>\n(\n<words>\n+\n<regularexpression>\n[\nb\n", "a b\n", progress, &rules);
    using Failure = std::pair<RuleCategory, bool>;
    EXPECT_EQ(failures, (std::vector<Failure>{{RuleCategory::Number, false},
                                              {RuleCategory::Words, false},
                                              {RuleCategory::RegularExpression, false}}));
    EXPECT_EQ(rules, (std::vector<std::wstring>{L"(", L"+", L"["}));
    // The valid b adds 3 just as the broken [ does.
    EXPECT_EQ(progress.position(), 5 + 1 + 3 + 3 + 10);
}

}  // namespace
}  // namespace tintora
