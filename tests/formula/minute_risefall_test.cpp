/*
 * Checks the counts and sums of rising and falling minute bars and the distance back to the
 * highest or lowest bar, for each series in allseries. Moves are measured from the close before
 * or, in candle mode, from the bar's own open. The default here is -9, so it cannot be mistaken
 * for a count or a sum, while an empty window gives 0.
 */
#include <gtest/gtest.h>

#include "formula/minute/minute_risefall.h"
#include "minute_test_series.h"

namespace qarn::formula {
namespace {

using MinuteSeries = store::MinuteSeries;

class MinuteRiseFallTest : public testing::MinuteSeriesTest {};

TEST_P(MinuteRiseFallTest, UnchangedBarsFollowTheNearestOlderMove)
{
    // Bar b holds 97: it falls, b - 1 rises, b - 2 and b - 3 are unchanged, b - 4 falls.
    minutes.closes(series(), 3, 9, 0, {100, 98, 98, 98, 99, 97});
    build();
    // With weight 1 the two unchanged bars join the fall at b - 4, making 4 falling bars; with
    // weight 0 they are left out and 2 remain.
    struct Case {
        bool rising;
        std::int16_t weight;
        float count;
    } cases[] = {{false, 1, 4}, {false, 0, 2}, {true, 1, 1}, {true, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(movedbarcountminute(context, series(), c.rising, 5, 0, 0, c.weight, -9), c.count)
            << c.rising << c.weight;
    }
    EXPECT_EQ(movedbarsumminute(context, series(), false, 5, 0, 0, -9), 4.0f);  // 2 + 2
    EXPECT_EQ(movedbarsumminute(context, series(), true, 5, 0, 0, -9), 1.0f);
    // The bar before the window must be there.
    EXPECT_EQ(movedbarcountminute(context, series(), false, 6, 0, 0, 1, -9), -9.0f);
    EXPECT_EQ(movedbarsumminute(context, series(), true, 6, 0, 0, -9), -9.0f);
    // An empty window.
    EXPECT_EQ(movedbarcountminute(context, series(), false, 0, 0, 0, 1, -9), 0.0f);
    EXPECT_EQ(movedbarsumminute(context, series(), false, -1, 0, 0, -9), 0.0f);
}

// The window holds a fall of 2, a rise of 5 and a flat bar. The flat bar counts as rising, after
// the bar before it, but adds nothing to the sum.
TEST_P(MinuteRiseFallTest, CandleModeComparesEachBarWithItsOpen)
{
    minutes.bars(series(), 3, 9, 0, {{100, 101, 99, 100}, {100, 101, 97, 98}, {98, 103, 98, 103},
                                     {103, 103, 103, 103}});
    build();
    EXPECT_EQ(movedbarcountminute(context, series(), false, 3, 0, 1, 1, -9), 1.0f);
    EXPECT_EQ(movedbarcountminute(context, series(), true, 3, 0, 1, 1, -9), 2.0f);
    EXPECT_EQ(movedbarsumminute(context, series(), true, 3, 0, 1, -9), 5.0f);
    EXPECT_EQ(movedbarsumminute(context, series(), false, 3, 0, 1, -9), 2.0f);
}

// The high of 105 stands at bars 2 and 5, and the later one is 1 bar back. The low of 90 at bar 1
// lies outside the five-bar window, so the one at bar 4 counts, 2 bars back.
TEST_P(MinuteRiseFallTest, BarsSinceTheExtremeTakeTheLaterTie)
{
    minutes.bars(series(), 3, 9, 0, {{0, 104, 90, 0}, {0, 105, 91, 0}, {0, 101, 92, 0},
                                     {0, 102, 90, 0}, {0, 105, 93, 0}, {0, 103, 94, 0}});
    build();
    EXPECT_EQ(barssinceextrememinute(context, series(), true, 5, 0, -9), 1.0f);
    EXPECT_EQ(barssinceextrememinute(context, series(), false, 5, 0, -9), 2.0f);
    EXPECT_EQ(barssinceextrememinute(context, series(), false, 1, 0, -9), 0.0f);
    EXPECT_EQ(barssinceextrememinute(context, series(), true, 7, 0, -9), -9.0f);
}

INSTANTIATE_TEST_SUITE_P(EverySeries, MinuteRiseFallTest,
                         ::testing::ValuesIn(testing::MinuteSeriesFixture::allseries),
                         testing::seriesname);

}  // namespace
}  // namespace qarn::formula
