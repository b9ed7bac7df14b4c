// The pieces the output forms share: which units a line range covers, which lines are marked,
// and the terminal's nearest colour.
#include <gtest/gtest.h>

#include "html/ansi_writer.h"
#include "html/line_selection.h"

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
    const Case cases[] = {
        {0x000000, 16}, {0xFFFFFF, 231}, {0x0000FF, 196}, {0x00FF00, 46},
        {0xFF0000, 21}, {0x808080, 244}, {0x5F87AF, 137}, {0x121212, 233},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NearestXtermColour(c.colour), c.expected) << std::hex << c.colour;
}

}  // namespace
}  // namespace tintora
