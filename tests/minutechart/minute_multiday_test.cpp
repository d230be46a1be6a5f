/*
 * Tests the minute chart over several days: which days and slots the window takes in, what is
 * drawn for them, and how times map to positions across it. The fixture trades three days, the
 * last being 12/16, and asks for two. Some tests call multidaywindowof directly, while others draw
 * and then read the recorded calls, captions and panels. The mapping functions in common work on
 * the window left by the last draw, so draw() has to come before them. A day counts 288
 * five-minute slots from 09:00 to 08:55 of the next morning.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "chart/chart_frame.h"
#include "common/chart_mapping.h"
#include "minute_chart_fixture.h"
#include "minutechart/minute_multiday.h"

namespace qarn::minutechart::testing {
namespace {

using platform::timeSerial;

class MultidayView : public MinuteChartTest {
protected:
    MultidayView()
    {
        chart::chartstate.minutemultiday = true;
        chart::chartstate.minutemultidaydays = 2;
        // The daily series stops one day short of 12/16, the third minute day. The last test
        // extends it to cover that day.
        dailyupto(3);
        for (int d = 1; d <= 3; ++d) {
            tradeday(d);
        }
    }
    // Counts only boxes in the rising colour, so it equals the number of traded slots as long as
    // the fixture's bars are drawn in that colour.
    int candles() const { return static_cast<int>(shown(DrawKind::Box, settings::chartup_color).size()); }
};

TEST_F(MultidayView, TwoWholeDaysWithThePreviousCloseOfEach)
{
    draw();
    const auto& window = chart::chartstate.minutechart.window;
    EXPECT_EQ(window.days, 2);
    EXPECT_EQ(window.dayfile, 3);
    // Two days of 66 traded slots each.
    EXPECT_EQ(candles(), 132);
    const std::vector<DrawCall> lines = closelines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_DOUBLE_EQ(lines[0].x2, W / 2);
    EXPECT_DOUBLE_EQ(lines[1].x1, W / 2);
    // Here y grows with the price, so the line for 998 has the greater y1.
    EXPECT_GT(lines[1].y1, lines[0].y1) << "the day before 12/16 closed at 998, the day before 12/15 at 997";
    EXPECT_EQ(label(10), "26/12/15-26/12/16");
    EXPECT_EQ(common::minutescalelow, chart::moneyof(997));
    // The last day is newer than the daily series: its 09:00 slot against the newest bar.
    EXPECT_EQ(panel(3), "日付 2026/12/16");
    EXPECT_EQ(panel(8), "前日比 " + chart::rightaligned("2", 10));
}

TEST_F(MultidayView, ALowDayNumberIsRaisedAndTheDaysStayWithinTheLoadedOnes)
{
    chart::chartstate.minutemultidaydays = 5;
    int dayfile = 1;
    // The argument is passed by reference: five days are asked for, three are loaded, and day file
    // 1 is raised to 3 so that three days can end there.
    EXPECT_EQ(multidaywindowof(dayfile).days, 3);
    EXPECT_EQ(dayfile, 3) << "written back";

    settings::DaytimeFileViewcount = 2;  // day file 1 is not loaded
    EXPECT_EQ(multidaywindowof(dayfile).days, 2);

    settings::minutefilecount = 2;
    // Set back to 1 because the first call above wrote 3 into it.
    dayfile = 1;
    EXPECT_EQ(multidaywindowof(dayfile).dayfile, 2) << "never above the day files there are";

    chart::chartstate.minutemultiday = false;  // the days held, as the caption press asks
    settings::minutefilecount = settings::DaytimeFileViewcount = 3;
    dayfile = 3;
    EXPECT_EQ(multidaywindowof(dayfile).days, 3);
}

TEST_F(MultidayView, TheTwoDayWindowCutsBothEndsAndDrawsNoCloseNorTrendLines)
{
    chart::chartstate.minutemultidayoption = 1;  // 16:30 of 12/15 to 10:55 of 12/16
    store::minutetrendlines.reset(10);
    // Both ends lie inside the window, at 09:00 and 10:00 of the last day, so the line's absence
    // below is due to the window option and not to its times.
    store::minutetrendlines[1] = {series.day(3) + timeSerial(9, 0, 0), chart::moneyof(1000),
                                  series.day(3) + timeSerial(10, 0, 0), chart::moneyof(1006)};
    store::minutetrendlinecount = 1;
    settings::ShowTrendline = -1;
    int dayfile = 3;
    const multidaywindow window = multidaywindowof(dayfile);
    // From 09:00 to 16:30 there are 90 slots to cut from the first day. The last day keeps the 24
    // slots before 11:00, so 288 - 24 = 264 are cut, and 576 - 90 - 264 = 222 remain.
    EXPECT_EQ(window.startcut, 90);
    EXPECT_EQ(window.endcut, 264);
    EXPECT_EQ(window.positions(), 222);
    draw();
    EXPECT_TRUE(closelines().empty());
    EXPECT_TRUE(shown(DrawKind::Line, settings::charttrendline_color).empty());
    EXPECT_EQ(candles(), 24) << "09:00 to 10:55 of the day";
    std::string first;
    for (const DrawCall& call : pane.shown(DrawKind::Text)) {
        if (call.x1 == 0 && first.empty()) {
            first = call.text;  // the label at the window's left end
        }
    }
    EXPECT_EQ(first, "16:30");
    bool rightedge = false;  // the slot after the window was never filled: a midnight line
    for (const DrawCall& call : shown(DrawKind::Line, settings::chartline_color)) {
        // A dotted vertical line at the pane's right edge, with a small tolerance because the
        // position is computed in floating point.
        rightedge = rightedge || (call.style == platform::LineStyle::Dot && call.x1 == call.x2 && std::abs(call.x1 - W) < 0.01);
    }
    EXPECT_TRUE(rightedge);
    const std::vector<std::string> all = texts();
    EXPECT_NE(std::find(all.begin(), all.end(), "12/16 "), all.end());
}

TEST_F(MultidayView, TimesThatLeaveNoSlotDrawTheEmptyFrame)
{
    chart::chartstate.minutemultidayoption = 1;
    chart::chartstate.minutemultidaystart = 1439;
    chart::chartstate.minutemultidayend = 0;
    // A window without slots must neither fail nor leave the pane hidden.
    draw();
    EXPECT_EQ(candles(), 0);
    EXPECT_TRUE(chart::chartstate.lowercaptions.paneshown);
}

TEST_F(MultidayView, TrendLinesMapOntoTheDaysDrawn)
{
    chart::chartstate.minutemultidaydays = 5;  // three are there
    store::minutetrendlines.reset(10);
    store::minutetrendlines[1] = {series.day(2) + timeSerial(9, 0, 0), chart::moneyof(1000),
                                  series.day(3) + timeSerial(9, 0, 0), chart::moneyof(1000)};
    store::minutetrendlinecount = 1;
    settings::ShowTrendline = -1;
    // Without extension the line stops at its own end points, so its larger x is the position of
    // the 09:00 slot on day 3.
    settings::ShowTrendlineExtension = 0;
    draw();
    EXPECT_EQ(chart::chartstate.minutechart.window.days, 3);
    const std::vector<DrawCall> lines = shown(DrawKind::Line, settings::charttrendline_color);
    ASSERT_EQ(lines.size(), 1u);
    const double slot = W / (3 * 288);
    // Two full days come first, 576 slots, and half a slot more reaches the middle of the next:
    // 576.5 slots of 864.
    const double day3 = 2 * 288 * slot + slot / 2;  // the 09:00 slot of the third day shown
    EXPECT_NEAR(std::max(lines[0].x1, lines[0].x2), day3, 0.01);  // as a 32-bit float
}

TEST_F(MultidayView, TheCursorAndTheTrendLinesMapThroughTheWindowDrawn)
{
    chart::chartstate.lowerpanewidth = static_cast<int>(W);
    series.bars(store::MinuteSeries::base, 3, 20, 0, {{1003, 1003, 1003, 1003, 100}});
    const platform::DateTime eight = series.day(3) + timeSerial(20, 0, 0);
    const platform::DateTime ten = series.day(3) + timeSerial(10, 0, 0);

    // Two days asked, one loaded: that day is drawn whole, 288 slots, although the day
    // view of a plain stock ends at 16:30.
    settings::DaytimeFileViewcount = 1;
    draw();
    ASSERT_EQ(chart::chartstate.minutechart.window.days, 1);
    EXPECT_EQ(common::minuteslotunder(static_cast<float>(W) - 1), series.slot(3, 8, 55))
        << "the right edge: 08:55 of the next morning";
    // 20:00 is 11 hours or 132 slots after 09:00, and the half puts the result in the middle of
    // its slot.
    EXPECT_EQ(common::datetochartx(eight, common::seriesminute, static_cast<int>(W), -999), 132.5 * W / 288);

    // The two-day window from 16:30 of the day before to 11:00: 222 slots from day 2's 91st.
    settings::DaytimeFileViewcount = 3;
    chart::chartstate.minutemultidayoption = 1;
    draw();
    const long long first = series.slot(2, 16, 30);
    EXPECT_EQ(common::minuteslotunder(0), first);
    EXPECT_EQ(common::minuteslotunder(static_cast<float>(W) - 1), series.slot(3, 10, 55));
    // From 16:30 to the next 09:00 there are 198 slots and to 10:00 another 12, so the point lies
    // 210.5 slots into the 222.
    EXPECT_FLOAT_EQ(common::datetochartx(ten, common::seriesminute, static_cast<int>(W), -999),
                    static_cast<float>((static_cast<double>(series.slot(3, 10, 0) - first) + 0.5) * W / 222));
}

TEST_F(MultidayView, TheLastDayWithItsDailyBarReadsThatBar)
{
    dailyupto(4);  // 12/16 closes at 999 after 998
    draw();
    EXPECT_EQ(panel(7), "終値 " + chart::rightaligned("999", 10));
    EXPECT_EQ(panel(8), "前日比 " + chart::rightaligned("1", 10));
}

}  // namespace
}  // namespace qarn::minutechart::testing
