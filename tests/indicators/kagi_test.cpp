/*
 * Checks the kagi line built from closes, its count of turns and the lookup of a turn's value. The
 * count call fills the caller's table with one cell per bar, and the tests compare those cells
 * with hand-worked lines.
 */
#include "indicators/kagi.h"

#include "support/indicator_series.h"

#include <gtest/gtest.h>

namespace qarn::indicators {
namespace {

using tests::closebars;
using tests::nodata;

std::vector<float> cells(const platform::Table<float>& line) { return line.rows(); }

TEST(Kagi, TurnsWhenTheCloseMovesRPercentAgainstTheLine)
{
    // The fall from 100 sets the first direction and is no turn. At 99 the line turns up, since
    // (90 / 99 - 1) * 100 = -9.1, and the low of 90 becomes the first turn.
    tests::loaddaily(closebars({100, 95, 90, 94, 99}));
    platform::Table<float> line(5);
    EXPECT_EQ(kagiturncountdaily(5, 5, 0, line, -999), 1);
    EXPECT_EQ(cells(line), (std::vector<float>{100, 100, 90, 90, 90}));
    EXPECT_EQ(kagivaluedaily(5, 5, 0, 0, line, -999), 90.0f);

    tests::loaddaily(closebars({100, 95, 90, 94, 99, 105, 110, 104}));
    platform::Table<float> longer(8);
    EXPECT_EQ(kagiturncountdaily(8, 5, 0, longer, -999), 2);
    // Cells 5 and 6 keep 90 although the rise has begun; the line shows 110 from the bar that sets
    // it. The close of 104 then makes 110 the second turn, as 110 / 104 is 5.8 percent up.
    EXPECT_EQ(cells(longer), (std::vector<float>{100, 100, 90, 90, 90, 90, 110, 110}));
    EXPECT_EQ(kagivaluedaily(8, 5, 0, 0, longer, -999), 110.0f);
    // Index 0 is the latest turn and -1 the one before it. There are two turns, so -2 and 1 have
    // no value.
    EXPECT_EQ(kagivaluedaily(8, 5, -1, 0, longer, -999), 90.0f);
    EXPECT_EQ(kagivaluedaily(8, 5, -2, 0, longer, -999), -999.0f);
    EXPECT_EQ(kagivaluedaily(8, 5, 1, 0, longer, -999), -999.0f);
}

TEST(Kagi, ThresholdsIncludeEqualityAndAreAsymmetric)
{
    platform::Table<float> line;
    tests::loaddaily(closebars({105, 100}));  // (105 / 100 - 1) * 100 = 5.0: a fall
    kagiturncountdaily(2, 5, 0, line, -999);
    EXPECT_EQ(cells(line), (std::vector<float>{105, 105}));
    tests::loaddaily(closebars({100, 105}));  // -4.76: no rise, the line holds
    kagiturncountdaily(2, 5, 0, line, -999);
    EXPECT_EQ(cells(line), (std::vector<float>{100, 100}));
    // (100 / 106 - 1) * 100 = -5.66 is enough for a rise, but the bar where a move starts keeps
    // the former value of the line.
    tests::loaddaily(closebars({100, 106}));
    kagiturncountdaily(2, 5, 0, line, -999);
    EXPECT_EQ(cells(line), (std::vector<float>{100, 100}));
}

TEST(Kagi, NoMoveAndTooFewBars)
{
    tests::loaddaily(closebars({100, 101, 99, 102}));
    platform::Table<float> line;
    EXPECT_EQ(kagiturncountdaily(4, 5, 0, line, -999), 0);
    EXPECT_EQ(cells(line), (std::vector<float>{100, 100, 100, 100}));
    EXPECT_EQ(kagivaluedaily(4, 5, 0, 0, line, -999), -999.0f);
    EXPECT_EQ(kagiturncountdaily(5, 5, 0, line, -999), 0);
    // Five bars are asked of four: the table, four cells long after the first call, now has five,
    // all holding the default.
    EXPECT_EQ(cells(line), (std::vector<float>(5, -999)));
    EXPECT_EQ(kagiturncountdaily(0, 5, 0, line, -999), 0);
}

TEST(Kagi, BarWithoutDataRestartsFromTheNextClose)
{
    // The empty bar gets the default and the line starts afresh at 90. The fall to 80 only sets a
    // first direction again, so no turn is counted.
    tests::loaddaily(closebars({100, nodata, 90, 80}));
    platform::Table<float> line(4);
    EXPECT_EQ(kagiturncountdaily(4, 5, 0, line, -999), 0);
    EXPECT_EQ(cells(line), (std::vector<float>{100, -999, 90, 90}));
}

TEST(Kagi, AnchoredAtTheDisplayEnd)
{
    tests::loaddaily(closebars({100, 95, 90, 94, 99, 50}));
    // This leaves out the close of 50, which would otherwise add a turn at 99.
    store::displayendindex = 5;
    platform::Table<float> line;
    EXPECT_EQ(kagiturncountdaily(5, 5, 0, line, -999), 1);
    tests::loadmonthly(closebars({100, 95, 90, 94, 99}));
    tests::loadsecond(closebars({100, 95, 90, 94, 99, 50}));
    EXPECT_EQ(kagiturncountmonthly(5, 5, 0, line, -999), 1);
    EXPECT_EQ(kagivaluesecond(5, 5, 0, 0, line, -999), 90.0f);
}

}  // namespace
}  // namespace qarn::indicators
