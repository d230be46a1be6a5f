// Minute composite chart 5 over several days and on paper: its twelve lines and two
// averages across the days, the averages' ranges and latest values as the multi-day view
// and its page take them, and the chart's own rule for erasing the previous close on the
// page. The cases every minute composite chart shares run with this chart in
// minute_composite_multiday_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/chart_kinds.h"
#include "chart/chart_window.h"
#include "common/number_helpers.h"
#include "minute_composite_fixture.h"
#include "minutechart/minute_composite_multiday.h"
#include "minutechart/minute_composite_print.h"
#include "minutechart/minute_values.h"
#include "settings/ini_sections.h"

namespace qarn::minutechart::testing {
namespace {

using platform::Color;
using platform::LineStyle;


class MinuteComposite5Days : public MinuteCompositeTest {
protected:
    MinuteComposite5Days()
    {
        settings::minutecompositesettingsload();
        choose(chart::minutecomposite5profile());
        chart::chartstate.minutemultiday = true;
        chart::chartstate.minutemultidaydays = 3;
        chart::chartstate.printincolour = true;
        settings::mainchartshare = 0.5;
        page.setFontSize(9);
        minutecompositeinstall();
        for (int d = 1; d <= 3; ++d) {
            tradeday(d);
        }
    }

    void averageson(int length1, int length2)
    {
        settings::complexchart5_idou = 1;
        settings::timeidou1_check = settings::timeidou2_check = 1;
        settings::timeidou1_number = static_cast<std::int16_t>(length1);
        settings::timeidou2_number = static_cast<std::int16_t>(length2);
    }
    void drawmultiday()
    {
        series.build();
        pane.forget();
        int day = 3;
        chart::chartkinddraw(35, 7, {pane, band}, day);
    }
    void print()
    {
        series.build();
        page.forget();
        int day = 3;
        chart::chartkindprint(35, 7, page, day);
    }

    static Money averageat(int k, long long slot)
    {
        return chart::moneyof(minuteaverage(k == 1 ? settings::timeidou1_number : settings::timeidou2_number, slot));
    }
    std::vector<DrawCall> oncanvas(const RecordingCanvas& canvas, DrawKind kind, Color colour) const
    {
        std::vector<DrawCall> result;
        for (const DrawCall& call : canvas.calls()) {
            if (call.kind == kind && call.color == colour) {
                result.push_back(call);
            }
        }
        return result;
    }
    std::vector<DrawCall> averagesegments(const RecordingCanvas& canvas, int k) const
    {
        return oncanvas(canvas, DrawKind::Line,
                        chart::colourof(k == 1 ? settings::timeidou1_color : settings::timeidou2_color));
    }
    /// The dash-dot levels across the whole width or a day's share of it.
    static std::size_t previouscloselevels(const RecordingCanvas& canvas)
    {
        return static_cast<std::size_t>(std::count_if(canvas.calls().begin(), canvas.calls().end(), [](const DrawCall& c) {
            return c.kind == DrawKind::Line && c.style == LineStyle::DashDot && c.y1 == c.y2;
        }));
    }

    /// The third day's newest trade (15:25) as a slot, and its position in three days.
    long long newestslot() const { return series.slot(3, 15, 25); }
    static constexpr int newest = 2 * perday + (15 - 9) * 12 + 25 / 5 + 1;

    RecordingCanvas page{794, 1123};
};

TEST_F(MinuteComposite5Days, TwelveLinesRunAcrossTheDaysEachSeeingItsDayShift)
{
    for (std::size_t n = 0; n < 12; ++n) {
        setline(n, 1, 0, n == 11 ? "日(0)" : "位(0)");
    }
    drawmultiday();
    for (std::size_t n = 0; n < 11; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(segments(n).size(), static_cast<std::size_t>(newest - 1));
        EXPECT_EQ(chart::chartstate.latestvalues.compositelatest.at(n), (newest - 3 * perday) * M);
    }
    // Line 12 reads the day shift: -2, -1 and 0 over the days, so it steps up twice.
    const std::vector<DrawCall> shift = segments(11);
    ASSERT_EQ(shift.size(), static_cast<std::size_t>(newest - 1));
    std::vector<double> levels;
    for (const DrawCall& call : shift) {
        if (levels.empty() || levels.back() != call.y2) {
            levels.push_back(call.y2);
        }
    }
    EXPECT_EQ(levels.size(), 3u);
    EXPECT_TRUE(std::is_sorted(levels.begin(), levels.end()));
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest.at(11), 0);
}

TEST_F(MinuteComposite5Days, TheAveragesRunAcrossTheDaysTakeEverySlotIntoTheirRangesAndTheNewestTradeForTheirLatestValues)
{
    averageson(3, 11);
    setline(0, 1, 0, "位(0)");
    drawmultiday();
    // Each average from the first slot with enough bars before it, across the days.
    EXPECT_EQ(averagesegments(pane, 1).size(), static_cast<std::size_t>(newest - 3));
    EXPECT_EQ(averagesegments(pane, 2).size(), static_cast<std::size_t>(newest - 11));

    // The latest values: the newest trade's, rounded as the lines' are.
    EXPECT_EQ(chart::chartstate.latestvalues.timeidou1value, common::priceround(averageat(1, newestslot()), 3));
    EXPECT_EQ(chart::chartstate.latestvalues.timeidou2value, common::priceround(averageat(2, newestslot()), 3));

    // Over days 2 and 3, after a first day at 900 and with day 2's first three slots quoted
    // but untraded, those slots' averages (of day 1's closes) reach lowest: every shown slot
    // takes part in the averages' ranges, which the candle scale joins.
    series.session(store::MinuteSeries::base, 1, 9, 0, 15, 25, [](int) { return 900; });
    for (const int minute : {0, 5, 10}) {
        series.bar(store::MinuteSeries::base, 2, 9, minute).volume = -1;
    }
    chart::chartstate.minutemultidaydays = 2;
    drawmultiday();
    const Money untraded = averageat(1, series.slot(2, 9, 0));
    ASSERT_LT(untraded, averageat(1, series.slot(2, 9, 15))) << "below the first traded slot's";
    EXPECT_EQ(common::minutescalelow, untraded);
    chart::chartstate.minutemultidaydays = 3;

    // An average switched off keeps its value; so do both over a window without a trade.
    settings::timeidou1_check = 0;
    chart::chartstate.latestvalues.timeidou1value = 77 * M;
    drawmultiday();
    EXPECT_EQ(chart::chartstate.latestvalues.timeidou1value, 77 * M);
    EXPECT_TRUE(averagesegments(pane, 1).empty());
    for (std::int32_t slot = 1; slot <= 3 * perday; ++slot) {
        store::minuteseriesrefs(store::MinuteSeries::base).bars[slot].volume = -1;
    }
    chart::chartstate.latestvalues.timeidou2value = 66 * M;
    drawmultiday();
    EXPECT_EQ(chart::chartstate.latestvalues.timeidou2value, 66 * M) << "no trade in the window";
}

TEST_F(MinuteComposite5Days, OnPaperTheLinesAndAveragesTakeTheirLatestValuesAtTheWindowsLastSlotUnlessItsEndIsCut)
{
    averageson(3, 12);
    setline(11, 1, 0, "位(0) + 1000");
    drawmultiday();
    const Money onscreen = chart::chartstate.latestvalues.timeidou1value;
    ASSERT_EQ(onscreen, common::priceround(averageat(1, newestslot()), 3));
    chart::chartstate.latestvalues.timeidou1value = 77 * M;
    print();
    EXPECT_EQ(averagesegments(page, 1).size(), static_cast<std::size_t>(newest - 3));
    // The last slot of the third day, untraded, not the newest trade (the averages, of
    // traded bars alone, come out the same there).
    const long long last = 3LL * perday;
    EXPECT_EQ(chart::chartstate.latestvalues.timeidou1value, common::priceround(averageat(1, last), 3));
    EXPECT_EQ(chart::chartstate.latestvalues.timeidou2value, common::priceround(averageat(2, last), 3));
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest.at(11), 1000 * M);

    // The two-day window cut at 11:00 never reaches that slot and leaves them.
    chart::chartstate.minutemultidaydays = 2;
    chart::chartstate.minutemultidayoption = 1;
    chart::chartstate.minutemultidaystart = 450;
    chart::chartstate.minutemultidayend = 120;
    chart::chartstate.latestvalues.timeidou1value = 77 * M;
    chart::chartstate.latestvalues.compositelatest.at(11) = 77 * M;
    print();
    EXPECT_EQ(chart::chartstate.latestvalues.timeidou1value, 77 * M);
    EXPECT_EQ(chart::chartstate.latestvalues.compositelatest.at(11), 77 * M);
}

TEST_F(MinuteComposite5Days, OnOneDaysPageAnyValueOfTheEraseSettingButZeroErasesThePreviousClose)
{
    setline(0, 1, 1, "値(0)");
    terms.value = 1003;
    const struct {
        const char* name;
        bool multiday;
        std::int16_t erase;
        std::size_t onscreen, onpage;  // previous-close levels
    } cases[] = {
        {"standard, kept", false, 0, 1, 1},
        {"standard, erased", false, -1, 0, 0},
        {"standard, 1", false, 1, 1, 0},
        {"multi-day, 1", true, 1, 3, 3},
        {"multi-day, erased", true, -1, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        chart::chartstate.minutemultiday = c.multiday;
        setting(profile.erasepreviousclose) = c.erase;
        drawmultiday();
        EXPECT_EQ(previouscloselevels(pane), c.onscreen);
        print();
        EXPECT_EQ(previouscloselevels(page), c.onpage);
    }
    // Erased over several days, the closes (996 to 998) still widen the candle scale.
    const std::uint8_t candles = setting(profile.candles);
    setting(profile.candles) = 1;
    drawmultiday();
    EXPECT_EQ(previouscloselevels(pane), 0u);
    EXPECT_EQ(common::minutescalelow, 996 * M);
    setting(profile.candles) = candles;
    // Erased on the standard page, the previous close (998) no longer widens the scale there.
    chart::chartstate.minutemultiday = false;
    setting(profile.erasepreviousclose) = 1;
    drawmultiday();
    print();
    EXPECT_EQ(common::minutescalelow, 998 * M) << "the screen's scale is given back";
    page.forget();
    const minutepane target(page, printedpage{true});
    minutecompositedraw(target, profile, 3, standardcompositeview());
    EXPECT_EQ(common::minutescalelow, 1000 * M);
}

TEST_F(MinuteComposite5Days, TheAveragesAndLinesOnPaperTakeTheirColoursUnlessWhiteOrInBlack)
{
    averageson(3, 12);
    setline(6, 1, 0, "位(0)");
    settings::Complex8chartDefault = 7;
    setting(profile.lines()[6].title) = "";
    settings::timeidou2_color = white;
    for (const bool multiday : {false, true}) {
        SCOPED_TRACE(multiday);
        chart::chartstate.minutemultiday = multiday;
        chart::chartstate.printincolour = true;
        print();
        EXPECT_FALSE(averagesegments(page, 1).empty());
        EXPECT_TRUE(oncanvas(page, DrawKind::Line, chart::colourof(white)).empty()) << "white prints black";
        EXPECT_FALSE(oncanvas(page, DrawKind::Line, static_cast<Color>(linecolour[6])).empty());
        EXPECT_NE(findtext(page, "【分足複合チャート７】"), nullptr);
        chart::chartstate.printincolour = false;
        print();
        EXPECT_TRUE(averagesegments(page, 1).empty());
        EXPECT_TRUE(oncanvas(page, DrawKind::Line, static_cast<Color>(linecolour[6])).empty());
        EXPECT_FALSE(oncanvas(page, DrawKind::Line, platform::rgb(0, 0, 0)).empty());
    }
}

TEST_F(MinuteComposite5Days, ThePrintCommandPrintsTheViewTheScreenShows)
{
    averageson(3, 12);
    setline(0, 1, 0, "位(0)");
    settings::mainchartshare = 0;  // the lower band alone: no daily candles above
    for (const bool multiday : {false, true}) {
        SCOPED_TRACE(multiday);
        chart::chartstate.minutemultiday = multiday;
        settings::charttype = 35;
        settings::chartsubtype = 7;
        series.build();
        page.forget();
        chart::chartprint(page);
        const std::size_t days = multiday ? 3 : 1;
        EXPECT_EQ(oncanvas(page, DrawKind::Box, chart::colourof(settings::chartup_color)).size() +
                      oncanvas(page, DrawKind::FilledBox, chart::colourof(settings::chartup_color)).size() +
                      oncanvas(page, DrawKind::FilledBox, chart::colourof(settings::chartdown_color)).size(),
                  days * 66);
        EXPECT_NE(findtext(page, multiday ? "       26/12/14-26/12/16" : "2026/12/16       "), nullptr);
    }
}

}  // namespace
}  // namespace qarn::minutechart::testing
