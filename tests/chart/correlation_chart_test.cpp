// The rate-of-change correlation chart of the lower pane: the scatter of the pairs with
// its edge pushes, the least-squares line and its bottom clip, the grids on both axes,
// the cases without pairs, and the print against the screen.

#include <algorithm>

#include "chart/chart_frame.h"
#include "indicators/indicator_tables.h"
#include "lower_fixture.h"
#include "store/minute_tables.h"
#include "store/system_tables.h"
#include "support/minute_series.h"

namespace qarn::chart::testing {
namespace {

using platform::Color;

/// 30 flat closes, then closes whose 2-day divergences are the given percentages in
/// order: (c - p) / (c + p) x 100 = d.
std::vector<float> closesfor(const std::vector<double>& divergences)
{
    std::vector<float> closes(30, 1000);
    for (double d : divergences) {
        closes.push_back(static_cast<float>(closes.back() * (100 + d) / (100 - d)));
    }
    return closes;
}

class CorrelationChart : public LowerPaneTest {
protected:
    void SetUp() override
    {
        LowerPaneTest::SetUp();
        settings::correlationplot_idouheikin = 2;
        settings::correlationplot_datatype = 1;
        settings::correlation_check = 1;
        settings::current_check = 1;
    }

    /// The pairs (x of the second stock, y of the chart stock), pair 1 the newest day.
    static void loadpairs(std::vector<double> x, std::vector<double> y)
    {
        settings::correlationplot_number = static_cast<std::int16_t>(x.size());
        std::reverse(x.begin(), x.end());
        std::reverse(y.begin(), y.end());
        tests::loaddaily(tests::closebars(closesfor(y)));
        tests::loadsecond(tests::closebars(closesfor(x)));
    }

    /// The centres of the drawn crosses, in the order drawn.
    std::vector<std::pair<double, double>> crosses(const RecordingCanvas& canvas) const
    {
        std::vector<std::pair<double, double>> result;
        const auto drawn = lines(canvas, colour(settings::correlationplot_color));
        for (std::size_t i = 0; i + 1 < drawn.size(); i += 2) {
            result.emplace_back((drawn[i].x1 + drawn[i].x2) / 2, (drawn[i].y1 + drawn[i].y2) / 2);
        }
        return result;
    }
    /// The dotted vertical lines (the partner's grid), by x.
    static std::vector<double> verticals(const RecordingCanvas& canvas) { return separatorxs(canvas); }
};

TEST_F(CorrelationChart, ScatterWithEdgePushesAndTheLine)
{
    // y = 1 + 2x: α 1, β 2.
    loadpairs({0, 8, -8, 4, -4}, {1, 17, -15, 9, -7});
    drawkind(40);  // another kind first, so that the captions are the correlation chart's own
    drawkind(180);
    EXPECT_EQ(label(7), "【変化率相関チャート】");
    EXPECT_EQ(label(8), "α値:1");
    EXPECT_EQ(label(11), "β値:2");
    EXPECT_EQ(label(9), "");
    EXPECT_EQ(chartstate.lowercaptions.label(8).color, colour(settings::correlation_color));
    EXPECT_EQ(chartstate.latestvalues.correlationalpha, 10000);
    EXPECT_EQ(chartstate.latestvalues.correlationbeta, 20000);
    EXPECT_EQ(chartstate.latestvalues.correlationgamma, 10000);

    const double s = W / 30;  // the marker's half-size: the plot's width over the shown bars, 35 days fit to 30
    const auto x = [](double v) { return (v + 8) * W / 16; };
    const auto y = [](double v) { return (v + 15) * H / 32; };
    const std::vector<std::pair<double, double>> expected{
        {x(0), y(1)},               // inside
        {x(8) - s, y(17) - s},      // the largest of both: pushed left and down
        {x(-8) + s, y(-15) + s},    // the smallest of both: pushed right and up
        {x(4), y(9)},
        {x(-4), y(-7)},
    };
    const auto drawn = crosses(pane);
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i) {
        EXPECT_NEAR(drawn[i].first, expected[i].first, 1e-6) << i;
        EXPECT_NEAR(drawn[i].second, expected[i].second, 1e-6) << i;
    }
    const auto line = lines(pane, colour(settings::correlation_color));
    ASSERT_EQ(line.size(), 1u);
    EXPECT_NEAR(line[0].x1, 0, 1e-6);
    EXPECT_NEAR(line[0].y1, 0, 1e-6);
    EXPECT_NEAR(line[0].x2, W, 1e-6);
    EXPECT_NEAR(line[0].y2, H, 1e-6);

    // Levels every 10 on the chart stock's axis, every 5 on the partner's.
    EXPECT_EQ(scalelabels(pane), (std::vector<std::string>{"-10", "0", "10", "17", "-15"}));
    EXPECT_EQ(verticals(pane).size(), 3u);
    std::vector<std::string> bottom;
    for (const DrawCall& call : pane.shown(DrawKind::Text)) {
        if (call.x1 >= 0) {
            bottom.push_back(call.text);
        }
    }
    EXPECT_EQ(bottom, (std::vector<std::string>{"-5", "0", "5"}));
}

TEST_F(CorrelationChart, ALineBelowTheLowestValueIsCutThere)
{
    // α -2, β 2: the left end at x 0 would lie at -2, below the lowest value 0.
    loadpairs({0, 1, 2, 3, 4}, {0, 0, 0, 0, 10});
    drawkind(180);
    const auto x = [](double v) { return v * W / 4; };
    const auto y = [](double v) { return v * H / 10; };
    const auto line = lines(pane, colour(settings::correlation_color));
    ASSERT_EQ(line.size(), 1u);
    EXPECT_NEAR(line[0].x1, x(1), 1e-3);
    EXPECT_NEAR(line[0].y1, y(0), 1e-3);
    EXPECT_NEAR(line[0].x2, x(4), 1e-3);
    EXPECT_NEAR(line[0].y2, y(6), 1e-3);
}

TEST_F(CorrelationChart, CasesWithoutPairs)
{
    struct Case {
        const char* name;
        std::function<void()> setup;
        std::vector<std::string> labels;
    };
    const Case cases[] = {
        {"too few bars", [] { settings::correlationplot_number = 200; }, {"20", "40", "60", "80", "100", "0"}},
        {"a missing sample",
         [] { store::secondbars[store::newestdayindex - 3] = tests::emptybar(); },  // pair 3's window
         {"2", "4", "6", "0"}},
        {"minute bars without minute data",
         [] { settings::correlationplot_datatype = 4; },
         {"20", "40", "60", "80", "100", "0"}},
        {"all partner values equal", [] { loadpairs({3, 3, 3, 3}, {1, 5, 2, 9}); }, {"2", "4", "6", "8", "9", "1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadpairs({1, 2, 3, 4, 5}, {2, 4, 6, 8, 10});
        settings::correlationplot_datatype = 1;
        chartstate.minuteendslot = 0;
        c.setup();
        pane.forget();
        drawkind(180);
        EXPECT_EQ(label(8), "α値:-999");
        EXPECT_EQ(label(11), "β値:-999");
        EXPECT_TRUE(crosses(pane).empty());
        EXPECT_TRUE(lines(pane, colour(settings::correlation_color)).empty());
        EXPECT_EQ(scalelabels(pane), c.labels);
    }
    EXPECT_EQ(chartstate.minuteendslot, settings::barsperday) << "the last slot of the shown minute day";

    // In print the level equal to the top is drawn too, with no label where it stands.
    loadpairs({1, 2}, {3, 4});
    settings::correlationplot_number = 200;
    printkind(180);
    EXPECT_EQ(gridys(page).size(), 5u);
    EXPECT_EQ(scalelabels(page), (std::vector<std::string>{"20", "40", "60", "80", "100", "0"}));
}

TEST_F(CorrelationChart, MinuteSamplesEndAtTheShownMinuteDay)
{
    // Three days of 5-minute bars, traded from 09:00 to 11:00 of the last day; the chart
    // stock's closes are twice the second stock's, so the deviations are equal: α 0, β 1.
    qarn::testing::MinuteSeriesFixture minutes;
    const auto partner = [](int k) { return 100 + (k * 7) % 11; };
    minutes.session(store::MinuteSeries::second, 3, 9, 0, 11, 0, partner);
    minutes.session(store::MinuteSeries::base, 3, 9, 0, 11, 0, [&](int k) { return 2 * partner(k); });
    minutes.build(store::MinuteSeries::base);
    minutes.build(store::MinuteSeries::second);
    SetUp();  // the chart's settings again, over the fixture's
    settings::minutefilecount = settings::DaytimeFileViewcount = 3;
    settings::minutesperbar = 5;
    settings::barsperday = 288;
    settings::correlationplot_datatype = 4;
    settings::correlationplot_number = 5;
    settings::correlationplot_idouheikin = 5;
    store::secondstockcode = settings::correlation_meigaracode;  // the partner is loaded
    store::minutedisplayday = 3;
    loadpairs({1, 2, 3, 4, 5}, {2, 4, 6, 8, 10});  // daily pairs, which minute data ignores
    settings::correlationplot_number = 5;
    settings::correlationplot_datatype = 4;
    drawkind(180);
    EXPECT_EQ(chartstate.minuteendslot, 288);
    EXPECT_EQ(label(8), "α値:0");
    EXPECT_EQ(label(11), "β値:1");
    EXPECT_EQ(chartstate.latestvalues.correlationgamma, 10000);
    ASSERT_EQ(indicators::correlationsamplex.size(), 5u);
    // The newest pair is the 11:00 bar: partner 100 + 168 % 11 = 103 against the mean of
    // the five closes from 10:40.
    double mean = 0;
    for (int k = 20; k <= 24; ++k) {
        mean += partner(k) / 5.0;
    }
    EXPECT_FLOAT_EQ(indicators::correlationsamplex[5], static_cast<float>((partner(24) - mean) / mean * 10000));
    EXPECT_EQ(crosses(pane).size(), 5u);

    // The minute chart showing day 2, which has no bars: no pairs.
    store::minutedisplayday = 2;
    pane.forget();
    drawkind(180);
    EXPECT_EQ(label(8), "α値:-999");
    EXPECT_TRUE(crosses(pane).empty());
}

TEST_F(CorrelationChart, ADataTypeOutsideTheFourReadsAsDaily)
{
    loadpairs({1, 2, 3, 4, 5}, {3, 5, 7, 9, 11});
    settings::correlationplot_datatype = 9;
    drawkind(180);
    EXPECT_EQ(label(8), "α値:1");
    EXPECT_EQ(crosses(pane).size(), 5u);
}

TEST_F(CorrelationChart, OnlyTheShownBarsCarryPairsAndTheDateRange)
{
    loadpairs({1, 2, 3, 4, 5}, {3, 5, 7, 9, 11});
    settings::barsshown = 3;  // the frame keeps 3 bars: pairs 1 to 3 are drawn, all 5 fit
    const store::dailybar& first = store::secondbars[store::newestdayindex - 2];
    drawkind(180);
    EXPECT_EQ(crosses(pane).size(), 3u);
    EXPECT_EQ(label(10), shortdatelabel(first.date) + "-" + shortdatelabel(store::secondbars[store::newestdayindex].date));
    EXPECT_EQ(label(8), "α値:1") << "the fit takes every pair";
    settings::barsshown = 240;
    settings::correlationplot_number = 2;
    for (int j = 1; j <= 32; ++j) {
        store::secondbars[j].volume = -1;  // the partner has no data on shown bars 1 and 2
    }
    chartstate.lowercaptions.label(10).text = "earlier";
    drawkind(180);
    EXPECT_EQ(label(10), "earlier") << "only bars 1 to m are looked at";
}

TEST_F(CorrelationChart, PrintAgainstTheScreen)
{
    // Chart-stock values from -3.2 to 11.4: a range of 14.6, step 2.
    loadpairs({1, 2, 3, 4}, {-3.2, 11.4, 5, 0});
    drawkind(180);
    EXPECT_EQ(scalelabels(pane), (std::vector<std::string>{"-2", "0", "2", "4", "6", "8", "10", "11", "-3"}));
    chartstate.printincolour = true;
    printkind(180);
    EXPECT_EQ(crosses(page).size(), 4u);
    EXPECT_EQ(lines(page, colour(settings::correlation_color)).size(), 1u);
    page.forget();
    chartstate.printincolour = false;
    chartstate.latestvalues = {};
    printkind(180);
    std::vector<std::string> printed;
    for (const DrawCall& call : page.shown(DrawKind::Text)) {
        EXPECT_EQ(call.color, 0u) << "everything black";
        if (call.x1 < 0) {
            printed.push_back(call.text);
        }
    }
    EXPECT_EQ(printed, (std::vector<std::string>{"-2", "0", "2", "4", "6", "8", "10", "11", "-4"})) << "ends floored";
    EXPECT_NE(chartstate.latestvalues.correlationalpha, novaluemoney) << "the print stores its results too";
    bool datewritten = false;
    for (const DrawCall& call : page.shown(DrawKind::Text)) {
        datewritten = datewritten || call.text == label(10);
    }
    EXPECT_TRUE(datewritten);
}

}  // namespace
}  // namespace qarn::chart::testing
