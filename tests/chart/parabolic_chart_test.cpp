// The parabolic chart of the lower pane: the SAR line in the colour of its side, broken at
// each reversal, the end values of the newest segments and their captions, and the print
// that shows the values of the last screen drawing.

#include "indicators/parabolic.h"
#include "chart/chart_frame.h"
#include "lower_fixture.h"

namespace qarn::chart::testing {
namespace {


class ParabolicChart : public LowerPaneTest {
protected:
    void SetUp() override
    {
        LowerPaneTest::SetUp();
        settings::chartup_color = 0x0000FF;
        settings::chartdown_color = 0xFFFF00;
        settings::chartline_color = 0x808080;
        // 40 days up, 40 days down: the SAR below the bars, then above them.
        std::vector<store::dailybar> bars;
        for (int i = 0; i < 80; ++i) {
            const float close = i < 40 ? 1000 + 10.0f * i : 1390 - 10.0f * (i - 40);
            bars.push_back(tests::pricebar(close + 5, close - 5, close, 1000, close));
        }
        load(bars);
        settings::barsshown = 60;
    }

    /// The SAR of the 60 shown slots, and the side of each segment as the bars give it:
    /// 1 buy (below both lows), -1 sell (above both highs), 0 none.
    struct expected {
        std::vector<float> sar = std::vector<float>(61, novalue);
        std::vector<int> side = std::vector<int>(61, 0);
    };
    static expected library()
    {
        expected result;
        const int first = store::newestdayindex - 60;
        for (int k = 1; k <= 60; ++k) {
            result.sar[k] = indicators::sardaily(k - 60, -999);
        }
        for (int k = 1; k < 60; ++k) {
            const store::dailybar& a = store::dailybars[first + k];
            const store::dailybar& b = store::dailybars[first + k + 1];
            const float s = result.sar[k];
            const float t = result.sar[k + 1];
            if (s == novalue || t == novalue) {
                continue;
            }
            result.side[k] = a.high < s && b.high < t ? -1 : (a.low > s && b.low > t ? 1 : 0);
        }
        return result;
    }

    /// The slots where a segment in a colour starts.
    static std::vector<int> starts(const RecordingCanvas& canvas, std::int32_t setting)
    {
        std::vector<int> result;
        for (const DrawCall& call : lines(canvas, colour(setting))) {
            if (call.x1 != call.x2) {
                result.push_back(static_cast<int>(std::lround(call.x1 / (W / 60) + 0.5)));
            }
        }
        return result;
    }
};

TEST_F(ParabolicChart, EachSideInItsColourWithAGapAtTheReversal)
{
    settings::current_check = 1;
    drawkind(160);
    const expected want = library();
    std::vector<int> buys;
    std::vector<int> sells;
    for (int k = 1; k < 60; ++k) {
        if (want.side[k] == 1) {
            buys.push_back(k);
        } else if (want.side[k] == -1) {
            sells.push_back(k);
        }
    }
    ASSERT_FALSE(buys.empty());
    ASSERT_FALSE(sells.empty());
    EXPECT_EQ(starts(pane, settings::chartup_color), buys);
    EXPECT_EQ(starts(pane, settings::chartdown_color), sells);
    EXPECT_LT(buys.back() + 1, sells.front()) << "no segment joins the last buy point to the first sell point";

    EXPECT_EQ(chartstate.latestvalues.sarbvalue, moneyof(want.sar[buys.back() + 1]));
    EXPECT_EQ(chartstate.latestvalues.sarsvalue, moneyof(want.sar[sells.back() + 1]));
    EXPECT_EQ(label(7), "【パラボリック】");
    EXPECT_EQ(label(8), "SARB:" + pricelabel(chartstate.latestvalues.sarbvalue, 3));
    EXPECT_EQ(label(11), "SARS:" + pricelabel(chartstate.latestvalues.sarsvalue, 3));
    EXPECT_EQ(chartstate.lowercaptions.label(8).color, colour(settings::chartup_color));
    EXPECT_EQ(chartstate.lowercaptions.label(11).color, colour(settings::chartdown_color));
}

TEST_F(ParabolicChart, ThePrintShowsTheValuesOfTheLastScreenDrawing)
{
    settings::current_check = 1;
    drawkind(160);
    const platform::Money sell = chartstate.latestvalues.sarsvalue;
    chartstate.latestvalues.sarbvalue = 5124560;  // 512.456
    chartstate.printincolour = true;
    printkind(160);
    const auto buy = textcall(page, "SARB:512.46");
    ASSERT_NE(buy, nullptr);
    EXPECT_DOUBLE_EQ(buy->x1, 11910 / 2.0 - 10 * U);
    EXPECT_EQ(buy->color, colour(settings::chartup_color));
    const auto sold = textcall(page, "SARS:" + pricelabel(sell, 3));
    ASSERT_NE(sold, nullptr);
    EXPECT_DOUBLE_EQ(sold->x1, 11910 / 2.0);
    EXPECT_EQ(chartstate.latestvalues.sarbvalue, 5124560) << "the print keeps no values";
    EXPECT_EQ(starts(page, settings::chartdown_color).size(), starts(pane, settings::chartdown_color).size());

    chartstate.printincolour = false;
    page.forget();
    printkind(160);
    EXPECT_EQ(textcall(page, "SARB:512.46")->color, 0u);
}

TEST_F(ParabolicChart, WithoutCaptionsTheValuesAreStillKept)
{
    settings::current_check = 0;
    drawkind(160);
    EXPECT_EQ(label(8), "");
    EXPECT_EQ(label(11), "");
    EXPECT_NE(chartstate.latestvalues.sarbvalue, novaluemoney);

    // A window too short for any SAR: candles alone, both sides without a value.
    tests::loaddaily(tests::closebars({100, 101, 102}));
    settings::current_check = 1;
    pane.forget();
    drawkind(160);
    EXPECT_TRUE(starts(pane, settings::chartup_color).empty());
    EXPECT_EQ(label(8), "SARB:-999");
    EXPECT_EQ(label(11), "SARS:-999");
}

}  // namespace
}  // namespace qarn::chart::testing
