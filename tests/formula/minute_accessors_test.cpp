/*
 * Checks the functions that read one minute bar, or count bars since a time, against small
 * hand-written series. The parameterized tests run for each series in allseries: they write bars
 * into the fixture, call build(), then query by offset, with 0 the newest slot and older slots
 * negative. Two kinds of miss are kept apart: a slot with no bar at or before it gives the
 * caller's fallback value, while an offset past the newest slot gives an empty optional.
 */
#include <gtest/gtest.h>

#include "formula/minute/minute_accessors.h"
#include "minute_test_series.h"

namespace qarn::formula {
namespace {

using platform::timeSerial;
using MinuteSeries = store::MinuteSeries;

class MinuteAccessorTest : public testing::MinuteSeriesTest {};

TEST_P(MinuteAccessorTest, FieldsOfTheBarAtTheOffset)
{
    minutes.bars(series(), 3, 9, 0, {{100, 110, 90, 105, 1000}, {105, 112, 101, 108, 2000}});
    minutes.bar(series(), 3, 9, 5).askprice = 109;
    build();
    const std::int32_t first = minutes.offset(3, 9, 0);
    struct Case {
        MinuteField field;
        std::int32_t offset;
        float value;
    } cases[] = {{&store::minutebar::open, first, 100},  {&store::minutebar::high, 0, 112},
                 {&store::minutebar::low, first, 90},    {&store::minutebar::close, 0, 108},
                 {&store::minutebar::volume, 0, 2000},   {&store::minutebar::askprice, 0, 109},
                 {&store::minutebar::close, first - 1, -5}};
    for (const Case& c : cases) {
        EXPECT_EQ(minutebarfield(context, series(), c.field, c.offset, -5), c.value) << c.offset;
    }
    EXPECT_FALSE(minutebarfield(context, series(), &store::minutebar::close, 1, -5));

    // Measured from the close of the bar before: 108 - 105 = 3. The oldest bar has no such close,
    // so it gives the fallback.
    EXPECT_EQ(barchangeminute(context, series(), 0, -5), 3.0f);
    EXPECT_EQ(barchangeminute(context, series(), first, -5), -5.0f);  // the oldest bar
}

TEST_P(MinuteAccessorTest, OnlyTheBaseCloseGivesItsBarTime)
{
    minutes.closes(series(), 3, 9, 0, {100, 101});
    build();
    const std::optional<MinuteClose> found = closepriceminute(context, series(), 0, -999);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->close, 101.0f);
    // The other series return the close but leave the time empty, so a caller must test
    // closebartimeminute before using it.
    if (series() == MinuteSeries::base) {
        EXPECT_EQ(found->closebartimeminute, minutes.bar(series(), 3, 9, 5).datetime);
    } else {
        EXPECT_FALSE(found->closebartimeminute);
    }
    // Day 2 at 14:00 lies before the first traded bar: a result is still returned, holding the
    // fallback close and no time.
    const std::optional<MinuteClose> none =
        closepriceminute(context, series(), minutes.offset(2, 14, 0), -999);
    EXPECT_EQ(none->close, -999.0f);
    EXPECT_FALSE(none->closebartimeminute);
}

TEST_P(MinuteAccessorTest, TimesAndTradingDatesOfNightBars)
{
    minutes.closes(series(), 2, 23, 55, {100});
    minutes.closes(series(), 2, 0, 0, {100});
    minutes.closes(series(), 2, 2, 15, {100});
    minutes.closes(series(), 2, 8, 55, {100});
    // The bar keeps its 08:55 slot while its stored time moves, so the 08:59 expected below shows
    // that times come from datetime and not from the slot.
    minutes.bar(series(), 2, 8, 55).datetime += timeSerial(0, 4, 0);  // 08:59
    minutes.closes(series(), 3, 9, 0, {100});
    build();
    const platform::DateTime day2 = minutes.day(2);
    // Night bars keep the trading date of the day they follow. After midnight the time runs on
    // past 1, so 02:15 reads 1 + 2.25 / 24 = 1.09375, but exactly 00:00 reads 0 and 08:59 is a
    // plain time of day.
    struct Case {
        int hour, minute, day;
        double time;
        float tradingdate;
    } cases[] = {{23, 55, 2, timeSerial(23, 55, 0), static_cast<float>(day2)},
                 {0, 0, 2, 0, static_cast<float>(day2)},
                 {2, 15, 2, 1 + 2.25 / 24, static_cast<float>(day2)},
                 {8, 55, 2, timeSerial(8, 59, 0), static_cast<float>(day2)},
                 {9, 0, 3, timeSerial(9, 0, 0), static_cast<float>(day2 + 1)}};
    for (const Case& c : cases) {
        const std::int32_t offset = minutes.offset(c.day, c.hour, c.minute);
        EXPECT_NEAR(*updatetimeminute(context, series(), offset, -999), c.time, 1e-9) << c.hour;
        EXPECT_EQ(tradingdateminute(context, series(), offset, -999), c.tradingdate) << c.hour;
        EXPECT_EQ(datetimeminute(context, series(), offset, -999),
                  minutes.bar(series(), c.day, c.hour, c.minute).datetime);
    }
    EXPECT_EQ(datetimeminute(context, series(), minutes.offset(1, 9, 0), -999), -999.0);
}

INSTANTIATE_TEST_SUITE_P(EverySeries, MinuteAccessorTest,
                         ::testing::ValuesIn(testing::MinuteSeriesFixture::allseries),
                         testing::seriesname);

TEST(MinuteBarsSinceTime, CountsTheBarsAfterADateTimeToTheSecond)
{
    testing::MinuteSeriesFixture minutes;
    EvaluationContext context;
    minutes.session(MinuteSeries::base, 3, 9, 0, 9, 45, [](int k) { return 100 + k; });
    minutes.build();
    const platform::DateTime at0930 = minutes.bar(MinuteSeries::base, 3, 9, 30).datetime;
    // Times are compared as whole seconds: 0.4 s short of 09:35 counts as 09:35:00, leaving 09:40
    // and 09:45, hence 2. With no bar after the time, or none at or before it, the fallback -7
    // comes back, not 0.
    struct Case {
        platform::DateTime time;
        std::int32_t bars;
    } cases[] = {{at0930, 3},
                 {at0930 + timeSerial(0, 0, 1) * 0.4, 3},  // the same whole second
                 {at0930 + timeSerial(0, 0, 1), 3},
                 {at0930 + timeSerial(0, 5, 0) - timeSerial(0, 0, 1) * 0.4, 2},  // 09:35:00
                 {minutes.bar(MinuteSeries::base, 3, 9, 45).datetime, -7},
                 {minutes.day(3), -7}};  // before every bar
    for (const Case& c : cases) {
        EXPECT_EQ(barssincetimeminute(context, c.time, 0, -7), c.bars) << c.time;
    }
}

// The search looks back nine days of slots from the bar at the offset and no further.
TEST(MinuteBarsSinceTime, LooksBackNineDaysOfSlots)
{
    testing::MinuteSeriesFixture minutes(11, 60);
    EvaluationContext context;
    for (int day = 1; day <= 11; ++day) {
        minutes.session(MinuteSeries::base, day, 9, 0, 8, 0, [](int k) { return 100 + k; });
    }
    ASSERT_EQ(minutes.build(), 11 * 24);
    // From the newest bar, slot 264, nine days of 24 slots reach back to slot 48, the last
    // slot of day 2.
    EXPECT_EQ(barssincetimeminute(context, minutes.bar(MinuteSeries::base, 2, 8, 0).datetime, 0, -7), 9 * 24);
    // One slot older, slot 47, would be 217 bars back, past the limit of 9 * 24 = 216.
    EXPECT_EQ(barssincetimeminute(context, minutes.bar(MinuteSeries::base, 2, 7, 0).datetime, 0, -7), -7);
}

}  // namespace
}  // namespace qarn::formula
