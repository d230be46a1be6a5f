/*
 * Checks the mean and the deviation band of the daily close differences between a chart stock and
 * a second stock. Each case loads both series, then calls the two functions, which read the loaded
 * data and report success through a bool reference. One test pins the rounding, the other which
 * windows, offsets and empty days give a result.
 */
#include "indicators/spreads.h"

#include "support/indicator_series.h"

#include <gtest/gtest.h>

#include <vector>

namespace qarn::indicators {
namespace {

using tests::closebars;
using tests::nodata;

// The chart stock's closes over a second stock at 100 (or the second stock's own closes).
void loadspreads(const std::vector<float>& chart, std::vector<float> second = {})
{
    // An empty second series stands for a flat 100 of the chart's length, so a chart close of 110
    // gives a spread of 10.
    if (second.empty()) {
        second.assign(chart.size(), 100);
    }
    tests::loaddaily(closebars(chart));
    tests::loadsecond(closebars(second));
}

TEST(Spreads, AverageAndBandsRoundToATenthAsTheirRuleSays)
{
    struct Case {
        const char* name;
        std::vector<float> chart;
        int k;
        float average;
        float band;
    };
    const Case cases[] = {
        // 2.25 gives 2.3; the band uses 2.3: sigma = sqrt((0.09 + 0.04) / 2) = 0.255, 2.555 gives 2.6.
        {"half up", {102, 102.5f}, 1, 2.3f, 2.6f},
        {"lower band", {102, 102.5f}, -1, 2.3f, 2.0f},
        {"k = 0 rounds again", {102, 102.5f}, 0, 2.3f, 2.3f},
        // A negative mean lifts by 0.1 unless 10x + 0.5 is whole.
        {"-2.25 gives -2.2", {97.5f, 98}, 0, -2.2f, -2.1f},
        {"-2.375 gives -2.3", {97.5f, 97.75f, 97.5f, 97.75f}, 0, -2.3f, -2.2f},
    };
    for (const Case& c : cases) {
        loadspreads(c.chart);
        const int n = static_cast<int>(c.chart.size());
        bool ok = false;
        EXPECT_EQ(spreadaverage(n, 0, ok), c.average) << c.name;
        EXPECT_TRUE(ok) << c.name;
        // Cleared again so that a true left by the average cannot pass for the band's own.
        ok = false;
        EXPECT_EQ(spreadstandarddeviation(n, c.k, 0, ok), c.band) << c.name;
        EXPECT_TRUE(ok) << c.name;
    }
}

TEST(Spreads, WindowsAndDaysWithoutData)
{
    struct Case {
        const char* name;
        std::vector<float> chart;
        std::vector<float> second;
        int n;
        int offset;
        bool ok;
        float average;
    };
    // Offsets count from the newest day: n = 2 at offset -1 takes days 1 and 2, (10 + 20) / 2 =
    // 15.
    const Case cases[] = {
        {"the window starts at day 1", {110, 120, 130}, {}, 3, 0, true, 20},
        {"one day more", {110, 120, 130}, {}, 4, 0, false, 0},
        {"offset back", {110, 120, 130}, {}, 2, -1, true, 15},
        {"past the newest day", {110, 120, 130}, {}, 2, 1, false, 0},
        {"n = 0 divides by nothing", {110, 120, 130}, {}, 0, 0, false, 0},
        {"negative n", {110, 120, 130}, {}, -1, 0, false, 0},
        {"second stock empty on the first day", {110, 120, 130}, {nodata, 100, 100}, 3, 0, false, 0},
        {"chart stock empty on the first day", {nodata, 120, 130}, {}, 3, 0, false, 0},
        // Not skipped: the empty day's close 0 enters: (10 - 100 + 230) / 3.
        {"an empty day inside the window", {110, nodata, 330}, {}, 3, 0, true, 46.7f},
    };
    for (const Case& c : cases) {
        loadspreads(c.chart, c.second);
        // Starting from the opposite of the expected value makes a call that leaves ok untouched
        // fail the case.
        bool ok = !c.ok;
        EXPECT_EQ(spreadaverage(c.n, c.offset, ok), c.average) << c.name;
        EXPECT_EQ(ok, c.ok) << c.name;
        ok = !c.ok;
        const float band = spreadstandarddeviation(c.n, 1, c.offset, ok);
        EXPECT_EQ(ok, c.ok) << c.name;
        // A failed band must be 0; for a valid window only ok is checked here.
        if (!c.ok) {
            EXPECT_EQ(band, 0.0f) << c.name;
        }
    }
}

}  // namespace
}  // namespace qarn::indicators
