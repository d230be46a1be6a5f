/*
 * Tests the panel that spreads a day's volume over 30 price bands. Each test sets the scale
 * options, bands() writes three closes, builds the series and draws the panel, and the recorded
 * box widths are compared with the list from only(). The settings have to be in place before
 * bands() is called, because the drawing happens inside it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "chart/chart_frame.h"
#include "minute_chart_fixture.h"
#include "minutechart/minute_priceband.h"

namespace qarn::minutechart::testing {
namespace {

/// The day closes at 1000, 1010 and 1020 (volume 100 each) after a previous close of 998.
class MinutePriceBand : public MinuteChartTest {
protected:
    MinutePriceBand()
    {
        dailyupto(3);
        settings::timeidou1_check = settings::timeidou2_check = 0;
    }
    /// Each band's bar length as a share of the panel's width, bands 1 to 30.
    std::vector<double> bands(float volume = 100)
    {
        series.closes(store::MinuteSeries::base, 3, 10, 0, {1000, 1010, 1020}, volume);
        series.build();
        pricebandvolumeminute(band, 3);
        std::vector<double> lengths;
        for (const DrawCall& call : band.shown(DrawKind::FilledBox)) {
            lengths.push_back((call.x2 - call.x1) / band.width());
        }
        return lengths;
    }
    static std::vector<double> only(std::initializer_list<std::pair<int, double>> set)
    {
        std::vector<double> lengths(30, 0.0);
        for (const auto& [b, length] : set) {
            lengths[static_cast<std::size_t>(b - 1)] = length;
        }
        return lengths;
    }
};

TEST_F(MinutePriceBand, ClosesFallIntoTheirBandsAndTheTopCountsInTheLast)
{
    // The scale runs from 998 to 1020, so a band is 22 / 30 = 0.733 high. 1000 lies 2.7 bands up,
    // in band 3, and 1010 lies 16.4 up, in band 17. Equal volumes make all three bars full length.
    EXPECT_EQ(bands(), only({{3, 1}, {17, 1}, {30, 1}}));
    EXPECT_TRUE(chart::chartstate.lowerbandpanelshown);
    EXPECT_EQ(chart::chartstate.pricebandpanelheight, 7200);
    EXPECT_EQ(chart::chartstate.lowerbandpanelshare, 0.7);
    const DrawCall top = band.shown(DrawKind::FilledBox).back();
    EXPECT_DOUBLE_EQ(top.y1, 7200 * 0.7) << "the top band ends at the used height";
}

TEST_F(MinutePriceBand, FixedScaleDropsClosesBelowAndKeepsThoseAbove)
{
    settings::FixKabukaScale = -1;
    settings::FixKabukaTakane = 1015;
    settings::FixKabukaYasune = 1005;
    // Bands are a third high from 1005: 1010 lies exactly 15 bands up and opens band 16, while
    // 1020 is above the scale and goes to band 30.
    EXPECT_EQ(bands(), only({{16, 1}, {30, 1}}));
}

TEST_F(MinutePriceBand, GapScaleSpansTheDaysLowToHighWithoutThePreviousClose)
{
    settings::FixKabukaScale = -1;
    settings::FixKabukaTChart = 0;  // the gap scale holds all the same
    settings::FixKabuScaleHightLowCheck = -1;
    settings::FixKabuScaleHightLowGap = 0;
    // From 1000 to 1020 a band is two thirds high, so 1000 starts band 1 and 1010 starts band 16.
    EXPECT_EQ(bands(), only({{1, 1}, {16, 1}, {30, 1}}));
    EXPECT_EQ(chart::chartstate.minutechart.scalegapmargin, 0);
}

TEST_F(MinutePriceBand, WithoutVolumeOrTradesNothingIsDrawn)
{
    EXPECT_TRUE(bands(0).empty());
    EXPECT_EQ(chart::chartstate.lowerbandpanelshare, 1) << "no volume anywhere: the full height";

    // A volume of -1 marks slots without a trade, unlike the zero volume above, and here the panel
    // keeps the 0.7 share.
    series.closes(store::MinuteSeries::base, 3, 10, 0, {1000, 1010, 1020}, -1);
    series.build();
    band.forget();
    pricebandvolumeminute(band, 3);
    EXPECT_TRUE(band.shown(DrawKind::FilledBox).empty());
    EXPECT_EQ(chart::chartstate.lowerbandpanelshare, 0.7);
}

TEST_F(MinutePriceBand, TheAveragesAtTheLastShownSlotAreLeft)
{
    settings::timeidou1_check = 1;
    bands();
    // 16:25 holds the average of the last traded slots: 1000, 1010, 1020 over 3.
    EXPECT_EQ(chart::chartstate.latestvalues.timeidou1value, chart::moneyof(1010));
}

}  // namespace
}  // namespace qarn::minutechart::testing
