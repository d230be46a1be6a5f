// Minute composite chart 2: chart 1 over the second block of minute composite settings.
// Chart 1's stage tables run with this profile in minute_composite_test.cpp and
// minute_composite_multiday_test.cpp, its entries with charts 3's and 4's in
// minute_composite_entries_test.cpp; here stand the profile and what chart 2 does otherwise.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "chart/chart_frame.h"
#include "chart/chart_kinds.h"
#include "minute_composite_fixture.h"
#include "minutechart/minute_composite.h"
#include "minutechart/minute_composite_multiday.h"
#include "minutechart/minute_composite_print.h"
#include "settings/ini_sections.h"

namespace qarn::minutechart::testing {
namespace {

class MinuteComposite2Test : public MinuteCompositeTest {
protected:
    MinuteComposite2Test()
    {
        settings::minutecompositesettingsload();  // the chart's switches at their defaults
        choose(chart::minutecomposite2profile());
    }

    void drawmultiday(const compositeprofile& chosen)
    {
        series.build();
        pane.forget();
        int day = 3;
        minutecompositemultidaydraw(minutepane(pane, m), chosen, day);
    }
};

TEST(MinuteCompositeProfiles, ChartTwoIsChartOneOverTheSecondBlockOfSettings)
{
    const chart::compositeprofile one = chart::minutecomposite1profile();
    const chart::compositeprofile two = chart::minutecomposite2profile();
    EXPECT_EQ(two.code, one.code);
    EXPECT_EQ(two.bars, one.bars);
    EXPECT_EQ(two.fixedswitch, one.fixedswitch);
    EXPECT_EQ(two.marks, one.marks);
    EXPECT_EQ(two.minuterules, one.minuterules);
    EXPECT_EQ(two.averageswitch, nullptr);
    EXPECT_TRUE(two.averages.empty());

    EXPECT_EQ(two.chartnumber, 5);
    EXPECT_EQ(two.subkind, 4);
    EXPECT_EQ(two.candles, &settings::complex_dailychart2_check);
    EXPECT_EQ(two.erasepreviousclose, &settings::complex_dailychart2_yesterdayline_erase);
    EXPECT_EQ(two.chart->selected, &settings::Complex5chartDefault);
    ASSERT_EQ(two.lines().size(), 6u);
    EXPECT_EQ(two.lines()[0].check, &settings::complex51_check);
    EXPECT_EQ(two.lines()[5].formula, &settings::complex56_analysis);
    EXPECT_EQ(two.lines()[5].title, &settings::complex_title56);
    EXPECT_EQ(two.lines()[5].scalemode, &settings::complex56_maxminid);
    // Chart 1's real-time panel alone shows the bar's volume unrounded.
    EXPECT_TRUE(one.slotvolumeunrounded);
    EXPECT_FALSE(two.slotvolumeunrounded);
}

TEST_F(MinuteComposite2Test, TitlesComeFromTheChartsOwnLinesAndFallBackToItsNumberedDefaults)
{
    settings::minutecompositesettingsload();  // the lines back at their defaults
    tradeday(3);
    settings::Complex5chartDefault = 1;
    drawstandard();
    EXPECT_EQ(label(7), "【３分足移動平均チャート】");
    EXPECT_EQ(settings::chartsubtype, 4);

    settings::Complex5chartDefault = 3;
    settings::complex53_check = 0;
    drawstandard();
    EXPECT_EQ(label(7), "【分足複合チャート３】");
}

TEST_F(MinuteComposite2Test, LiveRedrawsOfTheMultiDayViewReuseOnlyThisChartsEntries)
{
    for (int d = 1; d <= 3; ++d) {
        tradeday(d);
    }
    const compositeprofile one = chart::minutecomposite1profile();
    for (const compositeprofile* chosen : {&one, static_cast<const compositeprofile*>(&profile)}) {
        for (std::size_t n = 0; n < chosen->lines().size(); ++n) {
            *chosen->lines()[n].check = 0;
        }
        *chosen->lines()[0].check = 1;
        setting(chosen->lines()[0].scalemode) = 0;
        setting(chosen->lines()[0].formula) = "位(0) + 1000";  // never 0, which is always evaluated again
    }
    drawmultiday(one);
    chart::chartstate.keeplinecache = true;
    terms.lookups = 0;
    drawmultiday(profile);
    EXPECT_EQ(terms.lookups, 3 * perday) << "chart 1's entries are not chart 2's";
    terms.lookups = 0;
    drawmultiday(profile);
    EXPECT_EQ(terms.lookups, 1) << "the live redraw evaluates the newest trade alone";
}

// ---- On the page ----------------------------------------------------------------------

/// Chart 2 printed on an A4 page below the daily chart: three days traded, line 1 the
/// slot's offset. How its pages colour the lines and candles is tested with chart 4's in
/// minute_composite_print_test.cpp.
class MinuteComposite2Print : public MinuteComposite2Test {
protected:
    MinuteComposite2Print()
    {
        minutecompositeinstall();
        settings::mainchartshare = 0.5;
        chart::chartstate.printincolour = true;
        chart::chartstate.minutemultidaydays = 3;
        page.setFontSize(9);
        for (int d = 1; d <= 3; ++d) {
            tradeday(d);
        }
        setline(0, 1, 0, "位(0)");
    }
    /// Prints through the chart window's print of the kind, in the multi-day view or not.
    void print(bool multiday)
    {
        chart::chartstate.minutemultiday = multiday;
        series.build();
        page.forget();
        int day = 3;
        chart::chartkindprint(35, 4, page, day);
    }

    RecordingCanvas page{794, 1123};
};

TEST_F(MinuteComposite2Print, ThePrintCommandPrintsTheViewTheScreenShows)
{
    settings::Complex5chartDefault = 1;
    setting(profile.lines()[0].title) = "位置 説明";
    print(false);
    EXPECT_NE(findtext(page, "【位置】"), nullptr);
    EXPECT_NE(findtext(page, "       2026/12/16"), nullptr) << "the day printed";
    EXPECT_EQ(std::count_if(page.calls().begin(), page.calls().end(),
                            [](const DrawCall& call) {
                                return call.kind == DrawKind::Line && call.color == chart::colourof(linecolour[0]);
                            }),
              position(15, 25) - 1);

    print(true);
    EXPECT_NE(findtext(page, "【位置】"), nullptr);
    EXPECT_NE(findtext(page, "       26/12/14-26/12/16"), nullptr) << "the days printed";
    pane.forget();
    int day = 3;
    minutecomposite2multidayprint(pane, day);
    EXPECT_EQ(pane.calls().size(), page.calls().size()) << "the multi-day print alone";
}

}  // namespace
}  // namespace qarn::minutechart::testing
