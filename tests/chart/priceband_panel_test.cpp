/*
 * Loads bars whose prices and volumes make each band's total easy to work out, draws the
 * volume-by-price panel and reads back the filled boxes recorded on the canvas. A bar adds its
 * volume to the band of its close, and the busiest band sets the scale for the widths of all
 * thirty boxes. The daily, weekly, monthly and print entry points are covered, along with the
 * share of the height left to the boxes when a sub-chart is shown. Bars and settings must be in
 * place before a draw, since the panel works from that shared state.
 */
#include "chart/priceband_panel.h"

#include <gtest/gtest.h>

#include "chart_fixture.h"

namespace qarn::chart::testing {
namespace {

class PriceBandPanel : public ChartTest {
protected:
    void SetUp() override
    {
        ChartTest::SetUp();
        // With these two averages off, the expected daily ranges follow from the highs, lows and
        // margin alone.
        settings::dayidou1_check = settings::dayidou2_check = 0;
    }
    // band is 192 by 480 pixels: 2,880 by 7,200 twips; boxes are round(7200 / 59) = 122 thick.
    std::vector<DrawCall> boxes() const { return band.shown(DrawKind::FilledBox); }
};

TEST_F(PriceBandPanel, VolumesSumIntoThirtyBandsTheBusiestAcrossTheWidth)
{
    // Range 1000 to 1300: bands of 10. The close at the top falls into band 30.
    std::vector<store::dailybar> bars(8, tests::pricebar(1100, 1000, 1005, 100));
    // (1300 - 1000) / 10 = 30 would be one past the last zero-based band, so the top close has to
    // be held in band 30, at drawn[29].
    bars.push_back(tests::pricebar(1300, 1200, 1300, 200));
    bars.push_back(tests::emptybar());
    load(bars);
    pricebandvolumedaily(band, 10);
    const auto drawn = boxes();
    ASSERT_EQ(drawn.size(), 30u);
    EXPECT_EQ(drawn[0].color, colour(settings::dekidakachart_color));
    EXPECT_DOUBLE_EQ(drawn[0].x2, 2880) << "band 1: 800, the busiest";
    EXPECT_DOUBLE_EQ(drawn[0].y1, 240);
    EXPECT_DOUBLE_EQ(drawn[0].y2, 240 - 122);
    EXPECT_DOUBLE_EQ(drawn[29].x2, 2880 * 200 / 800.0);
    EXPECT_DOUBLE_EQ(drawn[1].x2, 0) << "an empty band: zero width";
    EXPECT_TRUE(chartstate.pricebandpanelshown);
}

TEST_F(PriceBandPanel, MarginFlipAndEmptyWindows)
{
    std::vector<store::dailybar> bars(10, tests::pricebar(1200, 1000, 1005, 100));
    load(bars);
    // The bands are (1320 - 900) / 30 = 14 wide, and (1005 - 900) / 14 = 7.5 puts the close in the
    // eighth, drawn[7].
    settings::daymargin = 10;  // 900 to 1320: 1005 lies in band 8
    chartstate.dailychartflipped = true;
    pricebandvolumedaily(band, 10);
    const auto drawn = boxes();
    ASSERT_EQ(drawn.size(), 30u);
    EXPECT_DOUBLE_EQ(drawn[7].x2, 2880);
    EXPECT_LT(band.pixelY(drawn[0].y1), band.pixelY(drawn[29].y1)) << "band 1 at the top when flipped";

    load(std::vector<store::dailybar>(10, tests::emptybar()));
    pricebandvolumedaily(band, 10);
    EXPECT_TRUE(boxes().empty()) << "no data: the panel is shown cleared";
    EXPECT_EQ(band.calls().back().kind, DrawKind::Clear);
}

TEST_F(PriceBandPanel, MonthlyPanelMakesRoomForItsSubChart)
{
    load(std::vector<store::dailybar>(10, tests::pricebar(1200, 1000, 1005, 100)));
    tests::loadmonthly(std::vector<store::dailybar>(12, tests::pricebar(1200, 1000, 1100, 5000)));
    settings::barsshown = 12;
    settings::chartsubtype = 1;
    pricebandvolumemonthly(band, 12);
    EXPECT_EQ(chartstate.pricebandpanelheight, 7200);
    EXPECT_DOUBLE_EQ(chartstate.lowerbandpanelshare, 0.7);
    // Pixel y grows downward, so the largest value is the lowest edge. The 1e9 start stands for no
    // box seen: if nothing were drawn it would remain and fail the check below.
    double lowest = 1e9;
    for (const DrawCall& call : boxes()) {
        lowest = std::max(lowest == 1e9 ? 0 : lowest, std::max(call.py1, call.py2));
    }
    EXPECT_LE(lowest, 480 * 0.7 + 1e-6) << "boxes keep to the upper 70 %";
}

TEST_F(PriceBandPanel, WeeklyPanelHeightByItsSubChartAndItsLegend)
{
    settings::weekidou1_check = settings::weekidou2_check = settings::weekkairi_check = 0;
    settings::weekidou3_check = 1;
    settings::weekidou3_number = 2;
    settings::barsshown = 20;
    struct Case {
        const char* name;
        int subkind;
        float volume;
        float balance;
        double share;
    };
    // The share drops to 0.7 only if the chosen sub-chart has something to show: kind 1 looks at
    // the volumes, kind 2 at the margin balances, where one non-zero week is enough. The boxes
    // depend on the volumes in either case.
    const Case cases[] = {
        {"volumes", 1, 100, 0, 0.7},
        {"no volume", 1, 0, 0, 1},
        {"balances", 2, 100, 50, 0.7},
        {"all balances 0", 2, 100, 0, 1},
    };
    for (const Case& c : cases) {
        settings::chartsubtype = static_cast<std::int16_t>(c.subkind);
        // One price with its average: the range is 1000 +- 10 %, the closes in band 16.
        tests::loadweekly(std::vector<store::dailybar>(12, tests::pricebar(1000, 1000, 1000, c.volume, 1000)));
        store::marginbars = platform::Table<store::marginbar>(12);
        store::marginbars[3] = {0, c.balance, 0};
        pricebandvolumeweekly(band, 12);
        EXPECT_DOUBLE_EQ(chartstate.lowerbandpanelshare, c.share) << c.name;
        EXPECT_EQ(chartstate.pricebandpanelheight, 7200) << c.name;
        EXPECT_EQ(boxes().size(), c.volume > 0 ? 30u : 0u) << c.name;
        if (c.volume > 0) {
            EXPECT_DOUBLE_EQ(boxes()[15].x2, 2880) << c.name;
        }
    }
    EXPECT_EQ(chartstate.latestvalues.weeklyaverages[2], 1000 * platform::moneyScale);
    EXPECT_EQ(settings::barsshown, 20);

    tests::loadweekly(std::vector<store::dailybar>(12, tests::emptybar()));
    pricebandvolumeweekly(band, 12);
    EXPECT_TRUE(boxes().empty()) << "a window of empty weeks draws nothing";
}

TEST_F(PriceBandPanel, PrintUsesTheGivenSizeAndTheColourRule)
{
    load(std::vector<store::dailybar>(10, tests::pricebar(1200, 1000, 1005, 100)));
    RecordingCanvas page(794, 1123);
    page.setScale(0, 9000, 12000, -1000);
    pricebandvolumeprint(page, 10, 2000, 5900);
    const auto drawn = page.shown(DrawKind::FilledBox);
    ASSERT_EQ(drawn.size(), 30u);
    // On the screen the box takes the volume colour, while this print comes out black.
    EXPECT_EQ(drawn[0].color, platform::rgb(0, 0, 0));
    EXPECT_DOUBLE_EQ(drawn[0].x2, 2000);
    EXPECT_DOUBLE_EQ(drawn[0].y1 - drawn[0].y2, 100) << "5900 / 59";
}

}  // namespace
}  // namespace qarn::chart::testing
