#include <gtest/gtest.h>

#include "formula/minute_bars.h"
#include "minute_test_series.h"

namespace qarn::formula {
namespace {

using MinuteSeries = store::MinuteSeries;

class MinuteBarsTest : public testing::MinuteSeriesTest {};

TEST_P(MinuteBarsTest, FindsBarsUnderEveryModeAndNeverReadsOutside)
{
    // The morning to 11:25 and the afternoon from 12:30 of the last day: 60 bars.
    minutes.session(series(), 3, 9, 0, 11, 25, [](int) { return 100; });
    minutes.session(series(), 3, 12, 30, 14, 55, [](int) { return 100; });
    build();
    const MinuteBars bars(series(), context);
    const std::int32_t lunch = minutes.offset(3, 12, 0);
    EXPECT_EQ(bars.find(0), 60);
    EXPECT_EQ(bars.find(lunch), 30);
    EXPECT_EQ(bars.find(1), std::nullopt);
    EXPECT_EQ(bars.find(-minutes.endslot()), std::nullopt);
    // A word's own offset counts packed bars across the break.
    context.barindex.argshift = -1;
    EXPECT_EQ(bars.find(lunch - 1), 29);
    context.barindex.argshift = 0;
    // Real-time counting: a positive offset lies past the newest bar.
    context.barindex.realtime = true;
    EXPECT_EQ(bars.find(-5), 55);
    EXPECT_EQ(bars.find(3), 0);
    context.barindex.replay = true;
    EXPECT_EQ(bars.find(-65), series() == MinuteSeries::second ? -65 : -5);
    EXPECT_THROW(bars[61], std::out_of_range);
    EXPECT_THROW(bars[0], std::out_of_range);
}

// The view reads the slot map itself outside the real-time modes: at every slot and under
// every pair of shifts it finds the bar the series' own lookup gives.
TEST_P(MinuteBarsTest, FindsTheBarTheSeriesLookupGivesUnderEveryShift)
{
    minutes.session(series(), 2, 14, 0, 14, 55, [](int) { return 90; });
    minutes.session(series(), 3, 9, 0, 9, 40, [](int) { return 100; });
    minutes.session(series(), 3, 10, 30, 11, 0, [](int) { return 100; });
    build();
    const MinuteBars bars(series(), context);
    const std::int32_t first = minutes.offset(2, 13, 30);
    for (const std::int16_t argshift : {0, -1, -4, 2}) {
        for (const std::int16_t loopshift : {0, 1, 3}) {
            context.barindex.argshift = argshift;
            context.barindex.loopshift = loopshift;
            for (std::int32_t offset = first; offset <= 0; ++offset) {
                if (!store::minuteseriesrefs(series()).map.contains(minutes.endslot() + offset - argshift + loopshift)) {
                    EXPECT_EQ(bars.find(offset), std::nullopt) << offset;
                    continue;
                }
                const std::int32_t b = store::barindexlookup(series(), offset, context.barindex);
                EXPECT_EQ(bars.find(offset), b > bars.count() ? 0 : b)
                    << offset << " shifted " << argshift << ", " << loopshift;
            }
        }
    }
}

TEST_P(MinuteBarsTest, ASeriesNeverBuiltHasNoSlots)
{
    store::minuteseriesrefs(series()).map.clear();
    EXPECT_EQ(MinuteBars(series(), context).find(0), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(EverySeries, MinuteBarsTest,
                         ::testing::ValuesIn(testing::MinuteSeriesFixture::allseries),
                         testing::seriesname);

TEST(PercentRound, TwoDecimalsHalfAwayFromZero)
{
    EXPECT_EQ(percentround(200.0f / 3), 66.67f);
    EXPECT_EQ(percentround(-12.345f), -12.35f);
    EXPECT_EQ(percentround(1e20f), std::nullopt);
}

}  // namespace
}  // namespace qarn::formula
