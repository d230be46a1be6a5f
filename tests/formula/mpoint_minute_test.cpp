#include "formula/mpoint_minute.h"

#include "mpoint_fixture.h"
#include "settings/settings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace qarn::formula {
namespace {

using MinuteSeries = store::MinuteSeries;
using testing::bartime;
using testing::countback;
using testing::HighLow;
using testing::loadpacked;
using testing::minutebars;

// The buy example: M1 100 (bar 1), M2 106 moved to 110 (bar 3), M3 102 (bar 4) lowered to
// 101 (bar 5), bar 6 breaks above 110.
const std::vector<HighLow> buyExample{{105, 100}, {106, 101}, {110, 103},
                                      {108, 102}, {107, 101}, {111, 103}};

// Buy breaks at bars 4 and 10 with a sell break at bar 7 between them.
const std::vector<HighLow> buySellBuy{{105, 100}, {110, 102}, {108, 101}, {112, 103},
                                      {108, 98},  {110, 100}, {105, 95},  {109, 97},
                                      {107, 96},  {111, 98}};

// Buy breaks at bars 4 and 8 and no sell break.
const std::vector<HighLow> twoBuys{{105, 100}, {110, 102}, {108, 101}, {112, 103},
                                   {109, 101}, {113, 103}, {111, 102}, {115, 104}};

class MpointValueMinute : public ::testing::Test {
protected:
    /// The call on the base series with the offset designating bar `at`.
    float value(const std::vector<HighLow>& prices, int at, std::int32_t period,
                std::int16_t orientation, std::int16_t mode = 0,
                MinuteSeries series = MinuteSeries::base)
    {
        loadpacked(series, minutebars(prices));
        const auto offset = at - static_cast<std::int32_t>(prices.size());
        return mpointvalueminute(series, period, orientation, mode, offset, -999, countback,
                                 records);
    }

    void expectbreaks(const mpointrecord& record, std::int32_t count, std::int32_t streak,
                      double breakprice, double losscutprice, int breakbar)
    {
        EXPECT_EQ(record.breakcount, count);
        EXPECT_EQ(record.breakstreak, streak);
        EXPECT_EQ(record.breakprice, breakprice);
        EXPECT_EQ(record.losscutprice, losscutprice);
        EXPECT_EQ(record.breaktime, bartime(breakbar));
    }

    MpointRecords records;
};

TEST_F(MpointValueMinute, BreakOnTheOffsetBar)
{
    EXPECT_EQ(value(buyExample, 6, 6, 0), 1.0f);
    expectbreaks(records.minute, 1, 1, 110, 101, 6);
    EXPECT_EQ(records.minute.breakatoffset, 1);
    // The window ends on the break bar: the state shows the pattern that broke.
    EXPECT_EQ(records.minute.m1.time, bartime(1));
    EXPECT_EQ(records.minute.m2.time, bartime(3));
    EXPECT_EQ(records.minute.m3.time, bartime(5));
    ASSERT_EQ(records.mpointbreaklist.size(), 1u);
    const mpointbreakentry& entry = records.mpointbreaklist[0];
    EXPECT_EQ(entry.breakprice, 110);
    EXPECT_EQ(entry.losscutprice, 101);
    EXPECT_EQ(entry.m1price, 100);
    EXPECT_EQ(entry.m1time, bartime(1));
    EXPECT_EQ(entry.m2time, bartime(3));
    EXPECT_EQ(entry.m3time, bartime(5));
    EXPECT_EQ(entry.breaktime, bartime(6));
}

TEST_F(MpointValueMinute, BreakBeforeTheOffsetBarGivesTheDefault)
{
    std::vector<HighLow> prices = buyExample;
    prices.push_back({109, 104});
    EXPECT_EQ(value(prices, 7, 6, 0), -999.0f);
    expectbreaks(records.minute, 1, 1, 110, 101, 6);
    EXPECT_EQ(records.minute.breakatoffset, 0);
    // Window bars 2 to 7: M1 was bar 2; the state now holds the pattern forming after it.
    EXPECT_EQ(records.minute.m1.time, bartime(7));
}

TEST_F(MpointValueMinute, FailureBeyondM1SearchesAgainAfterIt)
{
    std::vector<HighLow> prices = buyExample;
    prices[4].low = 99;
    EXPECT_EQ(value(prices, 6, 6, 0), -999.0f);
    EXPECT_EQ(records.minute.breakcount, 0);
    EXPECT_EQ(records.minute.m1.time, bartime(6));
}

TEST_F(MpointValueMinute, StreakCountsTheBreaksAfterTheLastOppositeBreak)
{
    EXPECT_EQ(value(buySellBuy, 10, 480, 0), 1.0f);
    expectbreaks(records.minute, 2, 1, 109, 96, 10);
    EXPECT_EQ(records.mpointbreaklist[0].breaktime, bartime(4));

    EXPECT_EQ(value(buySellBuy, 10, 480, 1), -999.0f);
    expectbreaks(records.minute, 1, 0, 98, 110, 7);

    // Any orientation other than 0 is the sell pattern.
    EXPECT_EQ(value(buySellBuy, 10, 480, 5), -999.0f);
    expectbreaks(records.minute, 1, 0, 98, 110, 7);

    EXPECT_EQ(value(twoBuys, 8, 480, 0), 1.0f);
    expectbreaks(records.minute, 2, 2, 113, 102, 8);

    // The streak compares times: a break at the time of the last opposite break, as breaks
    // of both orientations on one bar are, is not after it.
    std::vector<store::minutebar> sametime = minutebars(buySellBuy);
    sametime[9].datetime = sametime[6].datetime;
    loadpacked(MinuteSeries::base, sametime);
    mpointvalueminute(MinuteSeries::base, 480, 0, 0, 0, -999, countback, records);
    EXPECT_EQ(records.minute.breakcount, 2);
    EXPECT_EQ(records.minute.breakstreak, 0);
}

TEST_F(MpointValueMinute, HandsOverToANewerPattern)
{
    // The pattern of bars 1 to 3 is replaced by 101/95, 102.5/96, 102/95.5 before it breaks;
    // the last bar breaks the newer one above 102.5.
    const std::vector<HighLow> prices{{100, 94},   {103, 96},    {102, 95}, {101, 95},
                                      {102.5f, 96}, {102, 95.5f}, {104, 97}};
    EXPECT_EQ(value(prices, 7, 480, 0), 1.0f);
    expectbreaks(records.minute, 1, 1, 102.5, 95.5, 7);
    EXPECT_EQ(records.mpointbreaklist[0].m1time, bartime(4));
}

TEST_F(MpointValueMinute, NoBarOrNoPatternGivesTheDefault)
{
    EXPECT_EQ(value(buyExample, 6, 6, 0), 1.0f);
    const mpointpoint m1 = records.minute.m1;

    // No bar at the offset: results cleared, points kept.
    EXPECT_EQ(value(buyExample, 0, 6, 0), -999.0f);
    EXPECT_EQ(records.minute.breakcount, 0);
    EXPECT_TRUE(records.mpointbreaklist.empty());
    EXPECT_EQ(records.minute.m1.time, m1.time);
    // A counted-back offset past the newest bar designates no bar either.
    EXPECT_EQ(value(buyExample, 7, 6, 0), -999.0f);

    // Window bars 1 to 3: no complete pattern.
    EXPECT_EQ(value(buyExample, 3, 480, 0), -999.0f);
    EXPECT_EQ(records.minute.breakcount, 0);
    EXPECT_EQ(records.minute.m2.time, bartime(3));
    EXPECT_EQ(records.minute.m3.time, 0);

    // Mode 1 takes no M2: M1 ends as the lowest low.
    EXPECT_EQ(value(buyExample, 6, 480, 0, 1), -999.0f);
    EXPECT_EQ(records.minute.m1.time, bartime(1));
    EXPECT_EQ(records.minute.m2.time, 0);
}

TEST_F(MpointValueMinute, OffsetLookedUpThroughTheSlotMap)
{
    // One day of one-minute slots; slot k maps to packed bar k up to bar 6, and every later
    // slot to bar 6 (no trade after it). The chart's call for the newest day has offset 0.
    settings::resetsettings();
    settings::minutefilecount = 1;
    settings::barsperday = 1440;
    loadpacked(MinuteSeries::base, minutebars(buyExample));
    store::minutebarmap.reset(1440);
    for (std::int32_t slot = 1; slot <= 1440; ++slot) {
        store::minutebarmap[slot] = std::min(slot, 6);
    }
    EXPECT_EQ(mpointvalueminute(MinuteSeries::base, 480, 0, 2, 0, -999, {}, records), 1.0f);
    EXPECT_EQ(mpointvalueminute(MinuteSeries::base, 480, 0, 2, -1435, -999, {}, records),
              -999.0f);
    EXPECT_EQ(records.minute.m2.time, bartime(3));
    settings::resetsettings();
}

TEST_F(MpointValueMinute, SeriesKeepTheirOwnRecords)
{
    value(buyExample, 6, 6, 0, 0, MinuteSeries::x);
    EXPECT_EQ(records.minutex.breakcount, 1);
    EXPECT_EQ(records.minute.breakcount, 0);
    EXPECT_TRUE(records.mpointbreaklist.empty());
}

TEST_F(MpointValueMinute, MoreThanAHundredBreaks)
{
    // 150 copies of a four-bar buy pattern, each ten higher than the one before.
    std::vector<HighLow> prices;
    for (int k = 0; k < 150; ++k) {
        const float b = 100 + 10.0f * k;
        prices.insert(prices.end(), {{b + 5, b}, {b + 10, b + 2}, {b + 8, b + 1}, {b + 12, b + 3}});
    }
    EXPECT_EQ(value(prices, 600, 600, 0), 1.0f);
    EXPECT_EQ(records.minute.breakcount, 150);
    EXPECT_EQ(records.minute.breakstreak, 150);
    ASSERT_EQ(records.mpointbreaklist.size(), 150u);
    EXPECT_EQ(records.mpointbreaklist[100].breaktime, bartime(404));
    EXPECT_EQ(records.mpointbreaklist[149].breakprice, 100 + 1490 + 10);
}

TEST_F(MpointValueMinute, SecondSeriesBeyond32767Bars)
{
    // A flat series of 40,000 bars ending in the buy example.
    std::vector<HighLow> prices(40000 - buyExample.size(), HighLow{105, 100});
    prices.insert(prices.end(), buyExample.begin(), buyExample.end());
    EXPECT_EQ(value(prices, 40000, 480, 0, 0, MinuteSeries::second), 1.0f);
    expectbreaks(records.minute2, 1, 1, 110, 101, 40000);

    loadpacked(MinuteSeries::second, minutebars(prices));
    mpointsearchminute(MinuteSeries::second, 32760, 40000, 0, 0, records);
    EXPECT_EQ(records.minute2.m3.time, bartime(39998));
    EXPECT_EQ(mpointbreakminute(MinuteSeries::second, 39999, 40000, 0, 0, records),
              MpointOutcome::breakout);
}

TEST_F(MpointValueMinute, ItemsOfAPatternStillForming)
{
    // Window bars 1 to 3 end with M1 and M2 but no M3.
    value(buyExample, 3, 480, 0);
    const mpointrecord& record = records.minute;
    EXPECT_EQ(mpointitem(record, 9, MpointItemRule::minute), 110);
    EXPECT_EQ(mpointitem(record, 10, MpointItemRule::minute), 103);
    EXPECT_EQ(mpointitem(record, 11, MpointItemRule::minute), bartime(3));
    EXPECT_EQ(mpointitem(record, 6, MpointItemRule::minute), 105);
    for (int item : {0, 1, 2, 3, 4, 5, 12, 13, 14, 15, -1}) {
        EXPECT_FALSE(mpointitem(record, item, MpointItemRule::minute)) << item;
    }
    // The daily rule fails every item without a break.
    EXPECT_FALSE(mpointitem(record, 9, MpointItemRule::daily));
    EXPECT_EQ(mpointtime(record, MpointPoint::m2), bartime(3));
    EXPECT_EQ(mpointtime(record, MpointPoint::breakbar), 0);
}

}  // namespace
}  // namespace qarn::formula
