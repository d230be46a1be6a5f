// Minute composite charts 2 and 4: chart 1 over the second and the fourth block of minute
// composite settings. One table of what tells them apart feeds the profile, the titles and
// the live redraws; what each chart does otherwise stands in minute_composite2_test.cpp and
// minute_composite4_test.cpp, their chart-kind entries with chart 3's in
// minute_composite_entries_test.cpp.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "chart/chart_frame.h"
#include "minute_composite_fixture.h"
#include "minutechart/minute_composite.h"
#include "minutechart/minute_composite_multiday.h"
#include "settings/ini_sections.h"

namespace qarn::minutechart::testing {
namespace {

/// A chart's block of settings, and the line whose title and numbered default its title
/// test shows.
struct blockchart {
    const char* name;
    // A function rather than a ready profile: the fixture's constructor calls it, so each test
    // builds its own.
    compositeprofile (*profile)();
    int chartnumber;
    int subkind;
    // This and the other settings pointers are compared by address. A profile wired to another
    // chart's setting fails even when both settings hold the same value.
    const std::uint8_t* candles;
    const std::int16_t* erasepreviousclose;
    const std::int16_t* selected;
    const std::uint8_t* firstlinecheck;
    const std::string* lastlineformula;
    const std::string* lastlinetitle;
    const std::uint8_t* lastlinescalemode;
    // Counted from 1, like the selected setting; the matching entry of lines() is titledline - 1,
    // so 3 means lines()[2].
    int titledline;
    const char* linetitle;
    const char* numbereddefault;
};

// Each row runs every test below once. A title pair must belong to its row's titledline: Chart2
// has 3, hence the default ending in ３.
const blockchart blocks[] = {
    {"Chart2", chart::minutecomposite2profile, 5, 4, &settings::complex_dailychart2_check,
     &settings::complex_dailychart2_yesterdayline_erase, &settings::Complex5chartDefault, &settings::complex51_check,
     &settings::complex56_analysis, &settings::complex_title56, &settings::complex56_maxminid, 3,
     "【２６分足移動平均チャート】", "【分足複合チャート３】"},
    {"Chart4", chart::minutecomposite4profile, 7, 6, &settings::complex_dailychart4_check,
     &settings::complex_dailychart4_yesterdayline_erase, &settings::Complex7chartDefault, &settings::complex71_check,
     &settings::complex76_analysis, &settings::complex_title76, &settings::complex76_maxminid, 6,
     "【９分足シグナルチャート】", "【分足複合チャート６】"},
};

class MinuteCompositeBlocks : public MinuteCompositeTest, public ::testing::WithParamInterface<blockchart> {
protected:
    MinuteCompositeBlocks()
    {
        settings::minutecompositesettingsload();  // the chart's switches at their defaults
        choose(GetParam().profile());
    }

    // Takes the profile as an argument so that one test can draw chart 1 and the chart under test
    // over the same bars.
    void drawmultiday(const compositeprofile& chosen)
    {
        series.build();
        pane.forget();
        int day = 3;
        minutecompositemultidaydraw(minutepane(pane, m), chosen, day);
    }
};

TEST_P(MinuteCompositeBlocks, TheProfileIsChartOnesOverTheChartsOwnBlockOfSettings)
{
    const blockchart& block = GetParam();
    const compositeprofile one = chart::minutecomposite1profile();
    EXPECT_EQ(profile.code, one.code);
    EXPECT_EQ(profile.bars, one.bars);
    EXPECT_EQ(profile.fixedswitch, one.fixedswitch);
    EXPECT_EQ(profile.marks, one.marks);
    EXPECT_EQ(profile.minuterules, one.minuterules);
    EXPECT_EQ(profile.averageswitch, nullptr);
    EXPECT_TRUE(profile.averages.empty());

    EXPECT_EQ(profile.chartnumber, block.chartnumber);
    EXPECT_EQ(profile.subkind, block.subkind);
    EXPECT_EQ(profile.candles, block.candles);
    EXPECT_EQ(profile.erasepreviousclose, block.erasepreviousclose);
    EXPECT_EQ(profile.chart->selected, block.selected);
    // An assertion that ends the test, because the checks below index entries 0 and 5.
    ASSERT_EQ(profile.lines().size(), 6u);
    EXPECT_EQ(profile.lines()[0].check, block.firstlinecheck);
    EXPECT_EQ(profile.lines()[5].formula, block.lastlineformula);
    EXPECT_EQ(profile.lines()[5].title, block.lastlinetitle);
    EXPECT_EQ(profile.lines()[5].scalemode, block.lastlinescalemode);
    // Chart 1's real-time panel alone shows the bar's volume unrounded.
    EXPECT_TRUE(one.slotvolumeunrounded);
    EXPECT_FALSE(profile.slotvolumeunrounded);
}

TEST_P(MinuteCompositeBlocks, TitlesComeFromTheChartsOwnLinesAndFallBackToItsNumberedDefaults)
{
    const blockchart& block = GetParam();
    // Loaded again because choose() ran after the constructor's load, and the titles expected
    // below are those of the default settings.
    settings::minutecompositesettingsload();  // the lines back at their defaults
    tradeday(3);
    setting(block.selected) = 1;
    drawstandard();
    EXPECT_EQ(label(7), "【３分足移動平均チャート】");
    EXPECT_EQ(settings::chartsubtype, block.subkind);

    setting(block.selected) = static_cast<std::int16_t>(block.titledline);
    drawstandard();
    EXPECT_EQ(label(7), block.linetitle);
    *profile.lines()[static_cast<std::size_t>(block.titledline - 1)].check = 0;
    // The line stays selected but is now off, so its own title gives way to the default with its
    // number.
    drawstandard();
    EXPECT_EQ(label(7), block.numbereddefault);
}

TEST_P(MinuteCompositeBlocks, LiveRedrawsKeepEachViewsAndEachChartsValuesApart)
{
    for (int d = 1; d <= 3; ++d) {
        tradeday(d);
    }
    const compositeprofile one = chart::minutecomposite1profile();
    // The cast gives both list elements the same pointer type, without which the loop's list could
    // not be deduced.
    for (const compositeprofile* chosen : {&one, static_cast<const compositeprofile*>(&profile)}) {
        for (std::size_t n = 0; n < chosen->lines().size(); ++n) {
            *chosen->lines()[n].check = 0;
        }
        *chosen->lines()[0].check = 1;
        setting(chosen->lines()[0].scalemode) = 0;
        setting(chosen->lines()[0].formula) = "位(0) + 1000";  // never 0, which is always evaluated again
    }
    drawmultiday(one);
    // Set before the draws that are counted: with it off, a redraw would evaluate every slot again
    // and the counts of 1 could not come out.
    chart::chartstate.keeplinecache = true;
    drawstandard();
    terms.lookups = 0;
    drawmultiday(profile);
    // Three traded days at one lookup a slot. A smaller count would mean that values were taken
    // over from one of the two earlier draws.
    EXPECT_EQ(terms.lookups, 3 * perday) << "neither chart 1's entries nor the standard view's are this view's";
    terms.lookups = 0;
    drawmultiday(profile);
    EXPECT_EQ(terms.lookups, 1) << "the live redraw evaluates the newest trade alone";
    terms.lookups = 0;
    drawstandard();
    EXPECT_EQ(terms.lookups, 1) << "the standard view kept its own";
}

// The row's name becomes the suffix of the test name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Charts, MinuteCompositeBlocks, ::testing::ValuesIn(blocks),
                         [](const ::testing::TestParamInfo<blockchart>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qarn::minutechart::testing
