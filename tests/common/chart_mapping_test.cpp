/*
 * Checks the mappings between a chart's dates and prices and its pane coordinates, both ways, on
 * screen and in print. The tests fill a FakeChartSource, which installs itself as the source the
 * mappings read, then set view state and compare exact results. The price scales are shared
 * variables beside the chart, so they have to be set before a price is mapped. A bar maps to its
 * centre, while a price is measured upwards, above a bottom margin on screen and from 0 in print.
 * The -999 passed in is the default expected where nothing maps.
 */
#include <gtest/gtest.h>

#include "common/chart_mapping.h"
#include "fake_chart_source.h"

namespace qarn::common {
namespace {

using platform::Money;

// The daily chart of the worked example: 1000 bars, 120 shown, width 6000 (bars 50 wide).
class DailyMapping : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart.setbars(seriesdaily, 1000);
        chart.state.barsshown = 120;
        chart.state.layoutunit = 420;  // bottom margin 20
        dailyscalehigh = yen(1100);
        dailyscalelow = yen(900);
    }
    // gtest builds the members before it calls SetUp, so the clearing done by this constructor
    // cannot wipe the scales SetUp writes.
    FakeChartSource chart;
};

TEST_F(DailyMapping, BarsAtBothEdgesOfThePaneAndBack)
{
    struct Case { long long bar; float x; };
    // Bars 881 to 1000 are shown, so a centre is (bar - 881) * 50 + 25: bar 951 gives 70 * 50 + 25
    // = 3525.
    for (Case c : {Case{881, 25}, {951, 3525}, {1000, 5975}}) {
        EXPECT_EQ(datetochartx(FakeChartSource::dayof(c.bar), seriesdaily, 6000, -999), c.x) << c.bar;
        EXPECT_EQ(datetochartxprint(FakeChartSource::dayof(c.bar), seriesdaily, 6000, -999), c.x);
        EXPECT_EQ(chartxtodate(c.x, seriesdaily, 6000, -999), FakeChartSource::dayof(c.bar));
    }
    EXPECT_EQ(datetochartx(FakeChartSource::dayof(880), seriesdaily, 6000, -999), -999);
    // A boundary belongs to the bar on its right; outside the pane reads nothing.
    EXPECT_EQ(chartxtodate(0, seriesdaily, 6000, -999), FakeChartSource::dayof(881));
    // x / 50 rounded down counts bars from 881: 50 gives 882 and 5999.5 gives 1000, while 6000
    // would be one past the last.
    EXPECT_EQ(chartxtodate(50, seriesdaily, 6000, -999), FakeChartSource::dayof(882));
    EXPECT_EQ(chartxtodate(5999.5f, seriesdaily, 6000, -999), FakeChartSource::dayof(1000));
    EXPECT_EQ(chartxtodate(6000, seriesdaily, 6000, -999), -999);
    EXPECT_EQ(chartxtodate(-0.5f, seriesdaily, 6000, -999), -999);
}

TEST_F(DailyMapping, EmptyBarsAndUnknownSeriesGiveTheDefault)
{
    chart.barat(seriesdaily, 951).empty = true;
    EXPECT_EQ(datetochartx(FakeChartSource::dayof(951), seriesdaily, 6000, -999), -999);
    EXPECT_EQ(chartxtodate(3525, seriesdaily, 6000, -999), -999);
    // Bar 952 is filled, so the unknown series alone causes the default here.
    EXPECT_EQ(datetochartx(FakeChartSource::dayof(952), 5, 6000, -999), -999);
    EXPECT_EQ(chartxtodate(3525, -1, 6000, -999), -999);
    EXPECT_EQ(pricetocharty(yen(1000), 7, 3000, -999), -999);
    // A missing price comes back as money, so the plain -999 passed in is compared with none.
    EXPECT_EQ(chartytoprice(1510, 5, 3000, -999), none);
}

TEST_F(DailyMapping, TheDayAppendedInThisRunIsNotReadByTheCursor)
{
    chart.state.tradingdayappended = true;
    EXPECT_EQ(chartxtodate(5975, seriesdaily, 6000, -999), -999);
    // The appended bar keeps its 50 of width: x 5925 still falls on bar 999, the window does not
    // move by one.
    EXPECT_EQ(chartxtodate(5925, seriesdaily, 6000, -999), FakeChartSource::dayof(999));
}

TEST_F(DailyMapping, PricesOnScreenInPrintAndBack)
{
    // The margin of 20 leaves 2980 of the height for 200 yen: 1000 maps to 20 + 100 * 2980 / 200 =
    // 1510. Print has no margin and puts it at half the height, 1500.
    EXPECT_EQ(pricetocharty(yen(1000), seriesdaily, 3000, -999), 1510);
    EXPECT_EQ(pricetocharty(yen(900), seriesdaily, 3000, -999), 20);
    EXPECT_EQ(pricetocharty(yen(1100), seriesdaily, 3000, -999), 3000);
    EXPECT_EQ(pricetochartyprint(yen(1000), seriesdaily, 3000, -999), 1500);
    EXPECT_EQ(pricetochartyprint(yen(900), seriesdaily, 3000, -999), 0);
    EXPECT_EQ(pricetochartyprint(yen(1100), seriesdaily, 3000, -999), 3000);

    EXPECT_EQ(chartytoprice(1510, seriesdaily, 3000, -999), yen(1000));
    EXPECT_EQ(chartytoprice(20, seriesdaily, 3000, -999), yen(900));
    // Both ends of the scale belong to it; one unit below the margin or above the top there is no
    // price.
    EXPECT_EQ(chartytoprice(19, seriesdaily, 3000, -999), none);
    EXPECT_EQ(chartytoprice(3000, seriesdaily, 3000, -999), yen(1100));
    EXPECT_EQ(chartytoprice(3001, seriesdaily, 3000, -999), none);
    // 200 * 1 / 2980 = 0.067114... rounds to four decimals.
    EXPECT_EQ(chartytoprice(21, seriesdaily, 3000, -999), yen(900.0671));
}

TEST_F(DailyMapping, FlippedDailyChartReadsFromTheTopPrice)
{
    chart.state.dailychartflipped = true;
    EXPECT_EQ(chartytoprice(20, seriesdaily, 3000, -999), yen(1100));
    EXPECT_EQ(chartytoprice(3000, seriesdaily, 3000, -999), yen(900));
    // The weekly chart gets the same prices as the daily one, so the unflipped result shows that
    // the flag acts on the daily chart alone.
    weeklyscalehigh = yen(1100);
    weeklyscalelow = yen(900);
    EXPECT_EQ(chartytoprice(20, seriesweekly, 3000, -999), yen(900));
}

TEST_F(DailyMapping, FlatScaleIsOpenedByATenthInsteadOfDividingByZero)
{
    dailyscalehigh = dailyscalelow = yen(1000);  // maps as 900 to 1100
    EXPECT_EQ(pricetocharty(yen(1000), seriesdaily, 3000, -999), 1510);
    EXPECT_EQ(pricetochartyprint(yen(1000), seriesdaily, 3000, -999), 1500);
    EXPECT_EQ(chartytoprice(1510, seriesdaily, 3000, -999), yen(1000));

    // A tenth of 0 is still 0 and would leave the scale flat, so a zero price needs a range of its
    // own.
    dailyscalehigh = dailyscalelow = 0;  // maps as 0 to 100
    EXPECT_EQ(pricetocharty(0, seriesdaily, 3000, -999), 20);
    EXPECT_EQ(pricetochartyprint(yen(50), seriesdaily, 3000, -999), 1500);
    EXPECT_EQ(chartytoprice(3000, seriesdaily, 3000, -999), yen(100));
}

TEST_F(DailyMapping, PaneNoHigherThanItsMarginReadsNoPrice)
{
    // Height 20 less margin 20 leaves nothing to divide by, so even the margin itself reads no
    // price.
    EXPECT_EQ(chartytoprice(20, seriesdaily, 20, -999), none);
}

TEST(BarWindow, ShortSeriesAreFittedInStepsOfTenAsTheChartsDrawThem)
{
    // setbars replaces a series and its last shown bar, while barsshown holds until it is set
    // again: the 240 below also serves the daily cases.
    FakeChartSource chart;
    // Weekly: 20 bars, 100 asked: 100, 90, ... 20 shown, 150 wide; bar 1 at position 1.
    chart.setbars(seriesweekly, 20);
    chart.state.barsshown = 100;
    EXPECT_EQ(datetochartx(FakeChartSource::dayof(1), seriesweekly, 3000, -999), 75);
    EXPECT_EQ(chartxtodate(50, seriesweekly, 3000, -999), FakeChartSource::dayof(1));
    // Weekly: 155 bars, 240 asked: 150 shown, bars 6 to 155, 20 wide.
    chart.setbars(seriesweekly, 155);
    chart.state.barsshown = 240;
    // Bar 20 lies 14 bars after the first shown: 14 * 20 + 10 = 290. Bar 5 is just left of the
    // window.
    EXPECT_EQ(datetochartx(FakeChartSource::dayof(20), seriesweekly, 3000, -999), 290);
    EXPECT_EQ(chartxtodate(290, seriesweekly, 3000, -999), FakeChartSource::dayof(20));
    EXPECT_EQ(datetochartx(FakeChartSource::dayof(5), seriesweekly, 3000, -999), -999);
    // Daily: 73 bars, 240 asked: 70 shown, bars 4 to 73.
    chart.setbars(seriesdaily, 73);
    // 1400 / 70 = 20 a bar, so the centres run from 10 for bar 4 to 69 * 20 + 10 = 1390 for bar
    // 73.
    EXPECT_EQ(datetochartx(FakeChartSource::dayof(4), seriesdaily, 1400, -999), 10);
    EXPECT_EQ(datetochartx(FakeChartSource::dayof(3), seriesdaily, 1400, -999), -999);
    EXPECT_EQ(chartxtodate(1390, seriesdaily, 1400, -999), FakeChartSource::dayof(73));
    // Daily: 5 bars, 240 asked: the steps leave none, so every bar is shown.
    chart.setbars(seriesdaily, 5);
    EXPECT_EQ(chartxtodate(0, seriesdaily, 1000, -999), FakeChartSource::dayof(1));
    EXPECT_EQ(datetochartx(FakeChartSource::dayof(5), seriesdaily, 1000, -999), 900);
    // No bars: nothing is shown.
    chart.setbars(seriesdaily, 0);
    EXPECT_EQ(chartxtodate(0, seriesdaily, 1000, -999), -999);
}

// The minute chart of the worked example: 5-minute bars (288 a day), three days loaded,
// the third shown, an ordinary stock: 09:00 to 16:30, 90 bars 50 wide.
class MinuteMapping : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart.setminutedays(3, 5);
        chart.state.minutedisplayday = 3;
        chart.state.currentstockcode = 7203;
        chart.state.lowerpanewidth = 4500;
    }
    // One-based slot position, valid for 5-minute bars only: day 3 at 10:00 is 2 * 288 + 1 + 12 =
    // 589.
    static long long slotof(int day, int minutesafter9) { return (day - 1) * 288 + 1 + minutesafter9 / 5; }
    FakeChartSource chart;
};

TEST_F(MinuteMapping, SlotsAtBothEdgesOfTheDayView)
{
    struct Case { int minutesafter9; float x; };
    for (Case c : {Case{0, 25}, {60, 625}, {445, 4475}}) {
        const auto date = FakeChartSource::slotdate(3, c.minutesafter9);
        EXPECT_EQ(datetochartx(date, seriesminute, 4500, -999), c.x) << c.minutesafter9;
        // With the width of 1 passed here these x would lie outside the pane; the dates come out
        // right only if lowerpanewidth is used instead.
        EXPECT_EQ(chartxtodate(c.x, seriesminute, 1, -999), date) << "the lower pane's width holds";
    }
    // 16:30 is cut off: it lies beyond the width but still maps.
    EXPECT_EQ(datetochartx(FakeChartSource::slotdate(3, 450), seriesminute, 4500, -999), 4525);
    // Outside the pane: the first or last slot of the window.
    EXPECT_EQ(chartxtodate(-0.5f, seriesminute, 4500, -999), FakeChartSource::slotdate(3, 0));
    // The window runs on past the 90 slots drawn to the day's 288th, 287 * 5 = 1435 minutes after
    // 09:00.
    EXPECT_EQ(chartxtodate(1e9f, seriesminute, 4500, -999), FakeChartSource::slotdate(3, 1435));
    // Slots of other days are not shown.
    EXPECT_EQ(datetochartx(FakeChartSource::slotdate(2, 60), seriesminute, 4500, -999), -999);
    chart.barat(seriesminute, slotof(3, 60)).empty = true;
    EXPECT_EQ(chartxtodate(625, seriesminute, 4500, -999), -999);
}

TEST_F(MinuteMapping, EveningViewsCutTheDay)
{
    // 60-minute bars: 24 a day; a tenth-hour cut rounds halves to even.
    chart.setminutedays(3, 60);
    chart.state.currentstockcode = 1061;
    chart.state.lowerpanewidth = 1600;
    chart.state.eveningviewmode = 3;  // evening only: 8 slots cut (R(7.5)), first at 17:00
    // 24 - 8 = 16 slots share 1600, 100 each, so the first centre is 50.
    EXPECT_EQ(datetochartx(FakeChartSource::slotdate(3, 480), seriesminute, 1600, -999), 50);
    EXPECT_EQ(chartxtodate(0, seriesminute, 1600, -999), FakeChartSource::slotdate(3, 480));
    chart.state.eveningviewmode = 2;  // day only: 16 slots cut at the end (R(16.5)), 8 shown
    // 8 slots share 1600, 200 each; 16:00 is 7 slots in, so 7 * 200 + 100 = 1500.
    EXPECT_EQ(datetochartx(FakeChartSource::slotdate(3, 420), seriesminute, 1600, -999), 1500);
    chart.state.eveningviewmode = 1;  // the whole day: 24 shown
    EXPECT_EQ(datetochartx(FakeChartSource::slotdate(3, 0), seriesminute, 2400, -999), 50);
}

TEST_F(MinuteMapping, ThreeAndSixHourWindowsStoreTheirBounds)
{
    chart.state.currentstockcode = 1005;
    chart.state.minutewindowhour = 2;
    chart.state.eveningviewmode = 5;  // 11:00 to 14:00: 36 slots
    // The window hour counts from 09:00, so 2 starts at 120 minutes. At 3600 / 36 = 100 a slot,
    // 295 minutes is (295 - 120) / 5 = 35 slots in, centre 3550.
    EXPECT_EQ(datetochartx(FakeChartSource::slotdate(3, 120), seriesminute, 3600, -999), 50);
    EXPECT_EQ(datetochartx(FakeChartSource::slotdate(3, 295), seriesminute, 3600, -999), 3550);
    EXPECT_EQ(eveningwindowstart, 120);
    EXPECT_EQ(eveningwindowend, 300);
    chart.state.eveningviewmode = 6;
    // The date is dropped; the call is made for the bounds it stores. Six hours from minute 120
    // end at 480.
    chartxtodate(0, seriesminute, 4500, -999);
    EXPECT_EQ(eveningwindowend, 480);
}

TEST_F(MinuteMapping, SeveralDaysShowWholeDaysSideBySide)
{
    chart.state.minutemultidaydays = 2;  // 576 slots, no cuts, in any mode
    chart.state.currentstockcode = 1005;
    chart.state.eveningviewmode = 3;
    // Days 2 and 3 share 5760 at 10 a slot, so the centres run from 5 to 575 * 10 + 5 = 5755.
    EXPECT_EQ(datetochartx(FakeChartSource::slotdate(2, 0), seriesminute, 5760, -999), 5);
    EXPECT_EQ(datetochartx(FakeChartSource::slotdate(3, 1435), seriesminute, 5760, -999), 5755);
    chart.state.lowerpanewidth = 5760;
    EXPECT_EQ(chartxtodate(5759, seriesminute, 1, -999), FakeChartSource::slotdate(3, 1435));
}

}  // namespace
}  // namespace qarn::common
