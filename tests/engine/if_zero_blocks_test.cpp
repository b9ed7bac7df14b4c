// Blocks switched off by #if 0, shown as paint dumps.
#include "engine/if_zero_blocks.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"
#include "support/code_page_guard.h"
#include "support/paint_dump.h"

namespace tintora {
namespace {

using testing::PaintWith;

// The int rule gives the grey something to paint over, and the comment rule lets the cases put
// directives inside comments. The condition 0 is compared as a beginning, so 0x10 is switched off
// too.
constexpr char kWords[] =
    "<words color=\"#0000ff\">\nint\n"
    "<regularexpression color=\"#008000\" iscomment=\"true\">\n//[^\\n]*\n"
    "<#if_0 color=\"#808080\" iscomment=\"true\">\n0\n";

// Expected dump of one unbroken grey run, where k marks comment paint. Text wrapped whole, such as
// a block holding int, must therefore have lost its blue.
std::string Grey(const std::string& text) {
    return "<c=808080 k>" + text + "</>";
}

TEST(IfZeroBlocksTest, BlocksAndTheirBranches) {
    const testing::ScopedCodePage codePage("UTF-8");
    ASSERT_TRUE(codePage.ok());
    // An inner #if 1 adds a level and keeps its #else and #endif to itself; an #ifdef adds none,
    // so its #endif closes the #if 0 around it. Painting stops right before the first #el at the
    // block's own level, even in the middle of a line, and without an #endif nothing turns grey.
    const struct {
        const char* name;
        std::string source;
        std::string expected;
    } cases[] = {
        {"a whole block", "#if 0\nint a;\n#endif\n", Grey("#if 0\nint a;\n#endif") + "\n"},
        {"else ends the painted part", "#if 0\na\n#else\nb\n#endif\n",
         Grey("#if 0\na\n") + "#else\nb\n#endif\n"},
        {"an inner else does not", "#if 0\n#if 1\nx\n#else\ny\n#endif\n#endif\n",
         Grey("#if 0\n#if 1\nx\n#else\ny\n#endif\n#endif") + "\n"},
        {"only the matching block", "#if 1\na\n#endif\n#if 0\nb\n#endif\n",
         "#if 1\na\n#endif\n" + Grey("#if 0\nb\n#endif") + "\n"},
        {"no endif", "#if 0\nint a;\n", "#if 0\n<c=0000ff>int</> a;\n"},
        {"the condition only has to begin", "#if 0x10\na\n#endif\n",
         Grey("#if 0x10\na\n#endif") + "\n"},
        {"two blanks", "#if  0\na\n#endif\n", "#if  0\na\n#endif\n"},
        {"a parenthesis", "#if(0)\na\n#endif\n", "#if(0)\na\n#endif\n"},
        {"ifdef's endif closes the block", "#if 0\n#ifdef A\nx\n#endif\ny\n#endif\n",
         Grey("#if 0\n#ifdef A\nx\n#endif") + "\ny\n#endif\n"},
        {"an else of a later block does not count",
         "#if 0\na\n#endif\n#if A\nb\n#else\nc\n#endif\n",
         Grey("#if 0\na\n#endif") + "\n#if A\nb\n#else\nc\n#endif\n"},
        {"directives in comments", "// #if 0\nx\n// #endif\n",
         "<c=008000 k>// #if 0</>\nx\n<c=008000 k>// #endif</>\n"},
        {"an #else in a comment does not count", "#if 0\n// #else\nx\n#endif\n",
         Grey("#if 0\n// #else\nx\n#endif") + "\n"},
        {"#el at the block's level ends it", "#if 0\na #elephant\n#endif\n",
         Grey("#if 0\na ") + "#elephant\n#endif\n"},
        {"a nested block opens in the live branch", "#if 0\na\n#else\n#if 0\nb\n#endif\n#endif\n",
         Grey("#if 0\na\n") + "#else\n" + Grey("#if 0\nb\n#endif") + "\n#endif\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PaintWith(kWords, c.source), c.expected);
    }
}

TEST(IfZeroBlocksTest, StepsAreRulesPlusTenEvenWhenNothingIsPainted) {
    // Three equal rules still count as three, so each text must give 3 + 10 = 13 steps, whether it
    // is empty, holds an unclosed #if or has no directive at all.
    const std::vector<HighlightRule> rules(3, {L"never", TextStyle{}});
    for (const std::wstring& text :
         {std::wstring(), std::wstring(L"#if 0\n"), std::wstring(5000, L'x')}) {
        // The same frame that SetSource puts around a text, built by hand because the painter is
        // called directly; attrs needs one record for each unit of it.
        const std::wstring source = L" " + text + L"\n";
        PaintRecords attrs;
        attrs.Reset(source.size(), TextStyle{});
        int32_t steps = 0;
        PaintIfZeroBlocks(source, rules, attrs, [&] { ++steps; });
        EXPECT_EQ(steps, 13);
    }
}

// Deep nesting, many blocks and many #else candidates are painted right; how the work grows
// with them is measured in bench/stages_bench.cpp.
TEST(IfZeroBlocksTest, DeepNesting) {
    // Opens n levels and closes them all, then adds n short blocks with two branch candidates
    // each. The last block stands at the outermost level again.
    const auto nested = [](int n) {
        std::string source;
        for (int i = 0; i < n; ++i)
            source += "#if 1\n";
        for (int i = 0; i < n; ++i)
            source += "#endif\n";
        for (int i = 0; i < n; ++i)
            source += "#if 0\n#elif A\n#else\n#endif\n";
        return source + "#if 0\nx\n#endif\n";
    };
    const std::string dump = PaintWith(kWords, nested(20000));
    // Only the end is compared: the last block comes out grey as a whole only if the levels before
    // it were matched up correctly.
    const std::string tail = Grey("#if 0\nx\n#endif") + "\n";
    EXPECT_EQ(dump.substr(dump.size() - tail.size()), tail);
}

}  // namespace
}  // namespace tintora
