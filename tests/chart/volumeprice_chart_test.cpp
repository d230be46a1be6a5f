// The volume-price chart of the lower pane: box widths by volume and their sum across the
// pane, the kept width table, the month lines at the boxes' edges with their labels kept
// apart, the boxes' colours, the caption, and the empty frame of a window without data.

#include "lower_fixture.h"

namespace qarn::chart::testing {
namespace {

class VolumePriceChart : public LowerPaneTest {
protected:
    void SetUp() override
    {
        LowerPaneTest::SetUp();
        settings::chartup_color = 0x0000FF;
        settings::chartdown_color = 0xFFFF00;
    }

    /// The boxes (outlined and filled) left to right, as (left, right).
    std::vector<std::pair<double, double>> boxes(const RecordingCanvas& canvas) const
    {
        std::vector<std::pair<double, double>> result;
        for (const DrawCall& call : canvas.shown()) {
            if (call.kind == DrawKind::Box || call.kind == DrawKind::FilledBox) {
                result.emplace_back(call.x1, call.x2);
            }
        }
        return result;
    }
    /// The month labels' x, as drawn.
    static std::vector<double> monthlabelxs(const RecordingCanvas& canvas)
    {
        std::vector<double> result;
        for (const DrawCall& call : canvas.shown(DrawKind::Text)) {
            if (call.x1 >= 0 && call.y1 == 0) {
                result.push_back(call.x1);
            }
        }
        return result;
    }
};

TEST_F(VolumePriceChart, BoxesAsWideAsTheirShareOfTheVolume)
{
    // Four bars, one without data: w = 3600, three bars with data and 600 shares.
    load({tests::pricebar(110, 100, 105, 100, 100), tests::pricebar(120, 105, 110, 300, 115), tests::emptybar(),
          tests::pricebar(130, 115, 120, 200, 120)});
    settings::barsshown = 4;
    settings::current_check = 1;
    drawkind(130);
    const std::vector<std::int32_t> widths{1800, 5400, -999, 3600};
    EXPECT_EQ(chartstate.volumepricewidths.rows(), widths);
    // The room of the bar without data stays empty at the left; the boxes end at W.
    EXPECT_EQ(boxes(pane), (std::vector<std::pair<double, double>>{{3600, 5400}, {5400, 10800}, {10800, 14400}}));
    const auto outlined = pane.shown(DrawKind::Box);
    const auto filled = pane.shown(DrawKind::FilledBox);
    ASSERT_EQ(outlined.size(), 2u) << "rising and unchanged days outlined";
    ASSERT_EQ(filled.size(), 1u);
    EXPECT_EQ(filled[0].color, colour(settings::chartdown_color));
    EXPECT_DOUBLE_EQ(filled[0].y1, (105 - 100) * H / (130 - 100)) << "from its low";
    EXPECT_DOUBLE_EQ(filled[0].y2, (120 - 100) * H / (130 - 100)) << "to its high";
    EXPECT_EQ(label(8), "出来高比率：33.33");
    EXPECT_EQ(chartstate.latestvalues.volumepricelastshare, 333300);
    EXPECT_EQ(chartstate.lowercaptions.label8alignment, captionalignment::centre);
    EXPECT_EQ(label(10), "24/01/08-24/01/11");

    // In print the same shares of the page's bar width 2,977.5, each width rounded.
    chartstate.printincolour = true;
    printkind(130);
    EXPECT_EQ(boxes(page), (std::vector<std::pair<double, double>>{
                               {2977.5, 2977.5 + 1489}, {2977.5 + 1489, 2977.5 + 5955}, {2977.5 + 5955, 2977.5 + 8933}}));
    const auto caption = textcall(page, "出来高比率：33.33");
    ASSERT_NE(caption, nullptr);
    EXPECT_DOUBLE_EQ(caption->x1, 11910 / 2.0 - 10 * U);
    EXPECT_EQ(caption->color, colour(settings::chartup_color));
    EXPECT_EQ(chartstate.volumepricewidths.rows(), widths) << "the print keeps the screen's widths";
}

TEST_F(VolumePriceChart, WidthsOfAWideWindowFitTheTable)
{
    // 500 bars on a wide pane, one holding nearly all the volume: its box is wider than
    // 16 bits hold.
    std::vector<store::dailybar> bars;
    for (int i = 0; i < 500; ++i) {
        bars.push_back(tests::pricebar(110, 90, 100, i == 250 ? 1e9f : 1, 100));
    }
    load(bars);
    settings::barsshown = 500;
    RecordingCanvas wide(2400, 480);
    drawkind(130, &wide);
    const auto& widths = chartstate.volumepricewidths;
    ASSERT_EQ(widths.size(), 500u);
    EXPECT_GT(widths[251], 35000);
    long long sum = 0;
    for (std::int32_t width : widths) {
        sum += width;
    }
    EXPECT_NEAR(static_cast<double>(sum), wide.width(), 500.0) << "the widths fill the pane, each rounded";
    EXPECT_EQ(boxes(wide).size(), 500u);
}

TEST_F(VolumePriceChart, MonthLinesAtTheBoxEdgesWithTheirLabelsApart)
{
    // Jan 30, Jan 31, Feb 1, Mar 1, Mar 4: the February box is a sliver, so the March line
    // stands within 3u of the February one and goes without its label.
    const std::vector<platform::DateTime> dates{platform::dateSerial(2024, 1, 30), platform::dateSerial(2024, 1, 31),
                                                platform::dateSerial(2024, 2, 1), platform::dateSerial(2024, 3, 1),
                                                platform::dateSerial(2024, 3, 4)};
    const std::vector<float> volumes{100, 100, 1, 100, 99};
    std::vector<store::dailybar> bars;
    for (std::size_t i = 0; i < dates.size(); ++i) {
        store::dailybar bar = tests::pricebar(110, 90, 100, volumes[i], 100);
        bar.date = dates[i];
        bars.push_back(bar);
    }
    tests::loaddaily(bars);
    settings::barsshown = 5;
    drawkind(130);
    const auto& widths = chartstate.volumepricewidths;
    const double february = widths[1] + widths[2];
    const double march = february + widths[3];
    EXPECT_EQ(separatorxs(pane), (std::vector<double>{february, march}));
    EXPECT_EQ(monthlabelxs(pane), (std::vector<double>{february}));

    // A month change after a day without data has no line.
    bars[1] = tests::emptybar();
    bars[1].date = dates[1];
    tests::loaddaily(bars);
    pane.forget();
    drawkind(130);
    EXPECT_EQ(separatorxs(pane).size(), 1u) << "only the February to March line";
}

TEST_F(VolumePriceChart, ZeroVolumesAndTheBlackPrint)
{
    load({tests::pricebar(110, 100, 105, 0, 100), tests::pricebar(120, 105, 110, 0, 115)});
    settings::barsshown = 2;
    settings::boxfillstyle_check = 1;
    drawkind(130);
    EXPECT_EQ(chartstate.volumepricewidths.rows(), (std::vector<std::int32_t>{-999, -999}));
    EXPECT_EQ(boxes(pane), (std::vector<std::pair<double, double>>{{0, 0}, {0, 0}})) << "lines from low to high at x0";

    load({tests::pricebar(110, 100, 105, 10, 100), tests::pricebar(120, 105, 110, 10, 115)});
    chartstate.printincolour = false;
    chartstate.volumepricewidths.clear();
    printkind(130);
    EXPECT_TRUE(chartstate.volumepricewidths.empty()) << "the print keeps no widths";
    for (const std::int32_t up : {settings::chartup_color, 0}) {
        SCOPED_TRACE(up);
        settings::chartup_color = up;
        page.forget();
        printkind(130);
        ASSERT_EQ(page.shown(DrawKind::Box).size(), 1u) << "the rising box outlined";
        EXPECT_EQ(page.shown(DrawKind::Box)[0].color, 0u);
        ASSERT_EQ(page.shown(DrawKind::FilledBox).size(), 1u);
        EXPECT_EQ(page.shown(DrawKind::FilledBox)[0].color, 0u);
    }
}

TEST_F(VolumePriceChart, AWindowWithoutDataDrawsTheEmptyFrame)
{
    std::vector<store::dailybar> bars(40, tests::emptybar());
    tests::loaddaily(tests::dated(bars));
    chartstate.lowercaptions.label(10).text = "kept";
    drawkind(130);
    EXPECT_TRUE(gridys(pane).empty());
    EXPECT_TRUE(scalelabels(pane).empty()) << "no 0 and 100000000 end labels";
    EXPECT_TRUE(boxes(pane).empty());
    EXPECT_EQ(label(10), "kept");
    printkind(130);
    EXPECT_TRUE(scalelabels(page).empty());
}

}  // namespace
}  // namespace qarn::chart::testing
