/*
 * Compares what SplitCommandLine makes of one string and a working directory, and what
 * ParseOptions makes of arguments already split, with literal results.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include "app/options.h"

namespace tintora {
namespace {

using Args = std::vector<std::string>;

// Only the first two results are completed, and only if they hold no slash: a.c becomes /work/a.c,
// while sub/o.htm stays. Empty quotes do not count as an argument, so CPP moves up to second place
// and is completed too. A backslash stays in the text and makes the next quote literal, even where
// it is the second byte of a double-byte character.
TEST(SplitCommandLineTest, SplitsQuotesAndCompletesTheFirstTwo) {
    const struct {
        const char* name;
        std::string line;
        Args expected;
    } cases[] = {
        {"three plain arguments", "a.c out.htm cpp", {"/work/a.c", "/work/out.htm", "cpp"}},
        {"quotes and a relative path",
         "\"my src.c\" \"sub/o.htm\" C",
         {"/work/my src.c", "sub/o.htm", "C"}},
        {"quotes inside an argument", "ab\"c d\"e", {"/work/abc de"}},
        {"a backslash keeps the quote", "x\\\"y", {"/work/x\\\"y"}},
        {"empty quotes vanish", "a.c \"\" CPP", {"/work/a.c", "/work/CPP"}},
        {"runs of blanks", " \t a  b \t", {"/work/a", "/work/b"}},
        {"later arguments stay", "a b c d", {"/work/a", "/work/b", "c", "d"}},
        {"unterminated quote runs to the end", "\"a b", {"/work/a b"}},
        {"a double-byte 0x5C before a quote", "\"\x83\\\" x\"", {"/work/\x83\\\" x"}},
        {"an absolute path stays", "/tmp/a.c", {"/tmp/a.c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SplitCommandLine(c.line, "/work"), c.expected);
    }
    // The joining slash is added even after a directory that ends in one.
    EXPECT_EQ(SplitCommandLine("a.c", "/"), Args{"//a.c"});
}

TEST(OptionsTest, ParsesOptionsAndPositionals) {
    // Covers both ways to give a value, after a blank and after "=". A lone "-" is positional, and
    // "--" makes the --help after it positional as well.
    const ParsedOptions parsed = ParseOptions(
        {"--page", "--encoding", "UTF-8", "--words-dir=/w", "-", "out", "--", "--help"});
    ASSERT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.options.page);
    EXPECT_FALSE(parsed.options.help);
    EXPECT_EQ(parsed.options.encoding, "UTF-8");
    EXPECT_EQ(parsed.options.wordsDir, "/w");
    EXPECT_EQ(parsed.options.positional, (Args{"-", "out", "--help"}));

    EXPECT_TRUE(ParseOptions({"-h"}).options.help);
    EXPECT_EQ(ParseOptions({"--frobnicate"}).error, "unknown option '--frobnicate'");
    EXPECT_EQ(ParseOptions({"-x"}).error, "unknown option '-x'");
    EXPECT_EQ(ParseOptions({"--encoding"}).error, "option '--encoding' needs a value");
}

}  // namespace
}  // namespace tintora
