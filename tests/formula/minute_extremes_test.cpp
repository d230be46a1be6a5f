/*
 * Searches a window of bars for its highest or lowest price or close, on every minute series. Each
 * test writes bars into the fixture, builds the series and only then searches, because the search
 * reads the built series. A result has three forms: an extreme, with companion values from the
 * same bar on the base series; the default -999 without companions; or no result at all for a slot
 * outside the series.
 */
#include <gtest/gtest.h>

#include "formula/minute/minute_extremes.h"
#include "minute_test_series.h"

namespace qarn::formula {
namespace {

using MinuteSeries = store::MinuteSeries;

class MinuteExtremeTest : public testing::MinuteSeriesTest {
protected:
    // The default flag of -1 lets the window run across days; 0 keeps it to the day of the bar at
    // the offset.
    std::optional<MinuteExtreme> extreme(MinuteExtremeKind kind, std::int16_t n,
                                         std::int16_t flag = -1, std::int32_t offset = 0)
    {
        return minuteextreme(context, series(), kind, n, offset, flag, -999);
    }
    bool base() const { return series() == MinuteSeries::base; }
};

TEST_P(MinuteExtremeTest, TiesGiveTheOldestBarsCompanionValues)
{
    // open, high, low, close, volume; oldest first.
    minutes.bars(series(), 3, 9, 0,
                 {{100, 105, 95, 101, 10}, {100, 105, 96, 102, 20}, {100, 104, 95, 99, 30}});
    build();
    // The high of 105 stands in bars 1 and 2 and the low of 95 in bars 1 and 3. Both go to bar 1,
    // so the volume is 10, where a later bar would give 20 or 30. The zeros in the close rows are
    // placeholders that are not compared.
    struct Case {
        MinuteExtremeKind kind;
        float value;
        float volume;
        float opposite;
    } cases[] = {{MinuteExtremeKind::highestprice, 105, 10, 95},
                 {MinuteExtremeKind::lowestprice, 95, 10, 105},
                 {MinuteExtremeKind::highestclose, 102, 0, 0},
                 {MinuteExtremeKind::lowestclose, 99, 0, 0}};
    for (const Case& c : cases) {
        const std::optional<MinuteExtreme> found = extreme(c.kind, 3);
        // The checks below dereference the result, so an empty one must end the test here.
        ASSERT_TRUE(found);
        EXPECT_EQ(found->value, c.value);
        const bool companions = base() && (c.kind == MinuteExtremeKind::highestprice ||
                                           c.kind == MinuteExtremeKind::lowestprice);
        ASSERT_EQ(found->companion.has_value(), companions);
        if (companions) {
            EXPECT_EQ(found->companion->volume, c.volume);
            EXPECT_EQ(found->companion->opposite, c.opposite);
        }
    }
}

TEST_P(MinuteExtremeTest, GuardsAndEmptyWindows)
{
    minutes.closes(series(), 3, 9, 0, {100, 101, 102});
    build();
    // Exactly n bars: the whole series; one more is too many.
    EXPECT_EQ(extreme(MinuteExtremeKind::highestprice, 3)->value, 102.0f);
    const std::optional<MinuteExtreme> toofew = extreme(MinuteExtremeKind::highestprice, 4);
    EXPECT_EQ(toofew->value, -999.0f);
    EXPECT_FALSE(toofew->companion);
    // No bar visited: the start values, and nothing for the companion words.
    const std::optional<MinuteExtreme> none = extreme(MinuteExtremeKind::highestprice, 0);
    // The search starts from -1e9 for a highest value and 1e9 for a lowest one, so that the first
    // real price replaces it. With n of 0 or less that start value comes back, not the default.
    EXPECT_EQ(none->value, -1e9f);
    EXPECT_FALSE(none->companion);
    EXPECT_EQ(extreme(MinuteExtremeKind::lowestprice, -1)->value, 1e9f);
    // Before the first bar, and a slot outside the series.
    EXPECT_EQ(extreme(MinuteExtremeKind::lowestclose, 1, -1, minutes.offset(2, 14, 0))->value,
              -999.0f);
    EXPECT_FALSE(extreme(MinuteExtremeKind::lowestclose, 1, -1, 1));
}

TEST_P(MinuteExtremeTest, SameDayFlagKeepsTheNightWithItsEvening)
{
    minutes.closes(series(), 2, 16, 30, {120});
    minutes.closes(series(), 2, 8, 30, {110});  // 08:30 after day 2: day 2's night
    minutes.closes(series(), 3, 9, 0, {100});
    build();
    // Seen from day 3 only the 100 counts under flag 0, though the window of three bars reaches
    // back to the 120 of day 2.
    EXPECT_EQ(extreme(MinuteExtremeKind::highestprice, 3, 0)->value, 100.0f);
    EXPECT_EQ(extreme(MinuteExtremeKind::highestprice, 3, -1)->value, 120.0f);
    const std::int32_t night = minutes.offset(2, 8, 30);
    // The two bars ending at 08:30 are 120 and 110, and both belong to day 2, so flag 0 drops
    // neither.
    EXPECT_EQ(extreme(MinuteExtremeKind::lowestprice, 2, 0, night)->value, 110.0f);
    EXPECT_EQ(extreme(MinuteExtremeKind::highestprice, 2, 0, night)->value, 120.0f);
}

INSTANTIATE_TEST_SUITE_P(EverySeries, MinuteExtremeTest,
                         ::testing::ValuesIn(testing::MinuteSeriesFixture::allseries),
                         testing::seriesname);

}  // namespace
}  // namespace qarn::formula
