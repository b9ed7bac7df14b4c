#include "html/fragment_writer.h"

#include <gtest/gtest.h>

#include "platform/code_page.h"

namespace tintora {
namespace {

constexpr char kFooter[] = "<a href=\"https://tintora.example/\"><Powerd by Orin Vask></a></pre>";
constexpr TextStyle kRed{.colour = 0x0000FF};
constexpr TextStyle kBoldRed{.bold = 1, .colour = 0x0000FF};
constexpr TextStyle kBoldBlack{.bold = 1};

// Writes text (UTF-8) with the given styles for its characters, in order.
std::string Write(const std::string& text, const std::vector<TextStyle>& styles = {},
                  const TagPairs& pairs = {}, const FragmentOptions& options = {}) {
    const std::string codePage = "UTF-8";
    const std::wstring source = L" " + Decode(text, codePage) + L"\n";
    PaintRecords attrs;
    attrs.Reset(source.size(), TextStyle{});
    for (size_t i = 0; i < styles.size(); ++i)
        attrs.Set(i + 1, styles[i]);
    std::string html;
    WriteFragment({source, attrs, pairs, codePage}, options, html);
    return html;
}

TEST(FragmentWriterTest, EscapingAndFraming) {
    const struct {
        const char* name;
        std::string text;
        std::string body;
    } cases[] = {
        {"escapes", "a<b", "a&lt;b"},
        {"all escaped characters", " \"&<>'\t", "&nbsp;&quot;&amp;&lt;&gt;'\t"},
        {"two spaces", "  ", "&nbsp;&nbsp;"},
        {"one character", "x", "x"},
        {"a final line end puts the footer on a new line", "a\n", "a\n"},
        {"CR LF is copied", "a\r\nb", "a\r\nb"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Write(c.text), "<pre><font color=\"#000000\">" + c.body + "</font>" + kFooter);
    }
    // An empty text writes the line feed that frames it.
    EXPECT_EQ(Write(""), std::string("<pre><font color=\"#000000\">\n</font>") + kFooter);
}

TEST(FragmentWriterTest, ChangesAreWrittenInTheirFixedOrder) {
    EXPECT_EQ(Write("ab", {kBoldRed, {}}),
              std::string(
                  "<pre><font color=\"#ff0000\"><b>a</b></font><font color=\"#000000\">b</font>") +
                  kFooter);
    EXPECT_EQ(Write("ab", {kRed, kBoldBlack}),
              std::string(
                  "<pre><font color=\"#ff0000\">a<b></font><font color=\"#000000\">b</b></font>") +
                  kFooter);
    EXPECT_EQ(Write("ab", {kBoldRed, kBoldRed}),
              std::string("<pre><font color=\"#ff0000\"><b>ab</b></font>") + kFooter);
    EXPECT_EQ(Write("ab", {{.italic = 1}, {}}),
              std::string("<pre><font color=\"#000000\"><i>a</i>b</font>") + kFooter);
}

TEST(FragmentWriterTest, TagPairsWrapTheirRuns) {
    const TagPairs pairs{{1, {L"<span>", L"</span>"}}, {2, {L"<em>", L"</em>"}}};
    const TextStyle one{.colour = 0x0000FF, .tagPairId = 1};
    const TextStyle two{.tagPairId = 2};
    EXPECT_EQ(
        Write("abcd", {{}, one, one, {}}, pairs),
        std::string(
            "<pre><font color=\"#000000\">a<span></font><font color=\"#ff0000\">bc</span></font>"
            "<font color=\"#000000\">d</font>") +
            kFooter);
    // A pair at the very start comes before the first font tag; a pair open at the end is closed
    // after the font element.
    EXPECT_EQ(
        Write("ab", {two, one}, pairs),
        std::string("<pre><em><font color=\"#000000\">a</em><span></font><font color=\"#ff0000\">b"
                    "</font></span>") +
            kFooter);
    // An unknown pair number opens nothing.
    EXPECT_EQ(Write("ab", {{}, {.tagPairId = 9}}),
              std::string("<pre><font color=\"#000000\">ab</font>") + kFooter);
}

TEST(FragmentWriterTest, WhatIsOpenAtTheEndIsClosedBeforeTheFooter) {
    const TagPairs pairs{{1, {L"<span>", L"</span>"}}};
    const TextStyle boldItalicComment{.bold = 1, .italic = 1, .colour = 0x008000};
    EXPECT_EQ(Write("a/", {{}, boldItalicComment}),
              std::string("<pre><font color=\"#000000\">a<b><i></font><font color=\"#008000\">/"
                          "</i></b></font>") +
                  kFooter);
    EXPECT_EQ(Write("ab", {{}, {.italic = 1, .tagPairId = 1}}, pairs),
              std::string("<pre><font color=\"#000000\">a<span><i>b</i></font></span>") + kFooter);
}

// Numbers and expanded tabs, each line's number outside the painted runs.
TEST(FragmentWriterTest, LineLayout) {
    constexpr char kPlain[] = "<font color=\"#000000\">";
    const auto number = [](const std::string& padded) {
        return "<font color=\"#909090\">" + padded + "&nbsp;</font>";
    };
    const FragmentOptions numbered{.lineNumbers = true};
    const struct {
        const char* name;
        std::string text;
        FragmentOptions options;
        std::string body;
    } cases[] = {
        {"an empty text has one line", "", numbered, number("1") + kPlain + "\n</font>"},
        {"the widest number sets the width", "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n", numbered,
         number("&nbsp;1") + kPlain + "a\n</font>" + number("&nbsp;2") + kPlain + "b\n"},
        // A browser's tab stops count from the line's start, the number included.
        {"with tabs the number fills a tab stop", "\tx\n  y\n", numbered,
         number("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;1") + kPlain + "\tx\n</font>" +
             number("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;2") + kPlain + "&nbsp;&nbsp;y\n</font>"},
        {"expanded tabs need no tab stop",
         "\tx\n",
         {.lineNumbers = true, .tabWidth = 4},
         number("1") + kPlain + "&nbsp;&nbsp;&nbsp;&nbsp;x\n</font>"},
        {"a lone CR ends a line", "a\rb\n", numbered,
         number("1") + kPlain + "a\r</font>" + number("2") + kPlain + "b\n</font>"},
        {"and restarts the tab columns",
         "ab\r\tc",
         {.tabWidth = 4},
         std::string(kPlain) + "ab\r&nbsp;&nbsp;&nbsp;&nbsp;c</font>"},
        {"CR LF is one line end", "a\r\nb", numbered,
         number("1") + kPlain + "a\r\n</font>" + number("2") + kPlain + "b</font>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string html = Write(c.text, {}, {}, c.options);
        EXPECT_EQ(html.substr(0, 5 + c.body.size()), "<pre>" + c.body);
        EXPECT_TRUE(html.ends_with(kFooter));
    }
}

TEST(FragmentWriterTest, NoSourceWritesNothing) {
    const PaintRecords attrs;
    const std::string codePage = "UTF-8";
    std::string html;
    WriteFragment({L"", attrs, {}, codePage}, {}, html);
    EXPECT_TRUE(html.empty());
}

// A large text in a code page that keeps ASCII is written in parts, two at once, in one that
// does not (Shift_JIS turns the backslash into a yen sign) in one piece. Both give the same
// bytes for an ASCII text, and neither reads the text once it has said it is done with it.
// Streamed, the fragment arrives in pieces that join to the same bytes.
TEST(FragmentWriterTest, PartsMatchOnePieceAndReadNothingAfterTextWritten) {
    ASSERT_TRUE(CodePageKeepsAscii("UTF-8"));
    ASSERT_FALSE(CodePageKeepsAscii("SHIFT_JIS"));
    std::wstring source = L" ";
    for (int line = 0; line < 80'000; ++line)
        source += line % 7 ? L"int a = 1; // x\n" : L"for (;;) <b>&x;\n";
    source += L'\n';
    PaintRecords paint;
    paint.Reset(source.size(), {});
    for (size_t i = 1; i + 3 < source.size(); i += 16) {
        paint.Fill(i, i + 3, kBoldRed);
        paint.Fill(i + 11, i + 15, {.italic = 1, .colour = 0x008000});
    }
    std::string fragments[2];
    const char* codePages[2] = {"UTF-8", "SHIFT_JIS"};
    for (int k = 0; k < 2; ++k) {
        std::wstring text = source;
        PaintRecords attrs = paint;
        int calls = 0;
        WriteFragment({text, attrs, {}, codePages[k]}, {}, fragments[k], [&] {
            ++calls;
            text.assign(text.size(), L'?');
            attrs.Reset(attrs.size(), kRed);
        });
        EXPECT_EQ(calls, 1) << codePages[k];
    }
    EXPECT_EQ(fragments[0], fragments[1]);
    EXPECT_EQ(fragments[0].find('?'), std::string::npos);

    // Streamed, the same bytes arrive in pieces, none of them the whole fragment.
    std::string joined;
    size_t pieces = 0;
    StreamFragment({source, paint, {}, "UTF-8"}, {}, [&](std::string_view piece) {
        joined += piece;
        ++pieces;
    });
    EXPECT_EQ(joined, fragments[0]);
    EXPECT_GE(pieces, 3u);
    EXPECT_GT(
        fragments[0].rfind("\">for</b></font><font color=\"#000000\">&nbsp;(;;)&nbsp;&lt;b<i>"),
        fragments[0].size() / 2);
    EXPECT_TRUE(fragments[0].ends_with(kFooter));
}

TEST(FragmentWriterTest, ColourToHexIsRedGreenBlue) {
    EXPECT_EQ(ColourToHex(0x000080FF), "ff8000");
    EXPECT_EQ(ColourToHex(0x00ABCDEF), "efcdab");
}

}  // namespace
}  // namespace tintora
