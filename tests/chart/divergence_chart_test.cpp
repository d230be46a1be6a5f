// The moving-average and index divergence charts of the lower pane: their scales fitted
// to the values, the lines with days without data, the index-code rules on screen and
// their absence in print, the legends and latest values.

#include <cmath>

#include "chart/chart_frame.h"
#include "indicators/averages.h"
#include "lower_fixture.h"
#include "store/system_tables.h"

namespace qarn::chart::testing {
namespace {

using platform::Color;

using DivergenceCharts = LowerPaneTest;

/// 30 closes of 100 with one close of jump on day 16: with the 3-day average of 110 for
/// a jump of 130, the divergences are 18.2 on day 16 and -9.1 on days 17 and 18, else 0.
void loadjump(float jump)
{
    std::vector<float> closes(30, 100);
    closes[15] = jump;
    tests::loaddaily(tests::closebars(closes));
}

TEST_F(DivergenceCharts, ScaleFromTheValues)
{
    struct Case {
        const char* name;
        std::uint8_t first;
        int period;
        float jump;
        std::vector<std::string> labels;  // levels bottom up, then the top and bottom ends
    };
    const Case cases[] = {
        {"18.2 to -9.1: step 10, ends floored", 1, 3, 130, {"0", "10", "18", "-10"}},
        {"66.7 to -33.3: step 20", 1, 3, 250, {"-20", "0", "20", "40", "60", "66", "-34"}},
        {"2 to -1, a range below 5: step 10, only the zero level", 1, 3, 103, {"0", "2", "-1"}},
        {"both lines off: 10 to -10", 0, 3, 130, {"-5", "0", "5", "10", "-10"}},
        {"every value 0: 0 to 100", 1, 3, 100, {"20", "40", "60", "80", "100", "0"}},
        {"a line on without any value: 10 to -10", 1, 100, 130, {"-5", "0", "5", "10", "-10"}},
    };
    settings::kairi2_check = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadjump(c.jump);
        settings::kairi1_check = c.first;
        settings::kairi1_number = static_cast<std::int16_t>(c.period);
        pane.forget();
        drawkind(60);
        EXPECT_EQ(scalelabels(pane), c.labels);
    }
}

TEST_F(DivergenceCharts, AFlatRangeIsWidenedByATenthOfItsValue)
{
    // Ten days and a 10-day line: one value only, on the last day.
    struct Case {
        float last;
        std::vector<std::string> ends;
    };
    const Case cases[] = {
        {110, {"9", "8"}},     // 8.9: 9.79 over 8.01
        {90, {"-9", "-11"}},  // -9.1 (90 against 99): -8.19 over -10.01, not turned upside down
    };
    settings::kairi2_check = 0;
    settings::kairi1_number = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        std::vector<float> closes(9, 100);
        closes.push_back(c.last);
        tests::loaddaily(tests::closebars(closes));
        pane.forget();
        drawkind(60);
        EXPECT_EQ(scalelabels(pane), c.ends);
    }
}

TEST_F(DivergenceCharts, LinesWithDaysWithoutData)
{
    std::vector<float> closes;
    for (int i = 0; i < 60; ++i) {
        closes.push_back(static_cast<float>(std::round(1000 + 50 * std::sin(i / 5.0))));
    }
    closes[55] = tests::nodata;  // a shown day without data whose average exists
    tests::loaddaily(tests::closebars(closes));
    settings::kairi1_number = 10;
    settings::kairi2_number = 30;
    settings::current_check = 1;
    drawkind(60);
    const int n = 60;
    const double X = W / n;
    EXPECT_EQ(indicators::madivergencedaily(10, 56 - n, -999), -100.0f) << "the empty day's close counts as 0";
    const auto labels = scalelabels(pane);
    EXPECT_EQ(labels.back(), "-100") << "the -100 day widens the scale";
    const auto first = lines(pane, colour(settings::kairi1_color));
    const auto second = lines(pane, colour(settings::kairi2_color));
    EXPECT_EQ(first.size(), static_cast<std::size_t>(n - 10)) << "from the tenth day on";
    EXPECT_EQ(second.size(), static_cast<std::size_t>(n - 30)) << "the 30-day line starts 20 days later";
    EXPECT_NEAR(first.front().x1, 9.5 * X, 1e-9);
    EXPECT_EQ(label(8), "乖離10:" + pricelabel(moneyof(indicators::madivergencedaily(10, 0, -999)), 3));
    EXPECT_EQ(chartstate.latestvalues.kairi2latest, moneyof(indicators::madivergencedaily(30, 0, -999)));
    EXPECT_EQ(label(7), "【移動平均乖離チャート】");
}

TEST_F(DivergenceCharts, IndexCodeRulesOnScreenOnly)
{
    std::vector<float> closes;
    std::vector<float> index;
    for (int i = 0; i < 40; ++i) {
        closes.push_back(i % 2 == 0 ? 100 : 160);  // divergences near ±23
        index.push_back(1000);
    }
    tests::loaddaily(tests::closebars(closes));
    tests::loadsecond(tests::closebars(index));
    settings::kairi1_number = 2;
    settings::kairi2_check = 0;
    struct Case {
        std::int32_t code;
        bool print;
        bool fixed;  // the ±10 scale
        bool drawn;  // the line's segments
    };
    const Case cases[] = {
        {1002, false, true, true},  {1003, false, false, true}, {1073, false, true, true},
        {1001, false, true, false}, {1001, true, false, true},  {10000, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.code << (c.print ? " in print" : " on screen"));
        store::currentstockcode = c.code;
        RecordingCanvas& canvas = c.print ? page : pane;
        canvas.forget();
        chartstate.printincolour = true;
        if (c.print) {
            printkind(120, &canvas);
        } else {
            drawkind(120, &canvas);
        }
        const auto labels = scalelabels(canvas);
        ASSERT_GE(labels.size(), 2u);
        EXPECT_EQ(labels[labels.size() - 2] == "10" && labels.back() == "-10", c.fixed);
        EXPECT_EQ(!lines(canvas, colour(settings::kairi1_color)).empty(), c.drawn);
    }
    EXPECT_EQ(chartstate.latestvalues.indexdivergence1latest,
              moneyof(indicators::madivergencerelative(2, 0, -999)));
    EXPECT_EQ(chartstate.latestvalues.kairi1latest, novaluemoney) << "each kind keeps its own latest values";
}

}  // namespace
}  // namespace qarn::chart::testing
