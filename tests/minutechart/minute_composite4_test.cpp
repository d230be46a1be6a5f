// Minute composite chart 4: chart 1 over the fourth block of minute composite settings.
// Chart 1's stage tables run with this profile in minute_composite_test.cpp and
// minute_composite_multiday_test.cpp, its entries with charts 2's and 3's in
// minute_composite_entries_test.cpp; here stand the profile and what chart 4 does otherwise.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chart/chart_frame.h"
#include "minute_composite_fixture.h"
#include "minutechart/minute_composite.h"
#include "minutechart/minute_composite_multiday.h"
#include "settings/ini_sections.h"

namespace qarn::minutechart::testing {
namespace {

class MinuteComposite4Test : public MinuteCompositeTest {
protected:
    MinuteComposite4Test()
    {
        settings::minutecompositesettingsload();  // the chart's switches at their defaults
        choose(chart::minutecomposite4profile());
    }

    void drawmultiday(const compositeprofile& chosen)
    {
        series.build();
        pane.forget();
        int day = 3;
        minutecompositemultidaydraw(minutepane(pane, m), chosen, day);
    }
    bool labelled(double value) const
    {
        const std::vector<std::string> all = texts();
        return std::find(all.begin(), all.end(), chart::pricelabel(chart::moneyof(value), 3)) != all.end();
    }
};

TEST(MinuteCompositeProfiles, ChartFourIsChartOneOverTheFourthBlockOfSettings)
{
    const chart::compositeprofile one = chart::minutecomposite1profile();
    const chart::compositeprofile four = chart::minutecomposite4profile();
    EXPECT_EQ(four.code, one.code);
    EXPECT_EQ(four.bars, one.bars);
    EXPECT_EQ(four.fixedswitch, one.fixedswitch);
    EXPECT_EQ(four.marks, one.marks);
    EXPECT_EQ(four.minuterules, one.minuterules);
    EXPECT_EQ(four.averageswitch, nullptr);
    EXPECT_TRUE(four.averages.empty());

    EXPECT_EQ(four.chartnumber, 7);
    EXPECT_EQ(four.subkind, 6);
    EXPECT_EQ(four.candles, &settings::complex_dailychart4_check);
    EXPECT_EQ(four.erasepreviousclose, &settings::complex_dailychart4_yesterdayline_erase);
    EXPECT_EQ(four.chart->selected, &settings::Complex7chartDefault);
    ASSERT_EQ(four.lines().size(), 6u);
    EXPECT_EQ(four.lines()[0].check, &settings::complex71_check);
    EXPECT_EQ(four.lines()[5].formula, &settings::complex76_analysis);
    EXPECT_EQ(four.lines()[5].title, &settings::complex_title76);
    EXPECT_EQ(four.lines()[5].scalemode, &settings::complex76_maxminid);
    // Chart 1's real-time panel alone shows the bar's volume unrounded.
    EXPECT_FALSE(four.slotvolumeunrounded);
}

TEST_F(MinuteComposite4Test, TitlesComeFromTheChartsOwnLinesAndFallBackToItsNumberedDefaults)
{
    settings::minutecompositesettingsload();  // the lines back at their defaults
    tradeday(3);
    settings::Complex7chartDefault = 1;
    drawstandard();
    EXPECT_EQ(label(7), "【３分足移動平均チャート】");
    EXPECT_EQ(settings::chartsubtype, 6);

    settings::Complex7chartDefault = 6;
    drawstandard();
    EXPECT_EQ(label(7), "【９分足シグナルチャート】");
    settings::complex76_check = 0;
    drawstandard();
    EXPECT_EQ(label(7), "【分足複合チャート６】");
}

TEST_F(MinuteComposite4Test, BothSharedGroupsMergeOnScreen)
{
    twosharedgroups();
    const struct {
        int selected;
        double max, min;
    } cases[] = {{2, 40, 10}, {5, 40, 10}, {3, 5, -3}, {6, 5, -3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.selected);
        settings::Complex7chartDefault = static_cast<std::int16_t>(c.selected);
        drawstandard();
        EXPECT_TRUE(labelled(c.max));
        EXPECT_TRUE(labelled(c.min));
    }
}

TEST_F(MinuteComposite4Test, LiveRedrawsKeepEachViewsAndEachChartsValuesApart)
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
    drawstandard();
    terms.lookups = 0;
    drawmultiday(profile);
    EXPECT_EQ(terms.lookups, 3 * perday) << "neither chart 1's entries nor the standard view's are this view's";
    terms.lookups = 0;
    drawmultiday(profile);
    EXPECT_EQ(terms.lookups, 1) << "the live redraw evaluates the newest trade alone";
    terms.lookups = 0;
    drawstandard();
    EXPECT_EQ(terms.lookups, 1) << "the standard view kept its own";
}

}  // namespace
}  // namespace qarn::minutechart::testing
