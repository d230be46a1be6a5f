#include "indicators/ranges.h"

#include "support/indicator_series.h"

#include <gtest/gtest.h>

#include <vector>

namespace qarn::indicators {
namespace {

using store::dailybar;
using tests::emptybar;
using tests::pricebar;

TEST(AverageTrueRange, GapsFlatBarsAndTheBarBefore)
{
    using Range = float (*)(int, int, int);
    struct Member {
        const char* name;
        Range range;
        void (*load)(const std::vector<dailybar>&);
    };
    const Member members[] = {
        {"daily", averagetruerangedaily, tests::loaddaily},
        {"monthly", averagetruerangemonthly, tests::loadmonthly},
        {"second", averagetruerangesecond,
         [](const std::vector<dailybar>& bars) {
             tests::loaddaily(std::vector<dailybar>(bars.size(), pricebar(1, 1, 1)));
             tests::loadsecond(bars);
         }},
    };
    for (const Member& m : members) {
        // A gap up from the close 100 to a bar of 110 to 120: 20, not 10.
        m.load({pricebar(105, 95, 100), pricebar(120, 110, 115), pricebar(118, 112, 113)});
        EXPECT_EQ(m.range(1, -1, -999), 20.0f) << m.name;
        EXPECT_EQ(m.range(1, 0, -999), 6.0f) << m.name << ": the newest bar against the close before";
        EXPECT_EQ(m.range(2, 0, -999), 13.0f) << m.name;
        EXPECT_EQ(m.range(3, 0, -999), -999.0f) << m.name << ": no bar before the window";
        EXPECT_EQ(m.range(1, 1, -999), -999.0f) << m.name << ": past the newest bar";
        EXPECT_EQ(m.range(0, 0, -999), -999.0f) << m.name << ": an empty window sums to 0";

        m.load(std::vector<dailybar>(5, pricebar(100, 100, 100)));
        EXPECT_EQ(m.range(3, 0, -999), -999.0f) << m.name << ": equal prices";

        m.load({emptybar(), pricebar(120, 110, 115), pricebar(118, 112, 113)});
        EXPECT_EQ(m.range(2, 0, -999), -999.0f) << m.name << ": the bar before has no data";
        // An empty bar inside the window enters with its zero prices.
        m.load({pricebar(105, 95, 100), emptybar(), pricebar(118, 112, 113)});
        EXPECT_EQ(m.range(2, 0, -999), (100.0f + 118.0f) / 2) << m.name;
    }
}

TEST(RangeRatio, ModesCountsAndRounding)
{
    // Three bars before the newest, then the newest (high 112, low 108, open 109, close 110).
    const dailybar newest = pricebar(112, 108, 110, 1000, 109);
    struct Case {
        const char* name;
        std::vector<dailybar> before;
        int mode;
        float ratio;
    };
    const Case cases[] = {
        {"one of three holds the close", {pricebar(111, 105, 108), pricebar(100, 90, 95), pricebar(100, 90, 95)}, 0, 33.33f},
        {"all three", std::vector<dailybar>(3, pricebar(115, 105, 110)), 0, 100},
        {"none", std::vector<dailybar>(3, pricebar(100, 90, 95)), 0, 0},
        {"two hold the open", {pricebar(109, 100, 105), pricebar(120, 109, 115), pricebar(100, 90, 95)}, 2, 66.67f},
        // Mode 1 and any other: the ranges meet; a low equal to the reference high counts.
        {"meeting at the high", {pricebar(130, 112, 120), pricebar(100, 90, 95), pricebar(107, 100, 105)}, 1, 33.33f},
        {"mode 7 as mode 1", {pricebar(130, 112, 120), pricebar(100, 90, 95), pricebar(107, 100, 105)}, 7, 33.33f},
        {"inside the reference bar", {pricebar(111, 109, 110), pricebar(100, 90, 95), pricebar(100, 90, 95)}, 1, 33.33f},
    };
    for (const Case& c : cases) {
        std::vector<dailybar> bars = c.before;
        bars.push_back(newest);
        tests::loaddaily(bars);
        EXPECT_EQ(rangeratiodaily(3, c.mode, 0, -999), c.ratio) << c.name;
    }
}

TEST(RangeRatio, WindowsIntradayPricesAndTheSecondStock)
{
    tests::loaddaily({pricebar(111, 105, 108), pricebar(100, 90, 95), pricebar(100, 90, 95),
                      pricebar(112, 108, 110)});
    EXPECT_EQ(rangeratiodaily(0, 0, 0, -999), -999.0f);
    EXPECT_EQ(rangeratiodaily(4, 0, 0, -999), -999.0f);
    EXPECT_EQ(rangeratiodaily(2, 0, 1, -999), -999.0f) << "a reference bar past the newest";
    EXPECT_EQ(rangeratiodaily(2, 0, -1, -999), 50.0f);

    // The intraday close replaces the newest close at offset 0 only; an unset price does not.
    EXPECT_EQ(rangeratiodaily(3, 0, 0, -999, {0, 0, 0, 95}), 66.67f);
    EXPECT_EQ(rangeratiodaily(3, 0, 0, -999, {95, 0, 0, 0}), 33.33f);
    EXPECT_EQ(rangeratiodaily(2, 0, -1, -999, {0, 0, 0, 108}), 50.0f) << "offset -1 takes the bar's own close";

    // The first bar of the window without data.
    tests::loaddaily({emptybar(), pricebar(100, 90, 95), pricebar(112, 108, 110)});
    EXPECT_EQ(rangeratiodaily(2, 0, 0, -999), -999.0f);

    // The second stock's own newest bar, never the chart stock's intraday prices.
    tests::loaddaily(std::vector<dailybar>(4, pricebar(1, 1, 1)));
    tests::loadsecond({pricebar(111, 105, 108), pricebar(100, 90, 95), pricebar(100, 90, 95),
                       pricebar(112, 108, 110)});
    EXPECT_EQ(rangeratiosecond(3, 0, 0, -999), 33.33f);
}

}  // namespace
}  // namespace qarn::indicators
