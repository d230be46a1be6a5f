// The chart-kind entries of minute composite charts 2, 3 and 4, which run chart 1's drawing
// over their own block of settings: each draws the view the chart state asks for, shows the
// replayed bar in its real-time panel, and its caption press shows the days held.

#include <gtest/gtest.h>

#include <string>

#include "chart/captions/caption_press.h"
#include "chart/chart_frame.h"
#include "chart/chart_kinds.h"
#include "minute_composite_fixture.h"
#include "minutechart/minute_composite.h"
#include "settings/ini_sections.h"

namespace qarn::minutechart::testing {
namespace {

/// What tells the charts apart at their entries: the profile, the chart kind's variant and
/// the real-time drawing of the chart.
struct compositeentry {
    const char* name;
    compositeprofile (*profile)();
    int subkind;
    void (*realtimedraw)(const chart::chartpanes&, int&);
};

const compositeentry entries[] = {
    {"Chart2", chart::minutecomposite2profile, 4, minutecomposite2realtimedraw},
    {"Chart3", chart::minutecomposite3profile, 5, minutecomposite3realtimedraw},
    {"Chart4", chart::minutecomposite4profile, 6, minutecomposite4realtimedraw},
};

class MinuteCompositeEntries : public MinuteCompositeTest, public ::testing::WithParamInterface<compositeentry> {
protected:
    MinuteCompositeEntries()
    {
        settings::minutecompositesettingsload();  // the chart's switches at their defaults
        choose(GetParam().profile());
        minutecompositeinstall();
    }
    void drawkind()
    {
        pane.forget();
        int day = 3;
        chart::chartkinddraw(35, GetParam().subkind, {pane, band}, day);
    }
};

TEST_P(MinuteCompositeEntries, TheRealTimePanelRoundsTheBarsVolume)
{
    series.bars(store::MinuteSeries::base, 3, 9, 0, {{1000, 1000, 1000, 1000, 100.0625F}});
    series.build();
    replayat(9, 0);
    drawkind();
    EXPECT_EQ(panel(3), "取引時刻　　09:00");
    EXPECT_EQ(panel(9), "出来高 " + chart::rightaligned("100.063", 10)) << "chart 1's alone shows it unrounded";
}

TEST_P(MinuteCompositeEntries, EachEntryDrawsItsViewAndTheCaptionPressTheDaysHeld)
{
    const int subkind = GetParam().subkind;
    for (int d = 1; d <= 3; ++d) {
        tradeday(d);
    }
    setline(0, 1, 0, "位(0)");
    series.build();
    drawkind();
    EXPECT_EQ(settings::chartsubtype, subkind);
    EXPECT_EQ(chart::chartstate.minutechart.window.days, 1);
    EXPECT_EQ(candles(), 66);

    // The multi-day view wins over the real-time view; the standard view asked for once wins over both.
    chart::chartstate.minutemultiday = true;
    chart::chartstate.minutemultidaydays = 2;
    replayat(9, 30);
    drawkind();
    EXPECT_EQ(chart::chartstate.minutechart.window.days, 2);
    EXPECT_EQ(candles(), 2 * 66);

    chart::chartstate.minutestandardonce = true;
    drawkind();
    EXPECT_FALSE(chart::chartstate.minutestandardonce);
    EXPECT_EQ(candles(), 66);

    chart::chartstate.minutemultiday = false;
    drawkind();
    EXPECT_EQ(candles(), position(9, 30));
    pane.forget();
    int day = 3;
    GetParam().realtimedraw({pane, band}, day);
    EXPECT_EQ(candles(), position(9, 30));
    EXPECT_EQ(panel(3), "取引時刻　　09:30");

    // Shift and Ctrl on the caption: the days held, whatever the multi-day view says.
    pane.forget();
    chart::minutecaptions().multidayviews.at(subkind)(pane, day);
    EXPECT_EQ(chart::chartstate.minutechart.window.days, 3);
    EXPECT_EQ(settings::chartsubtype, subkind);
}

INSTANTIATE_TEST_SUITE_P(Charts, MinuteCompositeEntries, ::testing::ValuesIn(entries),
                         [](const ::testing::TestParamInfo<compositeentry>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qarn::minutechart::testing
