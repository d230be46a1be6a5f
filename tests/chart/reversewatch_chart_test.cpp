// The reverse-watch chart of the lower pane: the price grid and the volume grid over the
// averages' ranges, the curve with its "×" at the last point, the repaired ranges of flat,
// empty and switched-off windows, the captions and the print.

#include "lower_fixture.h"

namespace qarn::chart::testing {
namespace {

class ReverseWatchChart : public LowerPaneTest {
protected:
    void SetUp() override
    {
        LowerPaneTest::SetUp();
        settings::reverse_number = 1;  // each point the bar's own close and volume
        settings::current_check = 1;
    }

    /// Bars of the closes and volumes.
    static void loadpoints(const std::vector<float>& closes, const std::vector<float>& volumes)
    {
        std::vector<store::dailybar> bars;
        for (std::size_t i = 0; i < closes.size(); ++i) {
            bars.push_back(tests::pricebar(closes[i], closes[i], closes[i], volumes[i], closes[i]));
        }
        load(bars);
        settings::barsshown = static_cast<std::int16_t>(closes.size());
    }
    /// The texts along the bottom edge (the volume labels), as drawn.
    static std::vector<std::string> volumelabels(const RecordingCanvas& canvas)
    {
        std::vector<std::string> result;
        for (const DrawCall& call : canvas.shown(DrawKind::Text)) {
            if (call.x1 >= 0 && call.y1 == 0) {
                result.push_back(call.text);
            }
        }
        return result;
    }
};

TEST_F(ReverseWatchChart, TwoGridsAndTheCurveToItsCross)
{
    loadpoints({3000, 3500, 4234}, {100, 200, 300});
    drawkind(140);
    // Prices 3000 to 4234: step 200. Volumes 100 to 300: step 50.
    std::vector<double> prices;
    for (double v = 3200; v < 4234; v += 200) {
        prices.push_back((v - 3000) * H / 1234);
    }
    EXPECT_EQ(gridys(pane), prices);
    EXPECT_EQ(separatorxs(pane), (std::vector<double>{W / 4, W / 2, 3 * W / 4}));
    EXPECT_EQ(volumelabels(pane), (std::vector<std::string>{"150", "200", "250"}));
    // 4200's label would come within u of the top.
    EXPECT_EQ(scalelabels(pane), (std::vector<std::string>{"3200", "3400", "3600", "3800", "4000", "4234", "3000"}));

    const auto curve = lines(pane, colour(settings::reverse_color));
    ASSERT_EQ(curve.size(), 2u);
    EXPECT_DOUBLE_EQ(curve[0].x1, 0);
    EXPECT_DOUBLE_EQ(curve[0].y1, 0);
    EXPECT_DOUBLE_EQ(curve[0].x2, W / 2);
    EXPECT_DOUBLE_EQ(curve[0].y2, 500 * H / 1234);
    const auto cross = textcall(pane, "×");
    ASSERT_NE(cross, nullptr);
    EXPECT_DOUBLE_EQ(cross->x1, W);
    EXPECT_DOUBLE_EQ(cross->y1, H);
    EXPECT_EQ(label(7), "【逆ウォッチチャート】");
    EXPECT_EQ(label(8), "KI1:4234");
    EXPECT_EQ(label(11), "DI1:300");
    EXPECT_EQ(chartstate.lowercaptions.label(11).color, colour(settings::reverse_color));
    EXPECT_EQ(chartstate.latestvalues.reversewatchlastki, 4234 * platform::moneyScale);
}

TEST_F(ReverseWatchChart, RangesRepairedWhenFlatEmptyOrSwitchedOff)
{
    struct Case {
        const char* name;
        int period;
        std::uint8_t check;
        std::vector<float> volumes;
        std::vector<std::string> ends;  // the corner labels, top first
        bool curve;
    };
    const Case cases[] = {
        {"switched off", 1, 0, {100, 200, 300, 400}, {"100", "0"}, false},
        {"fewer bars than the period", 25, 1, {100, 200, 300, 400}, {"100", "0"}, false},
        {"flat prices, no volume", 1, 1, {0, 0, 0, 0}, {"550", "450"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadpoints({500, 500, 500, 500}, c.volumes);
        settings::reverse_number = static_cast<std::int16_t>(c.period);
        settings::reverse_check = c.check;
        pane.forget();
        drawkind(140);
        const auto labels = scalelabels(pane);
        EXPECT_EQ(std::vector<std::string>(labels.end() - 2, labels.end()), c.ends);
        EXPECT_EQ(separatorxs(pane), (std::vector<double>{W / 5, 2 * W / 5, 3 * W / 5, 4 * W / 5})) << "volumes 0 to 100";
        EXPECT_EQ(lines(pane, colour(settings::reverse_color)).empty(), !c.curve);
        EXPECT_EQ(textcall(pane, "×") != nullptr, c.curve);
    }
    EXPECT_EQ(label(8), "KI1:500");
    settings::reverse_number = 25;
    loadpoints({500, 500}, {1, 1});
    drawkind(140);
    EXPECT_EQ(label(8), "KI25:-999");
    EXPECT_EQ(label(11), "DI25:-999");
}

TEST_F(ReverseWatchChart, SmallVolumesShowTheirDecimals)
{
    loadpoints({100, 110, 120}, {0.2f, 0.5f, 0.9f});
    drawkind(140);
    EXPECT_EQ(volumelabels(pane), (std::vector<std::string>{"0.3", "0.4", "0.5", "0.6", "0.7", "0.8"}));
}

TEST_F(ReverseWatchChart, BelowARangeOfFiveTheVolumeStepFollowsTheHighestVolume)
{
    // 1 up to a highest volume of 10, a tenth up to 1, a hundredth up to 0.1, each bound
    // included: not the volume chart's steps, which take 10 above 1 and a bound to the next.
    struct Case {
        std::vector<float> volumes;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {{1, 4.5f}, {"2", "3", "4"}},
        {{0.5f, 1}, {"0.6", "0.7", "0.8", "0.9"}},
        {{0.05f, 0.1f}, {"0.06", "0.07", "0.08", "0.09"}},
    };
    for (const Case& c : cases) {
        loadpoints({100, 110}, c.volumes);
        drawkind(140);
        EXPECT_EQ(volumelabels(pane), c.labels) << c.volumes.back();
    }
}

TEST_F(ReverseWatchChart, ThePrintCutsItsCornerLabelsAndJoinsItsCaptions)
{
    loadpoints({3000.7f, 3500, 4233.6f}, {100, 200, 300});
    drawkind(140);
    EXPECT_EQ(scalelabels(pane).back(), "3001");
    chartstate.printincolour = true;
    printkind(140);
    const auto labels = scalelabels(page);
    EXPECT_EQ(labels[labels.size() - 2], "4233");
    EXPECT_EQ(labels.back(), "3000");
    const auto texts = page.shown(DrawKind::Text);
    const auto top = std::find_if(texts.begin(), texts.end(), [](const DrawCall& c) { return c.text.ends_with("4233"); });
    ASSERT_NE(top, texts.end());
    EXPECT_DOUBLE_EQ(top->y1, 7580 + U / 2);
    const auto caption = textcall(page, "KI1:4233.6          DI1:300");
    ASSERT_NE(caption, nullptr);
    EXPECT_DOUBLE_EQ(caption->x1, 11910 / 2.0 - 10 * U);
    EXPECT_EQ(caption->color, colour(settings::reverse_color));
    EXPECT_EQ(lines(page, colour(settings::reverse_color)).size(), 2u);
}

}  // namespace
}  // namespace qarn::chart::testing
