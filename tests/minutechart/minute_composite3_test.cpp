// Minute composite chart 3: chart 1 over the third block of minute composite settings.
// Chart 1's stage tables run with this profile in minute_composite_test.cpp and
// minute_composite_multiday_test.cpp, its entries with charts 2's and 4's in
// minute_composite_entries_test.cpp; here stands what only chart 3 does.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/chart_frame.h"
#include "minute_composite_fixture.h"
#include "minutechart/minute_composite_multiday.h"
#include "settings/ini_sections.h"

namespace qarn::minutechart::testing {
namespace {

class MinuteComposite3Test : public MinuteCompositeTest {
protected:
    MinuteComposite3Test()
    {
        settings::minutecompositesettingsload();  // the chart's candles and close at their defaults
        choose(chart::minutecomposite3profile());
    }

    /// Day 3 traded in every slot of the day session, 09:00 to 16:25, line 1 on with mode 4
    /// so that it could run to the window's end.
    void tradewholewindow()
    {
        series.session(store::MinuteSeries::base, 3, 9, 0, 16, 25, [](int k) { return 1000 + k % 7; });
        setline(0, 1, 4, "位(0)");
    }
    /// The dotted hour lines: vertical lines in the line colour.
    std::size_t hourlines() const
    {
        std::size_t count = 0;
        for (const DrawCall& call : shown(DrawKind::Line, settings::chartline_color)) {
            count += call.style == platform::LineStyle::Dot && call.x1 == call.x2 ? 1 : 0;
        }
        return count;
    }

    static constexpr int window = 90;  // 09:00 to 16:25
};

TEST(MinuteCompositeProfiles, ChartThreeIsChartOneOverTheThirdBlock)
{
    const chart::compositeprofile one = chart::minutecomposite1profile();
    const chart::compositeprofile three = chart::minutecomposite3profile();
    EXPECT_EQ(three.code, 35);
    EXPECT_EQ(three.chartnumber, 6);
    EXPECT_EQ(three.subkind, 5);
    EXPECT_TRUE(three.minuterules);
    EXPECT_EQ(three.fixedswitch, &settings::FixKabukaTChart);
    EXPECT_EQ(three.candles, &settings::complex_dailychart3_check);
    EXPECT_EQ(three.erasepreviousclose, &settings::complex_dailychart3_yesterdayline_erase);
    EXPECT_EQ(three.chart->selected, &settings::Complex6chartDefault);
    ASSERT_EQ(three.lines().size(), 6u);
    EXPECT_EQ(three.lines()[0].check, &settings::complex61_check);
    EXPECT_EQ(three.lines()[5].scalemode, &settings::complex66_maxminid);
    EXPECT_TRUE(three.averages.empty());
    // Its differences from chart 1: on the pane, and on the page.
    EXPECT_TRUE(three.lastslotempty);
    EXPECT_FALSE(one.lastslotempty);
    EXPECT_FALSE(three.slotvolumeunrounded);
    EXPECT_TRUE(one.slotvolumeunrounded);
    EXPECT_TRUE(three.printdateafterblanks);
    EXPECT_FALSE(one.printdateafterblanks);
    const auto gates = [](const chart::printcolourtable& table) {
        return std::vector<const std::int32_t*>{table.text.gate,         table.grid.gate,
                                                table.previousclose.gate, table.trendlines.gate,
                                                table.bottomfigures.gate, table.topfigures.gate,
                                                table.rising.gate,        table.falling.gate,
                                                table.linegate};
    };
    EXPECT_EQ(gates(three.colours), gates(one.colours)) << "the day's page gates as chart 1's";
    ASSERT_TRUE(three.multidaycolours.has_value());
    std::vector<const std::int32_t*> multiday = gates(one.colours);
    multiday[6] = multiday[7] = multiday[8] = &settings::chartline_color;  // candles and lines
    EXPECT_EQ(gates(*three.multidaycolours), multiday) << "over several days the grid's gates candles and lines";
}

TEST_F(MinuteComposite3Test, TheStandardViewLeavesTheLastSlotEmptyWhereTheOtherTargetsDrawIt)
{
    tradewholewindow();
    const struct {
        const char* name;
        compositeprofile chosen;
        compositeview view;
        barnow now;
        bool print;
        int drawn;  // positions with a candle; segments join all but the first
    } cases[] = {
        {"chart 3 standard", chart::minutecomposite3profile(), standardcompositeview(), {}, false, window - 1},
        {"chart 1 standard", chart::minutecomposite1profile(), standardcompositeview(), {}, false, window},
        {"chart 3 real-time", chart::minutecomposite3profile(), realtimecompositeview(),
         {series.day(3) + platform::timeSerial(16, 25, 0), window}, false, window},
        {"chart 3 on paper", chart::minutecomposite3profile(), standardcompositeview(), {}, true, window},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        choose(c.chosen);
        tradewholewindow();
        series.build();
        pane.forget();
        minutecompositedraw(c.print ? minutepane(pane, printedpage{true}) : minutepane(pane, m), profile, 3, c.view, c.now);
        EXPECT_EQ(candles(), c.drawn);
        const std::vector<DrawCall> drawn = segments(0);
        ASSERT_EQ(drawn.size(), static_cast<std::size_t>(c.drawn - 1));
        EXPECT_DOUBLE_EQ(drawn.back().x2, (c.drawn - 0.5) * (W / window)) << "the line ends at the last drawn slot";
    }
    // The newest trade's values are still published from the empty slot.
    choose(chart::minutecomposite3profile());
    tradewholewindow();
    drawstandard();
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest[0], (2 * 288 + window - 864) * M);
    EXPECT_EQ(chart::chartstate.minuteendslot, window);
}

TEST_F(MinuteComposite3Test, TheEmptyLastSlotHasNoHourLineWhereChartOneDrawsOne)
{
    // Hour bars: the day session 09:00 to 16:00 in eight slots, the last one a whole hour.
    qarn::testing::MinuteSeriesFixture hours{3, 60};
    hours.build();
    minutecompositedraw(minutepane(pane, m), profile, 3, standardcompositeview());
    EXPECT_EQ(hourlines(), 6u) << "10:00 to 15:00";
    pane.forget();
    minutecompositedraw(minutepane(pane, m), chart::minutecomposite1profile(), 3, standardcompositeview());
    EXPECT_EQ(hourlines(), 7u) << "10:00 to 16:00";
    pane.forget();
    minutecompositedraw(minutepane(pane, m), profile, 3, realtimecompositeview(),
                        {hours.day(3) + platform::timeSerial(16, 0, 0), 8});
    EXPECT_EQ(hourlines(), 7u);
}

}  // namespace
}  // namespace qarn::minutechart::testing
