// The pieces the output forms share: which units a line range covers, which lines are marked,
// and the terminal's nearest colour.
#include <gtest/gtest.h>

#include "html/ansi_writer.h"
#include "html/css_writer.h"
#include "html/line_selection.h"
#include "html/rtf_writer.h"

namespace tintora {
namespace {

TEST(LineSelectionTest, SelectsTheUnitsOfWholeLines) {
    struct Case {
        const char* name;
        std::wstring_view text;
        LineRange range;
        SelectedUnits expected;
    };
    const Case cases[] = {
        {"all", L"a\nbb\nc\n", {}, {0, 7, 1, 3}},
        {"middle", L"a\nbb\nc\n", {2, 2}, {2, 5, 2, 2}},
        {"to the end", L"a\nbb\nc\n", {2, 0}, {2, 7, 2, 3}},
        {"no final line feed", L"a\nbb\nc", {3, 3}, {5, 6, 3, 3}},
        {"lone CR ends a line", L"a\rbb\r\nc\n", {2, 2}, {2, 6, 2, 2}},
        {"empty", L"", {}, {0, 0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SelectedUnits units = SelectUnits(c.text, c.range);
        EXPECT_EQ(units.begin, c.expected.begin);
        EXPECT_EQ(units.end, c.expected.end);
        EXPECT_EQ(units.firstLine, c.expected.firstLine);
        EXPECT_EQ(units.lastLine, c.expected.lastLine);
    }
}

TEST(LineSelectionTest, MarksListedLinesOnly) {
    std::string error;
    LineSelection selection;
    selection.marked = ParseLineList("3,5-8,10", error);
    ASSERT_EQ(error, "");
    std::string marked;
    // Lines count from 1, so character n of the string stands for line n. Going on to 11 also
    // checks the line after the last one listed.
    for (size_t line = 1; line <= 11; ++line)
        marked += selection.IsMarked(line) ? 'x' : '.';
    EXPECT_EQ(marked, "..x.xxxx.x.");
    EXPECT_EQ(ParseLineRange("7", error), (LineRange{7, 7}));
    EXPECT_EQ(ParseLineRange(":4", error), (LineRange{1, 4}));
}

TEST(AnsiWriterTest, NearestXtermColour) {
    struct Case {
        uint32_t colour;  // 0x00BBGGRR
        int expected;
    };
    // Blue is the high byte: 0x5F87AF is red 175, green 135, blue 95, which are steps 3, 2 and 1
    // of the xterm colour cube, so 16 + 36*3 + 6*2 + 1 = 137. Greys may fall on the ramp from 232
    // instead: 0x808080 is level 128, so 232 + (128 - 8) / 10 = 244.
    const Case cases[] = {
        {0x000000, 16}, {0xFFFFFF, 231}, {0x0000FF, 196}, {0x00FF00, 46},
        {0xFF0000, 21}, {0x808080, 244}, {0x5F87AF, 137}, {0x121212, 233},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestXtermColour(c.colour), c.expected) << std::hex << c.colour;
}

// A text large enough to be written in parts, two at once, gives the bytes of writing it line by
// line: every line of the same source and paint comes out the same, in order.
TEST(LineFormatsTest, PartsMatchLineByLine) {
    const std::wstring line = L"int a = 1; // {x}\t\u00e9\n";
    constexpr size_t kLines = 100'000;  // 1.8 M units: several parts
    // Paints "int" and the comment from its slashes on, but not the line feed. Each line thus ends
    // in the default style, as the next begins, which lets one line's output stand for all of
    // them.
    const auto paintLine = [&](PaintRecords& paint, size_t start) {
        paint.Fill(start, start + 3, {.bold = 1, .colour = 0xFF0000, .role = Role::Keyword});
        paint.Fill(start + 11, start + line.size() - 1,
                   {.italic = 1, .colour = 0x008000, .role = Role::Comment});
    };
    std::wstring source = L" ";
    for (size_t i = 0; i < kLines; ++i)
        source += line;
    source += L'\n';
    PaintRecords paint;
    paint.Reset(source.size(), {});
    // The source has one framing character in front, so the first line starts at 1 and each later
    // one line.size() units further on.
    for (size_t i = 0; i < kLines; ++i)
        paintLine(paint, 1 + i * line.size());
    const std::wstring one = L" " + line + L"\n";
    PaintRecords onePaint;
    onePaint.Reset(one.size(), {});
    paintLine(onePaint, 1);
    // The same styles in the same order, so the RTF colour tables agree.
    for (size_t i = 0; i < paint.Styles().size(); ++i)
        ASSERT_EQ(paint.Styles()[i], onePaint.Styles()[i]);

    const TagPairs none;
    const std::string codePage = "UTF-8";
    using Writer = void (*)(const PaintedText&, const FragmentOptions&, const FragmentSink&);
    // headerEnd is the text that closes a format's header, empty when it has none; footer is what
    // follows the last line.
    for (const auto& [name, write, headerEnd, footer] :
         std::vector<std::tuple<std::string, Writer, std::string, std::string>>{
             {"rtf", &StreamRtf, "{\\*\\generator Tintora;}\n", "}\n"},
             {"ansi", &StreamAnsi, "", ""}}) {
        SCOPED_TRACE(name);
        std::string whole;
        size_t pieces = 0;
        write({source, paint, none, codePage}, {}, [&](std::string_view piece) {
            whole += piece;
            ++pieces;
        });
        std::string single;
        write({one, onePaint, none, codePage}, {},
              [&](std::string_view piece) { single += piece; });
        // Cuts the one-line output into header, body and footer. For RTF the header runs through
        // the generator line and the footer is the closing brace with its line feed; for ANSI the
        // whole output is body.
        const size_t bodyStart = headerEnd.empty() ? 0 : single.find(headerEnd) + headerEnd.size();
        const std::string header = single.substr(0, bodyStart);
        const std::string body =
            single.substr(bodyStart, single.size() - bodyStart - footer.size());
        std::string expected = header;
        for (size_t i = 0; i < kLines; ++i)
            expected += body;
        expected += footer;
        // Compares with == inside EXPECT_TRUE so that a failure prints two sizes instead of two
        // strings of 100,000 lines.
        EXPECT_TRUE(whole == expected) << "sizes " << whole.size() << " " << expected.size();
        // Equal bytes alone would also pass if everything came in one piece; this shows that the
        // output was really split.
        EXPECT_GE(pieces, 3u);
    }
}

}  // namespace
}  // namespace tintora
