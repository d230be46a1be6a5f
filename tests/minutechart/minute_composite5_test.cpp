// Minute composite chart 5: the composite renderer with twelve lines and the minute chart's
// two moving averages as series of their own. Chart 1's stage tables run with this profile
// in minute_composite_test.cpp; here stand what only chart 5 has.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/chart_kinds.h"
#include "minute_composite_fixture.h"
#include "minutechart/minute_values.h"
#include "settings/ini_sections.h"

namespace qarn::minutechart::testing {
namespace {

class MinuteComposite5Test : public MinuteCompositeTest {
protected:
    MinuteComposite5Test()
    {
        settings::minutecompositesettingsload();  // the chart's switches and the averages at their defaults
        choose(chart::minutecomposite5profile());
    }

    /// Both averages switched on with their lengths, over day 3's trades after a day 2
    /// that ended at 900, so that the averages of day 3's first slots reach below its prices.
    void averagesover(int length1, int length2)
    {
        settings::complexchart5_idou = 1;
        settings::timeidou1_check = settings::timeidou2_check = 1;
        settings::timeidou1_number = static_cast<std::int16_t>(length1);
        settings::timeidou2_number = static_cast<std::int16_t>(length2);
        series.session(store::MinuteSeries::base, 2, 14, 0, 15, 25, [](int) { return 900; });
        tradeday(3);
    }
    std::vector<DrawCall> averagesegments(int k) const
    {
        return shown(DrawKind::Line, k == 1 ? settings::timeidou1_color : settings::timeidou2_color);
    }
    /// Average k at a slot as the minute chart computes it.
    static Money averageat(int k, long long slot)
    {
        return chart::moneyof(minuteaverage(k == 1 ? settings::timeidou1_number : settings::timeidou2_number, slot));
    }
    bool labelled(Money value) const
    {
        const std::vector<std::string> all = texts();
        return std::find(all.begin(), all.end(), chart::pricelabel(value, 3)) != all.end();
    }

    static constexpr std::size_t traded = 77;  // segments into positions 2 to 78 (15:25)
};

TEST(MinuteCompositeProfiles, ChartFiveIsChartOneWithTwelveLinesAndTwoAverages)
{
    const chart::compositeprofile one = chart::minutecomposite1profile();
    const chart::compositeprofile five = chart::minutecomposite5profile();
    const struct {
        const chart::compositeprofile& profile;
        int chartnumber, subkind;
        std::size_t lines, averages;
        const std::uint8_t* candles;
        const std::int16_t* erase;
        const std::int16_t* selected;
        const std::uint8_t* averageswitch;
    } rows[] = {
        {one, 4, 3, 6, 0, &settings::complex_dailychart_check, &settings::complex_dailychart_yesterdayline_erase,
         &settings::Complex4chartDefault, nullptr},
        {five, 8, 7, 12, 2, &settings::complex_dailychart5_check, &settings::complex_dailychart5_yesterdayline_erase,
         &settings::Complex8chartDefault, &settings::complexchart5_idou},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.chartnumber);
        EXPECT_EQ(row.profile.code, 35);
        EXPECT_EQ(row.profile.chartnumber, row.chartnumber);
        EXPECT_EQ(row.profile.subkind, row.subkind);
        EXPECT_TRUE(row.profile.minuterules);
        EXPECT_EQ(row.profile.fixedswitch, &settings::FixKabukaTChart);
        EXPECT_EQ(row.profile.lines().size(), row.lines);
        EXPECT_EQ(row.profile.averages.size(), row.averages);
        EXPECT_EQ(row.profile.candles, row.candles);
        EXPECT_EQ(row.profile.erasepreviousclose, row.erase);
        EXPECT_EQ(row.profile.chart->selected, row.selected);
        EXPECT_EQ(row.profile.averageswitch, row.averageswitch);
    }
    EXPECT_EQ(five.lines()[6].check, &settings::complex91_check);
    EXPECT_EQ(five.lines()[11].scalemode, &settings::complex96_maxminid);
    EXPECT_EQ(five.averages[0].length, &settings::timeidou1_number);
    EXPECT_EQ(five.averages[1].latest, &chart::chartstate.latestvalues.timeidou2value);
}

// ---- Twelve lines -------------------------------------------------------------------

TEST_F(MinuteComposite5Test, TwelveLinesDrawInOrderAndFillEveryLatestValue)
{
    tradeday(3);
    for (std::size_t n = 0; n < 12; ++n) {
        setline(n, 1, 0, "位(0) + " + std::to_string(n));
    }
    settings::Complex8chartDefault = 12;
    setting(profile.lines()[11].title) = "十二本目 説明";
    drawstandard();

    EXPECT_EQ(settings::chartsubtype, 7);
    EXPECT_EQ(label(7), "【十二本目】");
    const Money latest = (2 * 288 + position(15, 25) - 864) * M;
    for (std::size_t n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(segments(n).size(), traded);
        EXPECT_EQ(chart::chartstate.latestvalues.compositelatest[n], latest + static_cast<Money>(n) * M);
    }
    EXPECT_EQ(label(8), settings::complex96_koumoku + ":" + platform::formatNumber(latest / M + 11));

    // Within a slot the lines follow in their order, line 12 on top, and the candle last.
    const std::set<platform::Color> colours(std::begin(linecolour), std::end(linecolour));
    std::vector<platform::Color> order;
    for (const DrawCall& call : pane.shown(DrawKind::Line)) {
        if (call.x1 == W / 90 * 0.5 && colours.contains(call.color)) {
            order.push_back(call.color);
        }
    }
    ASSERT_GE(order.size(), 12u);
    for (std::size_t n = 0; n < 12; ++n) {
        EXPECT_EQ(order[n], static_cast<platform::Color>(linecolour[n])) << n;
    }

    // Line 7 selected while off: the default title of its number and no legend.
    setline(6, 0, 0);
    settings::Complex8chartDefault = 7;
    drawstandard();
    EXPECT_EQ(label(7), "【分足複合チャート７】");
    EXPECT_EQ(label(8), "");
    settings::Complex8chartDefault = 13;  // hand-edited: reads as line 1
    drawstandard();
    EXPECT_EQ(label(8), settings::complex81_koumoku + ":" + platform::formatNumber(latest / M));
}

TEST_F(MinuteComposite5Test, TheGroupsMergeOverTwelveLinesWithMembersAmongTheLastSix)
{
    // Lines 2, 5 and 9 of mode 10 take the union of their ranges; lines 4 and 12 of mode 20
    // another; line 7 of mode 10 is off and keeps its range; mode 0 is never touched.
    const std::vector<compositeline>& lines = profile.lines();
    std::vector<chart::valuerange> ranges(12, chart::valuerange{.max = 1 * M, .min = 0});
    const struct {
        std::size_t line;
        int check, mode;
        chart::valuerange range;
    } members[] = {
        {1, 1, 10, {.max = 50 * M, .min = 10 * M}}, {4, 1, 10, {.max = 30 * M, .min = -20 * M}},
        {8, 1, 10, {.max = 70 * M, .min = 0}},      {6, 0, 10, {.max = 500 * M, .min = 400 * M}},
        {3, 1, 20, {.max = 3 * M, .min = 2 * M}},   {11, 1, 20, {.max = 9 * M, .min = 8 * M}},
    };
    for (const auto& member : members) {
        setline(member.line, member.check, member.mode);
        ranges[member.line] = member.range;
    }
    chart::compositescalemerge(lines, ranges);
    for (const std::size_t n : {1, 4, 8}) {
        EXPECT_EQ(ranges[n].max, 70 * M) << n;
        EXPECT_EQ(ranges[n].min, -20 * M) << n;
    }
    EXPECT_EQ(ranges[6].max, 500 * M);
    for (const std::size_t n : {3, 11}) {
        EXPECT_EQ(ranges[n].max, 9 * M) << n;
        EXPECT_EQ(ranges[n].min, 2 * M) << n;
    }
    EXPECT_EQ(ranges[0].max, 1 * M);

    // Through the drawing: line 9 selected shows the group's scale of lines 2 and 9.
    tradeday(3);
    setline(1, 1, 10, "位(0) * 0 - 20");
    setline(8, 1, 10, "位(0) * 0 + 70");
    settings::Complex8chartDefault = 9;
    drawstandard();
    EXPECT_TRUE(labelled(70 * M));
    EXPECT_TRUE(labelled(-20 * M));
}

TEST_F(MinuteComposite5Test, TheGridFallsBackOnlyWhenAllTwelveLinesAndTheCandlesAreOff)
{
    tradeday(3);
    setting(profile.candles) = 0;
    terms.value = 40;
    setline(6, 1, 0);
    settings::Complex8chartDefault = 7;
    drawstandard();
    EXPECT_TRUE(labelled(44 * M)) << "line 7's own scale, 40 widened by a tenth";
    EXPECT_TRUE(labelled(36 * M));

    setline(6, 0, 0);
    drawstandard();
    EXPECT_TRUE(labelled(100 * M));
    EXPECT_TRUE(labelled(-100 * M));
}

TEST_F(MinuteComposite5Test, ThePriceScaleFollowsTheChartsOwnCandleAndPreviousCloseSwitches)
{
    tradeday(3);  // day 2 has no trade; its previous close is 997, day 3's 998
    const struct {
        const char* name;
        int day, candles;
        std::int16_t erase;
        double high, low;
    } cases[] = {
        {"traded day", 3, 1, 0, 1006, 998},
        {"no trade: the previous close widened by a tenth", 2, 1, 0, 997 + 99.7, 997 - 99.7},
        {"no trade, previous close erased", 2, 1, -1, 100, -100},
        {"candles off: the previous close raises the top", 3, 0, 0, 998, -100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        settings::complex_dailychart5_check = static_cast<std::uint8_t>(c.candles);
        settings::complex_dailychart5_yesterdayline_erase = c.erase;
        drawstandard(c.day);
        EXPECT_EQ(common::minutescalehigh, chart::moneyof(c.high));
        EXPECT_EQ(common::minutescalelow, chart::moneyof(c.low));
    }
}

// ---- The averages as series ------------------------------------------------------

TEST_F(MinuteComposite5Test, TheAveragesDrawOnTheCandleScaleTheyWidenAndLeaveTheirLatestValues)
{
    averagesover(3, 12);
    drawstandard();
    EXPECT_EQ(averagesegments(1).size(), traded);
    EXPECT_EQ(averagesegments(2).size(), traded) << "they stop at the newest trade as the lines do";
    // Day 3's first 12-slot average holds eleven closes of 900: the candle scale reaches down to it.
    const Money lowest = averageat(2, series.slot(3, 9, 0));
    EXPECT_LT(lowest, 998 * M);
    EXPECT_EQ(common::minutescalelow, lowest);
    EXPECT_EQ(common::minutescalehigh, 1006 * M);
    // Drawn on the candle scale: the average's first point at its height there.
    const DrawCall first = averagesegments(2).front();
    EXPECT_NEAR(first.y1, 0, 1e-6);
    // The window's last slot (16:25) reads the newest trade's averages.
    EXPECT_EQ(chart::chartstate.latestvalues.timeidou1value, averageat(1, series.slot(3, 15, 25)));
    EXPECT_EQ(chart::chartstate.latestvalues.timeidou2value, averageat(2, series.slot(3, 15, 25)));

    // Lines to the chart's end: both run on, flat after the newest trade.
    settings::RealChartLastView = -1;
    drawstandard();
    const std::vector<DrawCall> toend = averagesegments(1);
    ASSERT_EQ(toend.size(), 89u);
    EXPECT_DOUBLE_EQ(toend.back().y1, toend.back().y2);
}

struct switchcase {
    const char* name;
    int idou, check1, check2;
    bool drawn1, drawn2, latest;
    int scalelowaverage;  // the average whose lowest value is the candle scale's bottom; 0 none
};

TEST_F(MinuteComposite5Test, EachSwitchTakesItsAverageOut)
{
    const switchcase cases[] = {
        {"both on", 1, 1, 1, true, true, true, 2},
        {"averages off", 0, 1, 1, false, false, false, 0},
        {"first off", 1, 0, 1, false, true, true, 2},
        {"second off", 1, 1, 0, true, false, true, 1},
    };
    averagesover(3, 12);
    for (const switchcase& c : cases) {
        SCOPED_TRACE(c.name);
        settings::complexchart5_idou = static_cast<std::uint8_t>(c.idou);
        settings::timeidou1_check = static_cast<std::uint8_t>(c.check1);
        settings::timeidou2_check = static_cast<std::uint8_t>(c.check2);
        chart::chartstate.latestvalues.timeidou1value = 77 * M;
        drawstandard();
        EXPECT_EQ(averagesegments(1).size(), c.drawn1 ? traded : 0u);
        EXPECT_EQ(averagesegments(2).size(), c.drawn2 ? traded : 0u);
        EXPECT_EQ(chart::chartstate.latestvalues.timeidou1value != 77 * M, c.latest)
            << "a switched-off average is still computed; the averages switched off keep their values";
        EXPECT_EQ(common::minutescalelow, c.scalelowaverage == 0 ? 998 * M
                                                                 : averageat(c.scalelowaverage, series.slot(3, 9, 0)));
    }
}

TEST_F(MinuteComposite5Test, AnAverageWithoutAnyValueDrawsNothingAndWidensNothing)
{
    averagesover(3, 100);  // 100 slots: more than the loaded days traded
    for (const int candles : {1, 0}) {
        SCOPED_TRACE(candles);
        setting(profile.candles) = static_cast<std::uint8_t>(candles);
        drawstandard();
        EXPECT_TRUE(averagesegments(2).empty());
        EXPECT_EQ(averagesegments(1).size(), traded);
        EXPECT_EQ(chart::chartstate.latestvalues.timeidou2value, chart::novaluemoney);
    }
    setting(profile.candles) = 1;
    settings::timeidou1_check = 0;
    drawstandard();
    EXPECT_EQ(common::minutescalelow, 998 * M) << "not pulled down to 0";
    EXPECT_EQ(common::minutescalehigh, 1006 * M);
}

TEST_F(MinuteComposite5Test, AFlatAverageWithTheCandlesOffStandsAtHalfHeight)
{
    settings::complexchart5_idou = 1;
    series.session(store::MinuteSeries::base, 3, 9, 0, 15, 25, [](int) { return 1000; });
    setting(profile.candles) = 0;
    for (const compositeview& view : {standardcompositeview(), realtimecompositeview()}) {
        SCOPED_TRACE(view.name);
        drawview(view, {series.day(3) + platform::timeSerial(12, 0, 0), position(12, 0)});
        const std::vector<DrawCall> flat = averagesegments(1);
        ASSERT_FALSE(flat.empty());
        for (const DrawCall& call : flat) {
            EXPECT_DOUBLE_EQ(call.y1, H / 2);
            EXPECT_DOUBLE_EQ(call.y2, H / 2);
        }
    }
}

TEST_F(MinuteComposite5Test, OnTheFixedPriceScaleAnAverageKeepsInsideItWhole)
{
    averagesover(3, 12);
    settings::FixKabukaScale = -1;
    settings::FixKabukaTakane = 1004;
    settings::FixKabukaYasune = 1001;
    drawstandard();
    EXPECT_EQ(common::minutescalehigh, 1004 * M);
    for (const int k : {1, 2}) {
        const std::vector<DrawCall> inside = averagesegments(k);
        EXPECT_LT(inside.size(), traded) << k;
        for (const DrawCall& call : inside) {
            EXPECT_GE(std::min(call.y1, call.y2), -1e-6) << k;
            EXPECT_LE(std::max(call.y1, call.y2), H + 1e-6) << k;
        }
    }
}

TEST_F(MinuteComposite5Test, LiveRedrawsKeepTheAveragesUnderTheChartsOwnEntries)
{
    averagesover(3, 12);
    setline(11, 1, 0);  // line 12, flat at 50: its entries lie beside the averages'
    drawstandard();
    EXPECT_EQ(linecachesize(), 3u * 90) << "three entries a slot";
    const double before = averagesegments(1)[10].y2;

    // An earlier close changes: a live redraw keeps what it had, a full one does not.
    chart::chartstate.keeplinecache = true;
    series.bar(store::MinuteSeries::base, 3, 9, 50).close = 1003.5F;
    drawstandard();
    EXPECT_DOUBLE_EQ(averagesegments(1)[10].y2, before);
    for (const DrawCall& call : segments(11)) {
        EXPECT_DOUBLE_EQ(call.y2, H / 2) << "line 12 reads its own entries";
    }
    chart::chartstate.keeplinecache = false;
    drawstandard();
    EXPECT_NE(averagesegments(1)[10].y2, before);

    // The real-time view keeps nothing.
    linecacheclear();
    drawview(realtimecompositeview(), {series.day(3) + platform::timeSerial(10, 0, 0), position(10, 0)});
    EXPECT_EQ(linecachesize(), 0u);
}

TEST_F(MinuteComposite5Test, TheRealTimeViewEndsTheAveragesAtTheBarNow)
{
    averagesover(3, 12);
    chart::chartstate.latestvalues.timeidou1value = 77 * M;
    drawview(realtimecompositeview(), {series.day(3) + platform::timeSerial(10, 0, 0), position(10, 0)});
    EXPECT_EQ(averagesegments(1).size(), static_cast<std::size_t>(position(10, 0) - 1));
    EXPECT_EQ(chart::chartstate.latestvalues.timeidou1value, 77 * M) << "the window's last slot lies after the bar now";

    // At the day's end the window's last slot is elapsed and its averages are published.
    drawview(realtimecompositeview(), {series.day(4) + platform::timeSerial(8, 55, 0), perday});
    EXPECT_EQ(averagesegments(1).size(), traded);
    EXPECT_EQ(chart::chartstate.latestvalues.timeidou1value, averageat(1, series.slot(3, 15, 25)));
}

// ---- The entry ----------------------------------------------------------------------

TEST_F(MinuteComposite5Test, TheChartKindDrawsTheStandardViewAndTheReplayedMinute)
{
    minutecompositeinstall();
    averagesover(3, 12);
    series.build();
    int day = 3;
    chart::chartkinddraw(35, 7, {pane, band}, day);
    EXPECT_EQ(settings::chartsubtype, 7);
    EXPECT_EQ(candles(), 66);
    EXPECT_EQ(averagesegments(1).size(), traded);

    series.bar(store::MinuteSeries::base, 3, 9, 30).volume = 1234.5678F;
    replayat(9, 30);
    pane.forget();
    chart::chartkinddraw(35, 7, {pane, band}, day);
    EXPECT_EQ(candles(), position(9, 30));
    pane.forget();
    minutecomposite5realtimedraw({pane, band}, day);
    EXPECT_EQ(candles(), position(9, 30));
    EXPECT_EQ(panel(3), "取引時刻　　09:30");
    EXPECT_EQ(panel(9), "出来高 " + chart::rightaligned("1234.568", 10)) << "the bar's volume to three decimals";
}

}  // namespace
}  // namespace qarn::minutechart::testing
