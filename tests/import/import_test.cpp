// The importer on small definitions in both formats: what carries over, what is reported
// lost, and input that is refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>

#include "app/words_check.h"
#include "import/definition_file.h"
#include "import/words_composer.h"
#include "platform/code_page_detection.h"
#include "support/temp_dir.h"

namespace tintora::import {
namespace {

// The outcome of one import as plain text, so that a test can compare it with literals. When error
// is set, words and losses stay empty; losses alone don't mean refusal.
struct Imported {
    std::string words;
    std::vector<std::string> losses;  // "line: what"
    std::string error;                // "line: message" when refused
};

// Reads the text into a Definition, then composes the words file from it. Both steps can lose
// something, and their losses end up in one list.
Imported Import(const std::string& definition) {
    Imported imported;
    std::vector<Loss> losses;
    const ReadResult read = ReadDefinitionText(definition, losses);
    // A refusal ends here, before anything is composed, and losses noted so far are dropped with
    // the local list.
    if (const auto* error = std::get_if<ReadError>(&read)) {
        imported.error = std::to_string(error->line) + ": " + error->message;
        return imported;
    }
    // Both values come back in the expected text: PRIORITY="500" and the closing "Derived from
    // chroma (t.xml)".
    const ComposedWords composed = ComposeWordsFile(std::get<Definition>(read), {500, "t.xml"});
    losses.insert(losses.end(), composed.losses.begin(), composed.losses.end());
    // Up to here the reader's losses stand before the composer's, whatever their lines. Sorting by
    // line merges them, and a stable sort keeps the reader's first where both name the same line.
    std::stable_sort(losses.begin(), losses.end(),
                     [](const Loss& a, const Loss& b) { return a.line < b.line; });
    imported.words = composed.text;
    for (const Loss& loss : losses)
        imported.losses.push_back(std::to_string(loss.line) + ": " + loss.what);
    return imported;
}

// The words file as tintora --check sees it.
std::string Checked(const std::string& words) {
    const testing::TempDir dir;
    const std::string path = dir.Write("t.txt", words);
    return FormatFindings(CheckWordsFiles({path}, {}, tintora::kAutoCodePage), 1);
}

constexpr const char* kChroma = R"xml(<lexer>
  <config>
    <name>Tiny</name>
    <alias>tiny</alias>
    <filename>*.tiny</filename>
    <filename>Tinyfile</filename>
    <analyse><regex pattern="^#!.*/bin/(?:env |)(?:tiny|tinier)" score="1"/></analyse>
  </config>
  <rules>
    <state name="root">
      <rule pattern="--.*$"><token type="CommentSingle"/></rule>
      <rule pattern="&quot;"><token type="LiteralString"/><push state="string"/></rule>
      <rule pattern="(if|then|else)\b"><token type="Keyword"/></rule>
      <rule pattern="(def)(\s+)(\w+)">
        <bygroups><token type="KeywordDeclaration"/><token type="Text"/><token type="NameFunction"/></bygroups>
      </rule>
      <rule pattern="\d+"><token type="LiteralNumber"/></rule>
      <rule pattern="\{"><token type="Punctuation"/><push state="block"/></rule>
    </state>
    <state name="string">
      <rule pattern="\\."><token type="LiteralStringEscape"/></rule>
      <rule pattern="&quot;"><token type="LiteralString"/><pop depth="1"/></rule>
      <rule pattern="[^&quot;\\]+"><token type="LiteralString"/></rule>
    </state>
    <state name="block">
      <rule pattern="\}"><token type="Punctuation"/><pop depth="1"/></rule>
      <rule pattern="yield"><token type="Keyword"/></rule>
    </state>
  </rules>
</lexer>
)xml";

TEST(ImportTest, ChromaLexerBecomesAWordsFile) {
    const Imported imported = Import(kChroma);
    ASSERT_EQ(imported.error, "");
    // The elements don't follow the lexer's order: number and keyword come before comment and
    // string. Comment and string each carry the other as an alternative ending in (*SKIP)(*F),
    // which consumes it and then fails: in "a--b" the dashes start no comment, and a quote after
    // -- opens no string. The later groups of the def rule become a lookahead, so in def foo only
    // def is matched. The glob *.tiny is written as tiny, while Tinyfile stays a whole name.
    EXPECT_EQ(imported.words,
              "<WORDSFILE NAME=\"Tiny\" COMMAND=\"TINY\" PRIORITY=\"500\" EXTENSIONS=\"tiny "
              "Tinyfile\" INTERPRETERS=\"tiny tinier\">\n"
              "<regularexpression color=\"#C05000\" role=\"number\">\n"
              "\\d+\n"
              "</regularexpression>\n"
              "<regularexpression color=\"#0000C0\" bold=\"true\" role=\"keyword\">\n"
              "(?<!\\w)(def)(?=(\\s+)(\\w+))\n"
              "\\b(?:if|then|else)\\b\n"
              "</regularexpression>\n"
              "<regularexpression color=\"#008000\" italic=\"true\" iscomment=\"true\" "
              "role=\"comment\">\n"
              "--[^\\n]*$|(?>\"(?>\\\\[^\\n]|[^\"\\\\])*(?:\"|\\z))(*SKIP)(*F)\n"
              "</regularexpression>\n"
              "<regularexpression color=\"#A31515\" iscomment=\"true\" role=\"string\">\n"
              "(?>--[^\\n]*$)(*SKIP)(*F)|\"(?>\\\\[^\\n]|[^\"\\\\])*(?:\"|\\z)\n"
              "</regularexpression>\n"
              "# Derived from chroma (t.xml), MIT licence.\n");
    // Only "block" is reported. The state "string" is reached by a push too, but its rules live on
    // inside the string element, and the punctuation rules vanish without a loss.
    EXPECT_EQ(imported.losses,
              std::vector<std::string>{
                  "25: the rules of state \"block\" hold only inside it and are left out"});
    EXPECT_EQ(Checked(imported.words), "0 errors, 0 warnings in 1 file\n");
}

constexpr const char* kKate = R"xml(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE language>
<language name="Kite" version="1" kateversion="5.0" section="Sources" extensions="*.kite;Kitefile" license="MIT">
  <highlighting>
    <list name="keywords"><item>loop</item><item>stop</item></list>
    <contexts>
      <context name="Normal" attribute="Normal Text" lineEndContext="#stay">
        <keyword attribute="Keyword" context="#stay" String="keywords"/>
        <DetectChar attribute="String" context="String" char="'"/>
        <Detect2Chars attribute="Comment" context="Comment" char="/" char1="/"/>
        <RegExpr attribute="Normal Text" context="#stay" String="%1" dynamic="true"/>
        <IncludeRules context="##C++"/>
      </context>
      <context name="String" attribute="String" lineEndContext="#pop">
        <HlCStringChar attribute="Escape" context="#stay"/>
        <DetectChar attribute="String" context="#pop" char="'"/>
      </context>
      <context name="Comment" attribute="Comment" lineEndContext="#pop"/>
    </contexts>
    <itemDatas>
      <itemData name="Normal Text" defStyleNum="dsNormal"/>
      <itemData name="Keyword" defStyleNum="dsKeyword"/>
      <itemData name="String" defStyleNum="dsString"/>
      <itemData name="Escape" defStyleNum="dsSpecialChar"/>
      <itemData name="Comment" defStyleNum="dsComment"/>
    </itemDatas>
  </highlighting>
</language>
)xml";

TEST(ImportTest, KateSyntaxBecomesAWordsFile) {
    const Imported imported = Import(kKate);
    ASSERT_EQ(imported.error, "");
    // Only the parts of interest are searched for, not the whole text; the streamed words show
    // what was composed when a part is missing.
    EXPECT_NE(imported.words.find("\\b(?:loop|stop)\\b\n"), std::string::npos) << imported.words;
    // The string keeps its escapes and stops at its quote or the line end; the string and the
    // comment skip each other in lines too long for an ordinary element.
    EXPECT_NE(
        imported.words.find(
            "role=\"string\" longlines=\"true\">\n"
            "'(?>\\\\(?:[abefnrtv\"'?\\\\]|x[\\da-fA-F]+|[0-7]{1,3})|(?!'|$).)*(?:(?:'|$)|\\z)"
            "|(?>//(?>(?!$).)*(?:$|\\z))(*SKIP)(*F)\n"),
        std::string::npos)
        << imported.words;
    // The comment element begins with the string it skips, because the definition names the string
    // first. In the chroma sample the comment rule comes first, and there both elements begin with
    // the comment.
    EXPECT_NE(imported.words.find("role=\"comment\" longlines=\"true\">\n(?>'"), std::string::npos);
    // The extra parentheses keep the comma between the two strings from splitting the macro's
    // arguments.
    EXPECT_EQ(imported.losses, (std::vector<std::string>{
                                   "11: a dynamic delimiter (%N in a pattern) is taken literally",
                                   "12: rules of another definition (##C++) are not included"}));
    EXPECT_EQ(Checked(imported.words), "0 errors, 0 warnings in 1 file\n");
}

// The opening rule has two groups and pushes a state, and the result must still be one pattern:
// r"ab" matches from the r to the closing quote, and an unclosed string runs to the end of the
// text. No loss is expected, since all of the state "regex" is absorbed.
TEST(ImportTest, APrefixAndQuoteOpenOneString) {
    const Imported imported = Import(R"xml(<lexer>
  <config><name>P</name></config>
  <rules>
    <state name="root">
      <rule pattern="(r)(&quot;)">
        <bygroups><token type="LiteralStringAffix"/><token type="LiteralStringRegex"/></bygroups>
        <push state="regex"/>
      </rule>
    </state>
    <state name="regex">
      <rule pattern="&quot;"><token type="LiteralStringRegex"/><pop depth="1"/></rule>
      <rule pattern="[^&quot;]+"><token type="LiteralStringRegex"/></rule>
    </state>
  </rules>
</lexer>)xml");
    EXPECT_NE(imported.words.find("role=\"string\">\n(r)(\")[^\"]*(?:\"|\\z)\n"), std::string::npos)
        << imported.words;
    EXPECT_EQ(imported.losses, std::vector<std::string>{});
}

TEST(ImportTest, CharactersBeyondAsciiAreWrittenAsEscapes) {
    // Read in CP932 the UTF-8 bytes would be other characters; the escapes are the same in all.
    const Imported imported = Import(R"xml(<lexer>
  <config><name>G</name></config>
  <rules>
    <state name="root">
      <rule pattern="[α-ω]+|π"><token type="NameBuiltin"/></rule>
      <rule pattern="«[^»]*»"><token type="LiteralString"/></rule>
    </state>
  </rules>
</lexer>)xml");
    // The line breaks at both ends of the searched text pin the pattern to a whole line, so
    // nothing may stand before or after it. Inside the class the range survives, with each end
    // escaped separately.
    EXPECT_NE(imported.words.find("\n(?<!\\w)[\\x{3B1}-\\x{3C9}]+|\\x{3C0}\n"), std::string::npos)
        << imported.words;
    EXPECT_NE(imported.words.find("\n\\x{AB}[^\\x{BB}]*\\x{BB}\n"), std::string::npos)
        << imported.words;
    EXPECT_EQ(imported.losses, std::vector<std::string>{});
    EXPECT_EQ(Checked(imported.words), "0 errors, 0 warnings in 1 file\n");
}

TEST(ImportTest, RefusedInputNamesItsLine) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"not xml", "1: not well-formed XML: syntax error"},
        {"<style>\n</style>",
         "1: <style> is neither a chroma <lexer> nor a KSyntaxHighlighting "
         "<language>"},
        {"<lexer>\n<config><name>X</name></config>\n<rules>\n<state name=\"root\">\n"
         "<rule pattern=\"x\"><paint/></rule>\n</state></rules></lexer>",
         "5: unknown rule element <paint>"},
        {"<lexer>\n<config><name>X</name></config>\n<rules>\n<state name=\"main\"/>\n"
         "</rules></lexer>",
         "3: the lexer has no \"root\" state"},
        {"<language name=\"X\">\n<highlighting><contexts>\n<context name=\"a\">\n"
         "<Sparkle String=\"x\"/>\n</context></contexts></highlighting></language>",
         "4: unknown rule <Sparkle>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Import(c.text).error, c.error);
    }
}

}  // namespace
}  // namespace tintora::import
