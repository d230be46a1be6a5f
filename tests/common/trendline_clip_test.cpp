#include <gtest/gtest.h>

#include "common/trendline_clip.h"
#include "fake_chart_source.h"

namespace qarn::common {
namespace {

using platform::DateTime;
using platform::Money;

DateTime day(long long index) { return FakeChartSource::dayof(index); }

// 100 daily bars, the last 20 shown (bars 81 to 100), scale 900 to 1200.
class DailyClip : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart.setbars(seriesdaily, 100);
        chart.state.barsshown = 20;
        dailyscalehigh = yen(1200);
        dailyscalelow = yen(900);
    }
    void expectPoints(DateTime firstdate, Money firstprice, DateTime lastdate, Money lastprice)
    {
        EXPECT_EQ(trendlinefirstdate, firstdate);
        EXPECT_EQ(trendlinefirstprice, firstprice);
        EXPECT_EQ(trendlinelastdate, lastdate);
        EXPECT_EQ(trendlinelastprice, lastprice);
    }
    FakeChartSource chart;
};

TEST_F(DailyClip, AnchorsOnAdjacentBarsGiveTheSegmentBetweenThem)
{
    EXPECT_TRUE(trendlineclip(day(90), yen(1000), day(91), yen(1010), seriesdaily));
    expectPoints(day(90), yen(1000), day(91), yen(1010));
    // The anchors may come in either order.
    EXPECT_TRUE(trendlineclip(day(91), yen(1010), day(90), yen(1000), seriesdaily));
    expectPoints(day(90), yen(1000), day(91), yen(1010));
}

TEST_F(DailyClip, NoLineWithoutTwoDistinctKnownAnchors)
{
    EXPECT_FALSE(trendlineclip(day(90), yen(1000), day(90), yen(1100), seriesdaily));
    expectPoints(-999, none, -999, none);
    EXPECT_FALSE(trendlineclip(day(90), yen(1000), day(500), yen(1100), seriesdaily));
    expectPoints(-999, none, -999, none);
    EXPECT_FALSE(trendlineclip(day(90), yen(1000), day(91), yen(1100), 5));
}

TEST_F(DailyClip, ExtensionRunsTheLineOverEveryShownBarInsideTheScale)
{
    chart.state.ShowTrendlineExtension = true;
    // Anchors before the window: 1 yen a bar from 900 at bar 1, so 980 at bar 81.
    EXPECT_TRUE(trendlineclip(day(1), yen(900), day(2), yen(901), seriesdaily));
    expectPoints(day(81), yen(980), day(100), yen(999));
    // Rising 20 a bar from 1000 at bar 81: 1200 is reached at bar 91 and does not count.
    EXPECT_TRUE(trendlineclip(day(81), yen(1000), day(82), yen(1020), seriesdaily));
    expectPoints(day(81), yen(1000), day(90), yen(1180));
}

TEST_F(DailyClip, TouchingTheScaleEdgeLosesTheBar)
{
    // Only bar 81 (1190) lies inside; bar 82 sits on the high.
    EXPECT_FALSE(trendlineclip(day(81), yen(1190), day(82), yen(1200), seriesdaily));
    expectPoints(day(81), yen(1190), -999, none);
}

TEST_F(DailyClip, EmptyDaysArePassedOver)
{
    chart.state.ShowTrendlineExtension = true;
    chart.barat(seriesdaily, 81).empty = true;
    chart.barat(seriesdaily, 100).empty = true;
    EXPECT_TRUE(trendlineclip(day(81), yen(1000), day(82), yen(1001), seriesdaily));
    expectPoints(day(82), yen(1001), day(99), yen(1018));
}

TEST_F(DailyClip, LinePricesAreRoundedToMoney)
{
    // Slope 100 / 3 as a 32-bit float, intercept 1100 - 2799.9999 as a float: bar 83 lies
    // at 1066.66668... and reads 1066.6667.
    chart.barat(seriesdaily, 84).empty = true;
    EXPECT_TRUE(trendlineclip(day(81), yen(1000), day(84), yen(1100), seriesdaily));
    expectPoints(day(81), yen(1000), day(83), yen(1066.6667));
}

// Minute chart of an evening-session stock, 5-minute bars, two days loaded, day 2 shown.
class MinuteClip : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart.setminutedays(2, 5);
        chart.state.minutedisplayday = 2;
        chart.state.currentstockcode = 1005;
        chart.state.ShowTrendlineExtension = true;
        minutescalehigh = yen(100000);
        minutescalelow = yen(1);
    }
    // A flat-ish line over the whole series: every slot lies inside the scale.
    bool clipWholeDay()
    {
        return trendlineclip(FakeChartSource::slotdate(1, 0), yen(1000),
                             FakeChartSource::slotdate(1, 5), yen(1000.5), seriesminute);
    }
    FakeChartSource chart;
};

TEST_F(MinuteClip, EveningViewKeepsOnlyEveningSlotsNewestFirst)
{
    chart.state.eveningviewmode = 3;
    EXPECT_TRUE(clipWholeDay());
    EXPECT_EQ(trendlinefirstdate, FakeChartSource::slotdate(2, 1435));  // 08:55 next morning
    EXPECT_EQ(trendlinelastdate, FakeChartSource::slotdate(2, 450));    // 16:30
}

TEST_F(MinuteClip, DayViewKeepsOnlySlotsBefore1630)
{
    chart.state.eveningviewmode = 2;
    EXPECT_TRUE(clipWholeDay());
    EXPECT_EQ(trendlinefirstdate, FakeChartSource::slotdate(2, 445));  // 16:25
    EXPECT_EQ(trendlinelastdate, FakeChartSource::slotdate(2, 0));     // 09:00
}

TEST_F(MinuteClip, WindowCutAtBothEndsPassesNoSlot)
{
    chart.state.eveningviewmode = 5;
    chart.state.minutewindowhour = 9;  // 18:00 to 21:00
    EXPECT_FALSE(clipWholeDay());
    EXPECT_EQ(trendlinefirstprice, none);
}

TEST_F(MinuteClip, AnchorsInOneSlotGiveNoLine)
{
    chart.state.eveningviewmode = 1;
    const DateTime slot = FakeChartSource::slotdate(1, 0);
    EXPECT_FALSE(trendlineclip(slot, yen(1000), slot + 1.0 / 1440, yen(1001), seriesminute));
    EXPECT_TRUE(trendlineclip(slot, yen(1000), slot + 5.0 / 1440, yen(1001), seriesminute));
}

TEST_F(MinuteClip, UnextendedLineRunsFromItsLaterAnchorBackToTheEarlier)
{
    chart.state.ShowTrendlineExtension = false;
    const DateTime earlier = FakeChartSource::slotdate(2, 100);
    const DateTime later = FakeChartSource::slotdate(2, 200);
    const minutelinefitter fitter;
    EXPECT_TRUE(fitter.clip(later, yen(1010), earlier, yen(1000)));
    EXPECT_EQ(trendlinefirstdate, later);
    EXPECT_EQ(trendlinelastdate, earlier);
    EXPECT_EQ(trendlinelastprice, yen(1000));
    // A slot without a bar at an anchor ends the line at the next slot inside.
    chart.barat(seriesminute, 288 + 41).empty = true;  // day 2, 200 minutes after 09:00
    EXPECT_TRUE(minutelinefitter().clip(earlier, yen(1000), later, yen(1010)));
    EXPECT_EQ(trendlinefirstdate, FakeChartSource::slotdate(2, 195));
    EXPECT_EQ(trendlinelastdate, earlier);
}

// The fitter places every slot where the mapping does, also when two slots carry one time
// (the newer one counts) or slots have no bar.
TEST_F(MinuteClip, FitterPlacesSlotsAsTheMapping)
{
    chart.state.eveningviewmode = 2;
    const auto expectplaces = [this](const char* name) {
        const minutelinefitter fitter;
        for (int slot = 1; slot <= 2 * 288; ++slot) {
            const DateTime date = chart.barat(seriesminute, slot).date;
            EXPECT_EQ(fitter.x(date, 6000, -999), datetochartx(date, seriesminute, 6000, -999)) << name << slot;
        }
    };
    expectplaces("in order ");
    chart.barat(seriesminute, 288 + 10).empty = true;
    chart.barat(seriesminute, 288 + 20).date = chart.barat(seriesminute, 288 + 21).date;
    expectplaces("one time twice ");
}

}  // namespace
}  // namespace qarn::common
