#include "engine/paint_records.h"

#include <gtest/gtest.h>

namespace tintora {
namespace {

TextStyle Colour(uint32_t colour) {
    return {.colour = colour};
}

// The records widen from one byte per unit to two and then four as the palette grows past 256
// and 65536 styles; what was painted before each widening keeps its style.
TEST(PaintRecordsTest, StylesSurviveThePaletteOutgrowingOneAndTwoBytes) {
    constexpr size_t kUnits = 70'000;
    PaintRecords records;
    records.Reset(kUnits, Colour(0));
    for (size_t i = 1; i < kUnits; ++i)
        records.Set(i, Colour(static_cast<uint32_t>(i)));
    for (size_t i : {size_t{0}, size_t{1}, size_t{255}, size_t{256}, size_t{257}, size_t{65535},
                     size_t{65536}, size_t{65537}, kUnits - 1}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i], Colour(static_cast<uint32_t>(i)));
        EXPECT_EQ(records.RunEnd(i, kUnits), i + 1);
    }
    // A style painted again reuses its palette index, so a run spans it.
    records.Fill(10, 20, Colour(300));
    EXPECT_EQ(records.IndexAt(10), records.IndexAt(300));
    EXPECT_EQ(records.RunEnd(10, kUnits), 20u);
    EXPECT_EQ(records[19], Colour(300));
    EXPECT_EQ(records[20], Colour(20));
}

TEST(PaintRecordsTest, CommentMarksAreFoundInARange) {
    PaintRecords records;
    records.Reset(10, {});
    records.Fill(4, 6, {.isComment = 1});
    EXPECT_FALSE(records.AnyComment(0, 4));
    EXPECT_TRUE(records.AnyComment(3, 5));
    EXPECT_FALSE(records.AnyComment(6, 100));
}

}  // namespace
}  // namespace tintora
