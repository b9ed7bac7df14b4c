/*
 * Feeds small words files to the parser and checks the rule set that results: which list a content
 * line lands in, what style it carries and what text is kept. Most tests go through Parse, which
 * writes the text to a temporary file and loads it from there. A tag line governs the content
 * lines below it, so the order of lines within a test's text decides the outcome. The last tests
 * call the attribute, colour and lower-case helpers directly, where the position passed to
 * GetAttributeValue carries over from one call to the next.
 */
#include "lang/words_file_parser.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace tintora {
namespace {

// A failed load is recorded as a test failure but does not stop the caller, which then gets
// whatever rules were filled in. Callers therefore assert the sizes before they index.
RuleSet Parse(std::string_view words) {
    testing::TempDir dir;
    RuleSet rules;
    EXPECT_TRUE(LoadWordsFile(dir.Write("w.txt", words), rules));
    return rules;
}

// A reserved word keeps its plain text when its quoted pattern matches exactly that text; the
// operators the quoting leaves standing make it an expression.
TEST(WordsFileParserTest, ReservedWordsKeepTheirPlainText) {
    // Parentheses, brackets, braces, the star and the backslash are quoted, so those words stay
    // plain. The dot, bar, plus, question mark, caret and dollar keep their meaning as operators
    // and leave plainWord empty.
    const struct {
        const char* line;
        std::optional<std::wstring> plainWord;
    } cases[] = {
        {"int", L"int"},        {"f()", L"f()"},       {"a[1]{2}*", L"a[1]{2}*"},
        {"a\\b", L"a\\b"},      {"a.b", std::nullopt}, {"x|y", std::nullopt},
        {"a+b?", std::nullopt}, {"^a$", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const RuleSet rules = Parse(std::string("<words>\n") + c.line + "\n");
        ASSERT_EQ(rules.wordRules.size(), 1u);
        EXPECT_EQ(rules.wordRules[0].plainWord, c.plainWord);
    }
    // Number rules are expressions even when, like "1", they hold no operator.
    EXPECT_EQ(Parse("<number>\n1\n").numberRules[0].plainWord, std::nullopt);
}

// Attributes are looked for in a fixed order, each from where the last value ended. With bold
// written before color, the search has already moved past bold by the time it is wanted. Expected
// colours are 0x00BBGGRR: "#12345g" reads as 12, 34, 50 and gives 0x00503412.
TEST(WordsFileParserTest, TagLineAttributes) {
    const struct {
        const char* name;
        const char* tagLine;
        TextStyle expected;
    } cases[] = {
        {"capitals", "<WORDS COLOR=\"#FF8000\" BOLD=\"TRUE\">", {.bold = 1, .colour = 0x000080FF}},
        {"bold before color is passed over",
         "<words bold=\"true\" color=\"#0000ff\">",
         {.colour = 0x00FF0000}},
        {"three digits", "<words color=\"#fff\">", {}},
        {"non-digit counts 0", "<words color=\"#12345g\">", {.colour = 0x00503412}},
        {"colour without #", "<words color=\"ff0000\">", {}},
        {"italic yes", "<words italic=\"yes\">", {}},
        {"italic True",
         "<words italic=\"True\" iscomment=\"true\">",
         {.italic = 1, .isComment = 1}},
        {"a value runs to the next quote", "<words color=\"#ff0000 bold=\"true\">", {}},
        {"later colour wins",
         "<words color=\"#000001\" color=\"#000002\">",
         {.colour = 0x00020000}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const RuleSet rules = Parse(std::string(c.tagLine) + "\nkw\n");
        ASSERT_EQ(rules.wordRules.size(), 1u);
        EXPECT_EQ(rules.wordRules[0].style, c.expected);
    }
}

// A content line belongs to the element opened above it. Lines under the header, before the first
// element, count as words with the default style, and a closing tag leaves the lines after it
// without an element.
TEST(WordsFileParserTest, ContentLinesByCategory) {
    const RuleSet rules = Parse(
        "<WORDSFILE NAME=\"X\" COMMAND=\"X\">\n"
        "header word\n"
        "<words color=\"#0000ff\">\n"
        "operator()\n"
        " <number>\n"
        "\n"
        "</words>\n"
        "dropped\n"
        "<number>\n"
        "[0-9]+\n"
        "<regularexpression>\n"
        "a\n"
        "<regularexpression>\n"
        "b\n"
        "c\n"
        "<#if_0 color=\"#808080\">\n"
        "0\n");
    // The three are "header word", "operator()" and the indented " <number>". The blank line makes
    // no rule, and "dropped" follows </words>.
    ASSERT_EQ(rules.wordRules.size(), 3u);
    EXPECT_EQ(rules.wordRules[0].text, L"header word");
    EXPECT_EQ(rules.wordRules[0].style, TextStyle{});
    // Words are stored as patterns, so the parentheses come out quoted.
    EXPECT_EQ(rules.wordRules[1].text, L"operator\\(\\)");
    EXPECT_EQ(rules.wordRules[2].text, L" <number>");  // indented: a content line
    ASSERT_EQ(rules.numberRules.size(), 1u);
    EXPECT_EQ(rules.numberRules[0].text, L"[0-9]+");
    // Every <regularexpression> line opens a new group, even directly after another: the first
    // holds a, the second b and c.
    ASSERT_EQ(rules.regexGroups.size(), 2u);
    EXPECT_EQ(rules.regexGroups[0].size(), 1u);
    EXPECT_EQ(rules.regexGroups[1].size(), 2u);
    ASSERT_EQ(rules.ifZeroRules.size(), 1u);
    EXPECT_EQ(rules.ifZeroRules[0].style.colour, 0x00808080u);
}

// The limit is 100 bytes, not characters, and a longer line is dropped whole rather than cut. Of
// the four lines, those of 101 and 102 bytes go.
TEST(WordsFileParserTest, ContentLineLengthLimit) {
    const std::string hundred(100, 'a');
    // The bytes 82 A0 are one character in CP932, so 50 of them fill the 100 bytes exactly and
    // widen to 50 units.
    const std::string fiftyDoubleByte = [] {
        std::string s;
        for (int i = 0; i < 50; ++i)
            s += "\x82\xA0";
        return s;
    }();
    const RuleSet rules = Parse("<words>\n" + hundred + "\n" + hundred + "b\n" + fiftyDoubleByte +
                                "\n" + fiftyDoubleByte + "\x82\xA0\n");
    ASSERT_EQ(rules.wordRules.size(), 2u);
    EXPECT_EQ(rules.wordRules[1].text.size(), 50u);
}

TEST(WordsFileParserTest, AnElementOptsIntoLongContentLines) {
    const std::string longLine(4000, 'a');
    const RuleSet rules =
        Parse("<regularexpression role=\"string\" longlines=\"true\">\n" + longLine +
              "\n"
              // out of order: read as the other attributes are, so not at all
              "<regularexpression longlines=\"true\" color=\"#00FF00\">\n" +
              longLine +
              "\n"
              "<regularexpression LONGLINES=\"TRUE\">\n" +
              longLine +
              "\n"
              // the next element has the limit again
              "<regularexpression>\n" +
              longLine + "\n");
    // A tag line opens its group even if its content is then dropped, so there are four groups,
    // and the second and fourth are empty.
    ASSERT_EQ(rules.regexGroups.size(), 4u);
    ASSERT_EQ(rules.regexGroups[0].size(), 1u);
    EXPECT_EQ(rules.regexGroups[0][0].text.size(), 4000u);
    EXPECT_EQ(rules.regexGroups[0][0].style.role, Role::String);
    EXPECT_TRUE(rules.regexGroups[1].empty());
    EXPECT_EQ(rules.regexGroups[2].size(), 1u);
    EXPECT_TRUE(rules.regexGroups[3].empty());
}

// The <x> line names no known element, so b is still a word, but its style starts afresh: bold and
// iscomment from the first tag line do not carry over. The closing </number> ends the words
// element although the names differ, so c adds no word rule.
TEST(WordsFileParserTest, ATagLineWithoutTagWordRestylesTheElement) {
    const RuleSet rules = Parse(
        "<words bold=\"true\" iscomment=\"true\">\na\n<x color=\"#00ff00\">\nb\n</number>\nc\n");
    ASSERT_EQ(rules.wordRules.size(), 2u);
    EXPECT_EQ(rules.wordRules[1].style, (TextStyle{.colour = 0x0000FF00}));
}

// A pair needs both tags. The second element has no endtag, so it gets id 0, which means no pair,
// and uses up no number: the third element gets id 2. A quote escaped with a backslash is part of
// the value and loses its backslash.
TEST(WordsFileParserTest, TagPairs) {
    const RuleSet rules = Parse(
        "<words starttag=\"<span class=\\\"k\\\">\" endtag=\"</span>\">\na\n"
        "<words starttag=\"<em>\">\nb\n"
        "<words STARTTAG=\"<U>\" ENDTAG=\"</U>\">\nc\n");
    ASSERT_EQ(rules.tagPairs.size(), 2u);
    EXPECT_EQ(rules.tagPairs.at(1).first, L"<span class=\"k\">");
    EXPECT_EQ(rules.tagPairs.at(1).second, L"</span>");
    EXPECT_EQ(rules.tagPairs.at(2).first, L"<U>");  // values keep their case
    EXPECT_EQ(rules.wordRules[0].style.tagPairId, 1);
    EXPECT_EQ(rules.wordRules[1].style.tagPairId, 0);
    EXPECT_EQ(rules.wordRules[2].style.tagPairId, 2);
}

// An empty file loads successfully and yields no rules; a missing one returns false and leaves the
// rule set empty.
TEST(WordsFileParserTest, EmptyAndMissingFiles) {
    EXPECT_TRUE(Parse("").regexGroups.empty());
    RuleSet rules;
    EXPECT_FALSE(LoadWordsFile("/nonexistent/words.txt", rules));
    EXPECT_TRUE(rules.tagPairs.empty() && rules.wordRules.empty());
}

// The raw value is returned, with the backslash of an escaped quote still in it. Position ends
// just past the closing quote, at 10 here since that quote is at 9, so the next call finds the
// second a.
TEST(WordsFileParserTest, GetAttributeValue) {
    size_t position = 0;
    EXPECT_EQ(GetAttributeValue("a=\"", "x a=\"v\\\"w\" a=\"z\"", position), "v\\\"w");
    EXPECT_EQ(position, 10u);
    EXPECT_EQ(GetAttributeValue("a=\"", "x a=\"v\\\"w\" a=\"z\"", position), "z");
    position = 0;
    EXPECT_EQ(GetAttributeValue("a=\"", "a=\"\"\"", position),
              "\"");  // a value has at least one byte
    position = 0;
    // Without a closing quote there is no value, and position stays put, so a search for another
    // attribute can start from the same place.
    EXPECT_EQ(GetAttributeValue("a=\"", "a=\"open", position), "");
    EXPECT_EQ(position, 0u);
    EXPECT_EQ(GetAttributeValue("a=\"", "a=\"", position), "");
}

// Six digits are needed; five give 0.
TEST(WordsFileParserTest, ParseColourAndLowerAscii) {
    EXPECT_EQ(ParseColour("FF8000"), 0x000080FFu);
    EXPECT_EQ(ParseColour("ff800"), 0u);
    // 0x41 after the lead byte 0x82 is the second half of a double-byte character and must not be
    // lowered, though alone it is "A". The literals are split because the hex escape would
    // otherwise take in the letter that follows.
    EXPECT_EQ(LowerAscii("TRUE\x82\x41"
                         "A"),
              "true\x82\x41"
              "a");
}

}  // namespace
}  // namespace tintora
