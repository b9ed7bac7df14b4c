// Matching and painting of numbers, reserved words and regular expressions, shown as paint dumps.
#include <gtest/gtest.h>

#include "app/conversion.h"
#include "platform/code_page.h"
#include "support/code_page_guard.h"
#include "support/paint_dump.h"
#include "support/temp_dir.h"
#include "support/test_translations.h"

namespace tintora {
namespace {

using testing::PaintWith;
using namespace std::string_literals;

// A rule file's text: a tag line with the style, then one entry per line until the next tag.
constexpr char kWords[] = "<words color=\"#0000ff\">\nint\nf()\n";
constexpr char kNumbers[] = "<number color=\"#ff0000\">\n[0-9]+\n";

struct PaintCase {
    const char* name;
    std::string words;
    std::string source;
    // The dump wraps each painted run in <c=rrggbb> and </>; a k after the colour stands for the
    // comment mark and a b for bold.
    std::string expected;
};

// The ASSERT ends only this helper, not the test that calls it. The code page has to stay UTF-8
// for the whole loop, since the row with the ideographic space passes characters beyond ASCII as
// bytes.
void ExpectPaints(const std::vector<PaintCase>& cases) {
    const testing::ScopedCodePage codePage("UTF-8");
    ASSERT_TRUE(codePage.ok());
    for (const PaintCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PaintWith(c.words, c.source), c.expected);
    }
}

// A word is painted only with a delimiter or an end of the text on both sides. Entries are partly
// read as regular expressions: the dot in a.c matches any unit and so finds abc too, but the
// parentheses of f() stand for themselves.
TEST(RuleMatchingTest, ReservedWordsNeedDelimiters) {
    ExpectPaints({
        {"inside a word and before (", kWords, "print int(x)", "print <c=0000ff>int</>(x)"},
        {"at the start and end of the text", kWords, "int", "<c=0000ff>int</>"},
        {"next to quotes", kWords, "\"int'", "\"<c=0000ff>int</>'"},
        {"ideographic space", kWords, "\u3000int\u3000", "\u3000<c=0000ff>int</>\u3000"},
        {"= and _ are no delimiters", kWords, "x=int int_t", "x=int int_t"},
        {"escaped parentheses", kWords, "f() g", "<c=0000ff>f()</> g"},
        {"case-sensitive", kWords, "INT Int", "INT Int"},
        {"a word with a regex operator", "<words color=\"#0000ff\">\na.c\n", "abc a.c",
         "<c=0000ff>abc</> <c=0000ff>a.c</>"},
    });
}

// Quotes delimit a reserved word but not a number, so the delimiters of one kind cannot be reused
// for the other. In 1.5 the rule [0-9]+ could match 1 or 5, but each touches the full stop and is
// refused; a rule that covers the whole decimal borders only on the ends of the text.
TEST(RuleMatchingTest, NumbersUseTheirOwnDelimiters) {
    ExpectPaints({
        {"= is no number delimiter", kNumbers, "x=5 x = 5", "x=5 x = <c=ff0000>5</>"},
        {"a full stop splits nothing", kNumbers, "1.5", "1.5"},
        {"a whole decimal rule", "<number color=\"#ff0000\">\n[0-9]+\\.[0-9]+\n", "1.5",
         "<c=ff0000>1.5</>"},
        {"quotes refuse numbers", kNumbers, "\"5\"", "\"5\""},
        {"operators delimit", kNumbers, "(1+2)", "(<c=ff0000>1</>+<c=ff0000>2</>)"},
    });
}

// Rules paint in turn and a later one normally replaces the style below it: over abcd the first
// rule paints abc, the second bcd, and only a keeps the first colour. Words are the exception, as
// they are refused on units marked as a comment, so in "int x int" only the last int turns blue. A
// regular expression paints there regardless and removes the mark.
TEST(RuleMatchingTest, PrecedenceFollowsThePaintOrder) {
    ExpectPaints({
        {"a comment paints over a reserved word",
         std::string(kWords) + "<regularexpression color=\"#008000\">\n//[^\\n]*\n",
         "int a; // int\n", "<c=0000ff>int</> a; <c=008000>// int</>\n"},
        {"the later regular expression wins the overlap",
         "<regularexpression color=\"#008000\">\nabc\n<regularexpression color=\"#ff0000\">\nbcd\n",
         "abcd", "<c=008000>a</><c=ff0000>bcd</>"},
        {"a comment word refuses later words",
         "<words color=\"#00ff00\" iscomment=\"true\">\nint x\n<words color=\"#0000ff\">\nint\n",
         "int x int", "<c=00ff00 k>int x</> <c=0000ff>int</>"},
        {"regular expressions ignore the comment mark",
         "<words color=\"#00ff00\" iscomment=\"true\">\nab\n<regularexpression "
         "color=\"#ff0000\">\nb\n",
         "ab", "<c=00ff00 k>a</><c=ff0000>b</>"},
        {"a dot also matches a line end", "<regularexpression color=\"#008000\">\n//.*\n",
         "// a\nb\n", "<c=008000>// a\nb\n</>"},
        {"matches within one rule do not overlap",
         "<regularexpression color=\"#ff0000\" bold=\"true\">\naa\n", "aaa", "<c=ff0000 b>aa</>a"},
    });
}

// The s suffix matters in the first row: without it the string would end at the NUL and the x
// behind it would be lost. x* matches at places of abc with length zero, which leaves nothing to
// paint. The unclosed parenthesis spoils its own line alone, although b stands under the same tag.
TEST(RuleMatchingTest, RulesThatFailOrMatchNothingPaintNothing) {
    ExpectPaints({
        {"empty pattern after a NUL", "<regularexpression color=\"#ff0000\">\n\0x\n"s, "abc",
         "abc"},
        {"only the empty string", "<regularexpression color=\"#ff0000\">\nx*\n", "abc", "abc"},
        {"a rule after a broken one still paints", "<regularexpression color=\"#ff0000\">\n(\nb\n",
         "abc", "a<c=ff0000>b</>c"},
    });
}

TEST(RuleMatchingTest, ARuntimeErrorEndsOnlyThatRule) {
    // Boost gives up on this pattern over a long run of "a"; the next rule still paints.
    const std::string source = std::string(20000, 'a') + " x";
    // The source has no b, so the pattern can only fail, after trying ways to divide the run
    // between the two stars.
    const std::string dump = PaintWith(
        "<regularexpression color=\"#ff0000\">\n(a*)*b\n<regularexpression color=\"#0000ff\">\nx\n",
        source);
    EXPECT_EQ(dump, std::string(20000, 'a') + " <c=0000ff>x</>");
}

TEST(RuleMatchingTest, ARuleTheLibraryGivesUpOnEndsWithItsMessage) {
    const testing::ScopedCodePage codePage("UTF-8");
    ASSERT_TRUE(codePage.ok());
    // Backtracking that explodes within one match, and a look-ahead that scans the rest of the
    // text for each of many matches (minutes of work, even compiled, that no library gives up
    // on by itself).
    const std::pair<std::string, size_t> cases[] = {{"(a*)*b", 60'000}, {"a(?=[^z]*z)", 400'000}};
    const testing::JapaneseMessages japanese;
    for (const auto& [pattern, length] : cases) {
        SCOPED_TRACE(pattern);
        testing::TempDir dir;
        // The words rule comes after the failing one, so a painted z proves that the conversion
        // went on.
        const std::string words =
            dir.Write("w.txt", "<regularexpression color=\"#ff0000\">\n" + pattern +
                                   "\n<words color=\"#0000ff\">\nz\n");
        std::vector<std::string> messages;
        const std::string html = ConvertText(words, std::string(length, 'a') + " z", {},
                                             [&](const std::string& m) { messages.push_back(m); });
        // Comparing the whole list checks that the failure is reported exactly once. The text is
        // the Japanese one because of the guard above, and it names the pattern that failed.
        EXPECT_EQ(messages,
                  std::vector<std::string>{"正規表現解析中にエラー発生:" + pattern + "\n"});
        EXPECT_NE(html.find("<font color=\"#0000ff\">z"), std::string::npos);
    }
}

}  // namespace
}  // namespace tintora
