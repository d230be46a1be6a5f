// The weekly members of the indicator library on small weekly series: the worked examples
// of each family, their guards and roundings, and the rule they share with the monthly
// members (the same bars loaded as weeks and as months give the same values).

#include "indicators/averages.h"
#include "indicators/directional.h"
#include "indicators/energies.h"
#include "indicators/extremes.h"
#include "indicators/ichimoku.h"
#include "indicators/oscillators.h"
#include "indicators/parabolic.h"
#include "indicators/ranges.h"
#include "indicators/risefall.h"
#include "indicators/volumes.h"
#include "settings/settings.h"

#include "support/indicator_series.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace qarn::indicators {
namespace {

using store::dailybar;
using tests::closebars;
using tests::emptybar;
using tests::nodata;
using tests::pricebar;

constexpr float none = -999.0f;

void loadweeks(const std::vector<dailybar>& bars)
{
    store::resetpricetables();
    tests::loadweekly(tests::dated(bars));
}

void loadcloses(const std::vector<float>& closes)
{
    store::resetpricetables();
    tests::loadweekly(closebars(closes));
}

/// Closes 100, 101, … with a volume of 100 each.
std::vector<dailybar> risingweeks(int count)
{
    std::vector<dailybar> bars;
    for (int i = 0; i < count; ++i) {
        const auto c = 100.0f + static_cast<float>(i);
        bars.push_back(pricebar(c + 1, c - 1, c, 100));
    }
    return bars;
}

class WeeklyMembers : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::sarafinitial = 0.02f;
        settings::sarafupcount = 0.01f;
        settings::sarafmax = 0.2f;
    }
    void TearDown() override { store::resetpricetables(); }
};

TEST_F(WeeklyMembers, RsiAndVolumeRatio)
{
    loadcloses({10, 11, 10, 12});
    EXPECT_EQ(rsiweekly(3, 0, -999), 75.0f);  // rises 1 + 2, falls 1
    EXPECT_EQ(rsiweekly(4, 0, -999), none);   // the week before the window is missing
    loadcloses({5, 5, 5, 5});
    EXPECT_EQ(rsiweekly(3, 0, -999), none);
    // Volumes (newest first) 100, 0, 300 on rising closes: three weeks, two counted.
    loadweeks({pricebar(9, 9, 9, 50), pricebar(10, 10, 10, 300), pricebar(11, 11, 11, 0), pricebar(12, 12, 12, 100)});
    EXPECT_EQ(volumeratioweekly(2, 0, -999), 100.0f);
    EXPECT_EQ(volumeratioweekly(4, 0, -999), none);  // week 1 is never counted
    loadweeks({pricebar(9, 9, 9, 50), pricebar(10, 10, 10, 300), emptybar(), pricebar(12, 12, 12, 100)});
    EXPECT_EQ(volumeratioweekly(2, 0, -999), none);
    // An unchanged week adds half its volume: (300 + 100 + 100) / 600.
    loadweeks({pricebar(9, 9, 9, 50), pricebar(10, 10, 10, 300), pricebar(10, 10, 10, 200), pricebar(12, 12, 12, 100)});
    EXPECT_EQ(volumeratioweekly(3, 0, -999), 83.3f);
    EXPECT_EQ(volumeratioweekly(0, 0, -999), none);
}

TEST_F(WeeklyMembers, StochasticsAndRankCorrelation)
{
    loadweeks({pricebar(12, 8, 10), pricebar(14, 9, 13), pricebar(13, 10, 14), pricebar(15, 10, 10)});
    EXPECT_EQ(stochastickweekly(3, 0, -999), 16.7f);  // close 10 in the range 9 .. 15
    EXPECT_EQ(stochastickweekly(2, -1, -999), 100.0f);  // the close is the highest high
    loadcloses({7, 7, 7});
    EXPECT_EQ(stochastickweekly(3, 0, -999), none);
    // %D(5, 3) needs eight weeks, the eighth-newest with data.
    loadcloses({1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(stochasticdweekly(5, 3, 0, -999), 100.0f);
    EXPECT_EQ(stochasticdweekly(5, 3, -1, -999), none);
    loadcloses({nodata, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(stochasticdweekly(5, 3, 0, -999), none);

    struct Case {
        const char* name;
        std::vector<float> closes;
        float expected;
    };
    const Case cases[] = {
        {"rising", {1, 2, 3, 4, 5}, 100.0f},
        {"falling", {5, 4, 3, 2, 1}, -100.0f},
        {"two equal closes share the mean of their positions", {10, 12, 12, 15}, 95.0f},
        {"negative", {12, 10, 11}, -50.0f},
    };
    for (const Case& c : cases) {
        loadcloses(c.closes);
        EXPECT_EQ(rciweekly(static_cast<int>(c.closes.size()), 0, -999), c.expected) << c.name;
    }
    EXPECT_EQ(rciweekly(1, 0, -999), none);
}

TEST_F(WeeklyMembers, TrueRangeAndDirectionalIndices)
{
    // A gap up from a close of 100 to a week of 110 .. 120, and a gap down to 80 .. 90.
    loadweeks({pricebar(100, 100, 100), pricebar(120, 110, 115)});
    EXPECT_EQ(averagetruerangeweekly(1, 0, -999), 20.0f);
    EXPECT_EQ(averagetruerangeweekly(2, 0, -999), none);  // needs the week before the window
    loadweeks({pricebar(100, 100, 100), pricebar(90, 80, 85)});
    EXPECT_EQ(averagetruerangeweekly(1, 0, -999), 20.0f);
    // Higher high and lower low by the same amount: no move either way.
    loadweeks({pricebar(110, 90, 100), pricebar(115, 85, 100)});
    EXPECT_EQ(pdiweekly(1, 0, -999), 0.0f);
    EXPECT_EQ(mdiweekly(1, 0, -999), 0.0f);
    // Both lower: the fall of the low, 10, over the true range 25.
    loadweeks({pricebar(110, 90, 100), pricebar(105, 80, 90)});
    EXPECT_EQ(pdiweekly(1, 0, -999), 0.0f);
    EXPECT_EQ(mdiweekly(1, 0, -999), 40.0f);
    loadweeks({pricebar(100, 100, 100), pricebar(100, 100, 100)});
    EXPECT_EQ(averagetruerangeweekly(1, 0, -999), none);
    EXPECT_EQ(pdiweekly(1, 0, -999), none);
}

TEST_F(WeeklyMembers, AdxOfThreeToOneIsFifty)
{
    // Weeks rising by 3 and falling by 1 in turn, each with a true range of 10: every
    // two-week window has +DI = 15 and -DI = 5.
    loadweeks({pricebar(100, 90, 95), pricebar(103, 93, 98), pricebar(102, 92, 97), pricebar(105, 95, 100),
               pricebar(104, 94, 99)});
    EXPECT_NEAR(adxweekly(2, 2, 0, -999), 50.0f, 1e-4);
    EXPECT_EQ(adxweekly(0, 2, 0, -999), none);
    EXPECT_EQ(adxweekly(4, 2, 0, -999), none);  // the earliest DI needs week 0
}

TEST_F(WeeklyMembers, ParabolicRunLengthAndSeed)
{
    // Weeks 1 .. 3 high 150, 110, 120; then 115, 118, ...: a 3-week seed leaves week 1 out
    // as soon as the run starts at week 5.
    std::vector<dailybar> bars = {pricebar(150, 90, 100), pricebar(110, 90, 100), pricebar(120, 90, 100),
                                  pricebar(115, 90, 100), pricebar(112, 95, 100)};
    loadweeks({bars.begin(), bars.begin() + 3});
    EXPECT_EQ(sarweekly(0, -999), none);
    loadweeks({bars.begin(), bars.begin() + 4});
    EXPECT_EQ(sarweekly(0, -999), 150.0f);  // the run is week 4 alone, seeded by weeks 1 .. 3
    loadweeks(bars);
    EXPECT_EQ(sarweekly(0, -999), 120.0f);  // week 5 alone, seeded by weeks 2 .. 4
    // A short side that the week's high crosses reverses to the lowest low since the
    // reversal, that week's low included.
    bars.push_back(pricebar(130, 85, 100));
    loadweeks(bars);
    EXPECT_EQ(sarweekly(0, -999), 85.0f);
}

TEST_F(WeeklyMembers, ParabolicFactorStopsAtItsMaximum)
{
    settings::sarafinitial = 0.1f;
    settings::sarafupcount = 0.1f;
    settings::sarafmax = 0.2f;
    // Seed 110; new lows 90, 80, 70, 60: the stop 110 -> 108 -> 102.4 -> 95.92 (the factor
    // 0.1, then 0.2 twice; 0.3 would give 92.68).
    loadweeks({pricebar(100, 90, 95), pricebar(110, 90, 95), pricebar(110, 90, 95), pricebar(110, 90, 95),
               pricebar(95, 90, 92), pricebar(85, 80, 82), pricebar(75, 70, 72), pricebar(65, 60, 62)});
    EXPECT_NEAR(sarweekly(0, -999), 95.92f, 1e-4);
}

TEST_F(WeeklyMembers, ParabolicRunsAtMostThreeHundredWeeks)
{
    std::vector<dailybar> bars;
    for (int i = 0; i < 1000; ++i) {
        const auto c = 500.0f + 40.0f * static_cast<float>((i * 37) % 23 - 11) + static_cast<float>(i % 7);
        bars.push_back(pricebar(c + 5, c - 5, c));
    }
    loadweeks(bars);
    const float newest = sarweekly(0, -999);
    const float before = sarweekly(-1, -999);
    // 304 weeks run the last 300, seeded by the three before them.
    loadweeks({bars.end() - 304, bars.end()});
    EXPECT_EQ(sarweekly(0, -999), newest);
    loadweeks({bars.end() - 305, bars.end() - 1});
    EXPECT_EQ(sarweekly(0, -999), before);
    // Ten weeks run weeks 5 .. 10 seeded by weeks 2 .. 4: week 1 takes no part.
    std::vector<dailybar> ten(bars.begin(), bars.begin() + 10);
    loadweeks(ten);
    const float tenweeks = sarweekly(0, -999);
    ten[0].high = 5000;
    loadweeks(ten);
    EXPECT_EQ(sarweekly(0, -999), tenweeks);
    ten[1].high = 5000;
    loadweeks(ten);
    EXPECT_NE(sarweekly(0, -999), tenweeks);
}

TEST_F(WeeklyMembers, MacdNeedsTwiceTheLongPeriod)
{
    loadweeks(risingweeks(51));
    EXPECT_EQ(macdweekly(12, 26, 0, -999), none);
    loadweeks(risingweeks(52));
    const float macd = macdweekly(12, 26, 0, -999);
    EXPECT_NE(macd, none);
    EXPECT_EQ(macdweekly(26, 12, 0, -999), -macd);
    EXPECT_EQ(macd, expaverageweekly(12, 0, -999) - expaverageweekly(26, 0, -999));
}

TEST_F(WeeklyMembers, ExtremesCutTheirWindowAndGiveTiesToTheLaterWeek)
{
    loadweeks({pricebar(110, 90, 100, 100), pricebar(115, 95, 100, 200), pricebar(112, 95, 100, 300),
               pricebar(115, 96, 100, 400), pricebar(108, 97, 100, 500)});
    EXPECT_EQ(highestpriceweekly(13, 0, -999), 115.0f);
    EXPECT_EQ(extremebar(weeklyseries(), ExtremeField::high, ExtremeKind::maximum, 13, 0, -999).bar.volume, 400.0f);
    EXPECT_EQ(barssincehighweekly(13, 0, -999), 1.0f);
    EXPECT_EQ(barssincelowweekly(5, 0, -999), 4.0f);
    EXPECT_EQ(barssincelowweekly(1, 0, -999), 0.0f);
    EXPECT_EQ(highestpriceweekly(0, 0, -999), none);
    EXPECT_EQ(highestpriceweekly(-2, 0, -999), none);
    EXPECT_EQ(highestpriceweekly(3, -5, -999), none);  // the offset week lies before week 1
    loadweeks({emptybar(), emptybar()});
    EXPECT_EQ(lowestpriceweekly(2, 0, -999), none);
}

TEST_F(WeeklyMembers, MarginSellMaximumSkipsTheWeeksWithoutDataAtTheWindowsStart)
{
    loadweeks({pricebar(10, 10, 10), emptybar(), pricebar(10, 10, 10), pricebar(10, 10, 10)});
    store::marginbars.reset(4);
    const float sells[] = {800, 900, 600, 700};
    for (int i = 1; i <= 4; ++i) {
        store::marginbars[i].sellbalance = sells[i - 1];
    }
    // Weeks 2 .. 4 hold one week without data: the scan starts one week later, at week 3.
    EXPECT_EQ(marginsellmaxweekly(3, 0, -999), 700.0f);
    EXPECT_EQ(marginsellmaxweekly(4, 0, -999), 900.0f);
    EXPECT_EQ(marginsellmaxweekly(1, -2, -999), none);
}

TEST_F(WeeklyMembers, VolumeSumsAndTheirExtremes)
{
    loadweeks(std::vector<dailybar>(20, pricebar(10, 10, 10, 100)));
    EXPECT_EQ(volumesumweekly(20, 0, -999), 2000.0f);
    EXPECT_EQ(volumesumweekly(21, 0, -999), none);
    EXPECT_EQ(volumesumweekly(0, 0, -999), 0.0f);
    EXPECT_EQ(upbarcountweekly(20, 0, 0, -999), none);  // the week before the window is missing
    EXPECT_EQ(upbarcountweekly(19, 0, 0, -999), 0.0f);
    EXPECT_EQ(upbarcountweekly(0, 0, 0, -999), 0.0f);

    std::vector<dailybar> bars;
    for (int i = 1; i <= 6; ++i) {
        bars.push_back(pricebar(10, 10, 10, 100.0f * static_cast<float>(i)));
    }
    loadweeks(bars);
    // The 4-week sums at offsets 0, -1, -2: 1800, 1400, 1000.
    EXPECT_EQ(volumesummaxweekly(4, 3, 0, -999), 1800.0f);
    EXPECT_EQ(volumesumminweekly(4, 3, 0, -999), 1000.0f);
    loadweeks({bars.begin(), bars.begin() + 5});
    EXPECT_EQ(volumesumminweekly(4, 3, 0, -999), 1000.0f);  // the sum at -2 would begin before week 1
    loadweeks({bars.begin(), bars.begin() + 3});
    EXPECT_EQ(volumesummaxweekly(4, 3, 0, -999), none);
}

TEST_F(WeeklyMembers, RisingAndFallingWeeksCarryPendingWeeks)
{
    struct Case {
        const char* name;
        std::vector<dailybar> bars;  // the first is the week before the window of n weeks
        int n;
        float count;
        float volume;
        float rise;
    };
    const Case cases[] = {
        {"an unchanged week goes with the rise after it",
         {pricebar(1, 1, 100, 10), pricebar(1, 1, 100, 20), pricebar(1, 1, 110, 30)}, 2, 2, 50, 10},
        {"and is dropped at a fall", {pricebar(1, 1, 100, 10), pricebar(1, 1, 100, 20), pricebar(1, 1, 90, 30)}, 2, 0, 0,
         0},
        {"a week without trade is pending for the count only",
         {pricebar(1, 1, 100, 10), pricebar(1, 1, 105, 20), pricebar(1, 1, 110, 0), pricebar(1, 1, 115, 40)}, 3, 3, 60,
         10},
        {"a week without data likewise; the week after it rises from its close of 0",
         {pricebar(1, 1, 100, 10), pricebar(1, 1, 105, 20), emptybar(), pricebar(1, 1, 115, 40)}, 3, 3, 60, 120},
    };
    for (const Case& c : cases) {
        loadweeks(c.bars);
        EXPECT_EQ(upbarcountweekly(c.n, 0, 0, -999), c.count) << c.name;
        EXPECT_EQ(upbarvolumesumweekly(c.n, 0, -999), c.volume) << c.name;
        EXPECT_EQ(upbarrisesumweekly(c.n, 0, 0, -999), c.rise) << c.name;
    }
    // Against the week's own open: 95 to 100 adds 5 whatever the week before did.
    loadweeks({pricebar(1, 1, 120, 10), pricebar(100, 95, 100, 20, 95)});
    EXPECT_EQ(upbarrisesumweekly(1, 0, 1, -999), 5.0f);
    EXPECT_EQ(downbarfallsumweekly(1, 0, 0, -999), 20.0f);
    EXPECT_EQ(downbarcountweekly(1, 0, 0, -999), 1.0f);
}

TEST_F(WeeklyMembers, DivergenceBandAndVolumeShareRoundings)
{
    struct Case {
        float older;
        float newest;
        float divergence;  // of the newest close from the 2-week average of 100
    };
    const Case cases[] = {
        {90, 110, 10.0f}, {110, 90, -10.0f}, {97.64f, 102.36f, 2.4f}, {102.36f, 97.64f, -2.4f}, {102.34f, 97.66f, -2.3f},
    };
    for (const Case& c : cases) {
        loadcloses({c.older, c.newest});
        EXPECT_EQ(madivergenceweekly(2, 0, -999), c.divergence) << c.newest;
    }
    loadcloses({100, 101, 103});
    EXPECT_EQ(bollingerbandweekly(3, 0, 0, -999), 101.3f);  // the average 101.333 to 0.1
    EXPECT_EQ(bollingerbandweekly(4, 0, 0, -999), none);
    loadweeks(std::vector<dailybar>(7, pricebar(10, 10, 10, 0)));
    EXPECT_EQ(volumeshareweekly(3, 0, -999), 0.0f);  // no traded week: 0, not the default
    EXPECT_EQ(volumesharesumweekly(5, 3, 0, -999), none);  // needs eight weeks
    loadweeks(std::vector<dailybar>(8, pricebar(10, 10, 10, 100)));
    EXPECT_EQ(volumeshareweekly(3, 0, -999), 33.33f);
    EXPECT_EQ(volumesharesumweekly(5, 3, 0, -999), 60.0f);
    EXPECT_EQ(volumesharesumweekly(5, 0, 0, -999), 0.0f);
}

TEST_F(WeeklyMembers, IchimokuLines)
{
    loadweeks({pricebar(110, 90, 100), pricebar(120, 95, 100), pricebar(115, 80, 100), pricebar(105, 85, 100),
               pricebar(100, 99, 100)});
    EXPECT_EQ(ichimokulineweekly(26, 0, -999), 100.0f);  // (120 + 80) / 2 over the five weeks
    EXPECT_EQ(leadingspan1weekly(26, 2, 1, 0, -999), (100.0f + 95.0f) / 2);  // weeks 4 .. 5: 105 and 85
    std::vector<dailybar> sixty;
    for (int i = 0; i < 60; ++i) {
        sixty.push_back(pricebar(static_cast<float>(200 + i % 9), static_cast<float>(100 - i % 5), 150));
    }
    sixty.back().close = 151;
    loadweeks(sixty);
    EXPECT_EQ(leadingspan2weekly(52, 26, 0, -999), ichimokulineweekly(52, -25, -999));
    EXPECT_EQ(laggingspanweekly(26, 0, -999), none);
    EXPECT_EQ(laggingspanweekly(26, -25, -999), 151.0f);
}

TEST_F(WeeklyMembers, EnergiesTestTheirWeekBeforeTheWindow)
{
    loadweeks(risingweeks(10));
    EXPECT_EQ(energy(EnergyMeasure::strongpopularity, EnergySeries::weekly, 10, 0, -999), none);
    EXPECT_EQ(energy(EnergyMeasure::strongpopularity, EnergySeries::weekly, 9, 0, -999), 18.0f);  // 2 a week
    EXPECT_EQ(energy(EnergyMeasure::strongenergy, EnergySeries::weekly, 10, 0, -999), 10.0f);
}

// Where a weekly member states the rule of a monthly member, the same bars loaded as weeks
// and as months give the same values.
TEST_F(WeeklyMembers, SameRuleAsTheMonthlyMembers)
{
    std::vector<dailybar> bars;
    for (int i = 0; i < 40; ++i) {
        const auto c = 100.0f + static_cast<float>((i * 7) % 11) - static_cast<float>(i % 3);
        bars.push_back(i == 17 ? emptybar() : pricebar(c + 3, c - 2, c, static_cast<float>((i * 13) % 5) * 100, c - 1));
    }
    loadweeks(bars);
    tests::loadmonthly(tests::dated(bars));
    struct Pair {
        const char* name;
        std::function<float(int)> weekly;
        std::function<float(int)> monthly;
    };
    const Pair pairs[] = {
        {"rsi", [](int o) { return rsiweekly(9, o, -999); }, [](int o) { return rsimonthly(9, o, -999); }},
        {"rci", [](int o) { return rciweekly(9, o, -999); }, [](int o) { return rcimonthly(9, o, -999); }},
        {"%K", [](int o) { return stochastickweekly(5, o, -999); }, [](int o) { return stochastickmonthly(5, o, -999); }},
        {"%D", [](int o) { return stochasticdweekly(5, 3, o, -999); }, [](int o) { return stochasticdmonthly(5, 3, o, -999); }},
        {"volume ratio", [](int o) { return volumeratioweekly(5, o, -999); }, [](int o) { return volumeratiomonthly(5, o, -999); }},
        {"volume share sum", [](int o) { return volumesharesumweekly(4, 3, o, -999); }, [](int o) { return volumesharesummonthly(4, 3, o, -999); }},
        {"volume sum max", [](int o) { return volumesummaxweekly(4, 6, o, -999); }, [](int o) { return volumesummaxmonthly(4, 6, o, -999); }},
        {"up count", [](int o) { return upbarcountweekly(8, o, 0, -999); }, [](int o) { return upbarcountmonthly(8, o, 0, -999); }},
        {"fall sum", [](int o) { return downbarfallsumweekly(8, o, 1, -999); }, [](int o) { return downbarfallsummonthly(8, o, 1, -999); }},
        {"up volume", [](int o) { return upbarvolumesumweekly(8, o, -999); }, [](int o) { return upbarvolumesummonthly(8, o, -999); }},
        {"+DI", [](int o) { return pdiweekly(6, o, -999); }, [](int o) { return pdimonthly(6, o, -999); }},
        {"ADX", [](int o) { return adxweekly(3, 6, o, -999); }, [](int o) { return adxmonthly(3, 6, o, -999); }},
        {"ATR", [](int o) { return averagetruerangeweekly(6, o, -999); }, [](int o) { return averagetruerangemonthly(6, o, -999); }},
        {"SAR", [](int o) { return sarweekly(o, -999); }, [](int o) { return sarmonthly(o, -999); }},
        {"MACD", [](int o) { return macdweekly(3, 6, o, -999); }, [](int o) { return macdmonthly(3, 6, o, -999); }},
        {"band", [](int o) { return bollingerbandweekly(7, -2, o, -999); }, [](int o) { return bollingerbandmonthly(7, -2, o, -999); }},
        {"line", [](int o) { return ichimokulineweekly(9, o, -999); }, [](int o) { return ichimokulinemonthly(9, o, -999); }},
        {"lagging", [](int o) { return laggingspanweekly(3, o, -999); }, [](int o) { return laggingspanmonthly(3, o, -999); }},
        {"weeks since high", [](int o) { return barssincehighweekly(9, o, -999); }, [](int o) { return barssincehighmonthly(9, o, -999); }},
        {"energy", [](int o) { return energy(EnergyMeasure::minusenergy, EnergySeries::weekly, 5, o, -999); },
         [](int o) { return energy(EnergyMeasure::minusenergy, EnergySeries::monthly, 5, o, -999); }},
    };
    for (const Pair& p : pairs) {
        for (int offset : {0, -1, -5, -18, -22, -35}) {
            EXPECT_EQ(p.weekly(offset), p.monthly(offset)) << p.name << " at " << offset;
        }
    }
}

}  // namespace
}  // namespace qarn::indicators
