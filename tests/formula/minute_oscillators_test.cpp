/*
 * Checks rank correlation, RSI, stop-and-reverse, stochastics and volume ratio on minute bars
 * against values worked out by hand, and the stop-and-reverse against a second implementation kept
 * here. The tests write bars, build the series and then ask at an offset, where 0 is the newest
 * bar and older bars are negative. Two kinds of failure are kept apart: the default passed in,
 * here -999, and a result holding no value, which is what EXPECT_FALSE tests for.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "formula/minute/minute_oscillators.h"
#include "minute_test_series.h"

namespace qarn::formula {
namespace {

using testing::BarPrices;
using MinuteSeries = store::MinuteSeries;

class MinuteRciTest : public testing::MinuteSeriesTest {};

// With D the sum of squared differences between time rank and price rank, the result is (1 - 6D /
// (n(n² - 1))) x 100. The tied case gives 1 - 3 / 60, so 95; the falling one has D = 40 and gives
// 1 - 240 / 120, so -100.
TEST_P(MinuteRciTest, RanksClosesAgainstTime)
{
    struct Case {
        const char* name;
        std::initializer_list<float> closes;  // oldest first
        float expected;
    } cases[] = {
        // Ranks 1, 2.5, 2.5, 4: D = 0.5.
        {"tied closes share their mean rank", {10, 12, 12, 13}, 95},
        {"rising", {10, 11, 12, 13, 14}, 100},
        {"falling", {14, 13, 12, 11, 10}, -100},
        // D = 40 over nine bars: (1 - 240 / 720) x 100.
        {"two decimals", {96, 93, 92, 91, 95, 94, 97, 98, 99}, 66.67f},
    };
    for (const Case& c : cases) {
        minutes.closes(series(), 3, 9, 0, c.closes);
        build();
        const auto n = static_cast<std::int16_t>(c.closes.size());
        EXPECT_EQ(rciminute(context, series(), n, 0, -999), c.expected) << c.name;
    }
}

// Three bars cannot fill a window of four, which yields the default. Periods 1 and 0 yield no
// value at all, even though bars are there.
TEST_P(MinuteRciTest, TooFewBarsGiveTheDefaultAndNoRankTableFails)
{
    minutes.closes(series(), 3, 9, 0, {10, 11, 12});
    build();
    EXPECT_EQ(rciminute(context, series(), 4, 0, -999), -999.0f);
    EXPECT_FALSE(rciminute(context, series(), 1, 0, -999));
    EXPECT_FALSE(rciminute(context, series(), 0, 0, -999));
}

INSTANTIATE_TEST_SUITE_P(EverySeries, MinuteRciTest,
                         ::testing::ValuesIn(testing::MinuteSeriesFixture::allseries),
                         testing::seriesname);

// Serves the functions that take no series argument and read the base series. Both setters build
// at once, so a test can ask right after calling them.
class MinuteBaseTest : public ::testing::Test {
protected:
    void closes(std::initializer_list<float> prices, float volume = 100)
    {
        minutes.closes(MinuteSeries::base, 3, 9, 0, prices, volume);
        minutes.build();
    }
    void bars(std::initializer_list<BarPrices> prices)
    {
        minutes.bars(MinuteSeries::base, 3, 9, 0, prices);
        minutes.build();
    }
    /// The offset of bar k (from 1) of those set from 09:00.
    std::int32_t at(int k) const { return minutes.offset(3, 9, 0) + k - 1; }

    testing::MinuteSeriesFixture minutes;
    EvaluationContext context;
};

using MinuteRsiTest = MinuteBaseTest;

// The changes are +3 and -1, so the two-bar window gives 3 / 4. At bar 2 the only change is the
// rise of 3, hence 100.
TEST_F(MinuteRsiTest, RisesOverAllChanges)
{
    closes({100, 103, 102});
    EXPECT_EQ(rsiminute(context, 2, 0, -999), 75.0f);
    EXPECT_EQ(rsiminute(context, 1, at(2), -999), 100.0f);
    EXPECT_EQ(rsiminute(context, 3, 0, -999), -999.0f);  // needs the bar before the window
}

TEST_F(MinuteRsiTest, AWindowWithoutChangeFails)
{
    closes({100, 100, 100});
    EXPECT_FALSE(rsiminute(context, 2, 0, -999));
    EXPECT_FALSE(rsiminute(context, 0, 0, -999));
    EXPECT_FALSE(rsiminute(context, 32767, 0, -999));  // n + 1 beyond 16 bits
}

// The reference run below has the same three factors written into it, so a change here has to be
// made there too.
class MinuteSarTest : public MinuteBaseTest {
protected:
    void SetUp() override
    {
        settings::sarafinitial = 0.02f;
        settings::sarafupcount = 0.01f;
        settings::sarafmax = 0.2f;
    }
};

/// The stop-and-reverse as the run over the last 60 of `count` bars states it.
float referencesar(const std::vector<BarPrices>& prices)
{
    // Needs at least 63 prices, because the index is unsigned and i - 62 would wrap. With exactly
    // 63, the seed takes bars 0 to 2 and the run starts at f = 3.
    const std::size_t i = prices.size() - 1;  // 0-based newest
    float sar = std::max({prices[i - 62].high, prices[i - 61].high, prices[i - 60].high});
    bool up = false;
    float af = 0.02f;
    const std::size_t f = i - 59;
    float ep = prices[f].low;
    float ll = prices[f].low;
    float hh = prices[f].high;
    for (std::size_t j = f + 1; j <= i; ++j) {
        const float high = prices[j].high;
        const float low = prices[j].low;
        ll = std::min(ll, low);
        hh = std::max(hh, high);
        // The step uses ep and af as the bars before left them; a new extreme on this bar counts
        // from the next step. With the test's bars the seed is about 1223.6 and the first ep about
        // 1024.8, so the first step of 2 percent leads to about 1219.7.
        sar = static_cast<float>(sar + static_cast<double>(ep - sar) * af);
        const bool newextreme = up ? high > ep : low < ep;
        if (newextreme) {
            ep = up ? high : low;
            af = std::min(af + 0.01f, 0.2f);
        }
        // On a reversal the stop jumps to the extreme the ended run reached, and that run's
        // opposite extreme becomes ep. Both must be read before ll and hh restart at this bar, and
        // up flips last because the lines before it still choose by it. A stop exactly at the
        // price does not reverse.
        if (up ? sar > low : sar < high) {
            sar = up ? hh : ll;
            ep = up ? ll : hh;
            af = 0.02f;
            ll = low;
            hh = high;
            up = !up;
        }
    }
    return sar;
}

TEST_F(MinuteSarTest, RunsOverTheLastSixtyBarsFromTheThreeBefore)
{
    std::vector<BarPrices> prices;
    for (int k = 0; k < 63; ++k) {
        // Swings wide enough to reverse several times and to reach the factor's cap.
        const float middle = 1000 + 60 * std::sin(k / 6.0f) + (k < 3 ? 200 : 0);
        prices.push_back({middle, middle + 4, middle - 4, middle});
    }
    // The fixture's setters take initializer lists, which a loop cannot fill, so the bars go
    // straight into consecutive slots and the build follows.
    std::int32_t s = minutes.slot(3, 9, 0);
    for (const BarPrices& p : prices) {
        store::minutebar& b = store::minutebars[s++];
        b.open = p.open;
        b.high = p.high;
        b.low = p.low;
        b.close = p.close;
        b.volume = 100;
    }
    minutes.build();
    const MinuteValue sar = sarminute(context, 0, -999);
    ASSERT_TRUE(sar);
    EXPECT_FLOAT_EQ(*sar, referencesar(prices));
    // The seed comes from bars 1 to 3, raised above the rest; 62 bars are too few.
    EXPECT_EQ(sarminute(context, at(62), -999), -999.0f);
}

using MinuteStochasticTest = MinuteBaseTest;

TEST_F(MinuteStochasticTest, KAndDOfTheWorkedBars)
{
    bars({{0, 109, 99, 100}, {0, 110, 100, 105}, {0, 112, 101, 108}, {0, 111, 104, 109},
          {0, 115, 106, 114}});
    // %K at bar 4 over bars 2 to 4: (109 - 100) / (112 - 100).
    EXPECT_EQ(stochastickminute(context, 3, at(4), -999), 75.0f);
    // %D at bar 5: (9 + 13) / (12 + 14).
    EXPECT_EQ(stochasticdminute(context, 3, 2, 0, -999), 84.62f);
    // The two windows at bar 4 read just bars 1 to 4, yet the default comes back: one bar more
    // than they read is required.
    EXPECT_EQ(stochasticdminute(context, 3, 2, at(4), -999), -999.0f);
    EXPECT_FALSE(stochasticdminute(context, 32767, 1, 0, -999));
}

TEST_F(MinuteStochasticTest, FlatRangesGiveTheDefault)
{
    bars({{0, 100, 100, 100}, {0, 100, 100, 100}, {0, 100, 100, 100}});
    EXPECT_EQ(stochastickminute(context, 3, 0, -999), -999.0f);
    EXPECT_EQ(stochasticdminute(context, 1, 2, 0, -999), -999.0f);
}

// The last three bars give flat, 50 and 80. Were the flat bar counted as 0, the smallest would be
// 0 instead of 50.
TEST_F(MinuteStochasticTest, LargestAndSmallestDPassOverFlatOnes)
{
    // One-bar windows: each %D is (close - low) / (high - low) of its bar.
    bars({{0, 105, 95, 100}, {0, 100, 100, 100}, {0, 110, 100, 105}, {0, 110, 100, 108}});
    EXPECT_EQ(stochasticdextrememinute(context, true, 1, 1, 3, 0, -999), 80.0f);
    EXPECT_EQ(stochasticdextrememinute(context, false, 1, 1, 3, 0, -999), 50.0f);
    EXPECT_EQ(stochasticdextrememinute(context, true, 1, 1, 1, at(2), -999), -999.0f);  // all flat
    EXPECT_EQ(stochasticdextrememinute(context, true, 1, 1, 0, 0, -999), -999.0f);
    EXPECT_EQ(stochasticdextrememinute(context, true, 1, 1, 4, 0, -999), -999.0f);  // too few
}

TEST_F(MinuteStochasticTest, DAfterTheMiddayBreakSumsThePackedBarsBefore)
{
    minutes.bars(MinuteSeries::base, 3, 11, 15,
                 {{0, 109, 99, 100}, {0, 110, 100, 105}, {0, 112, 101, 108}});
    minutes.bars(MinuteSeries::base, 3, 12, 30, {{0, 111, 104, 109}});
    minutes.build();
    const std::int32_t afterbreak = minutes.offset(3, 12, 30);
    // Bars 3 and 4 with two-bar windows: (108 - 100 + 109 - 101) / (12 + 11).
    EXPECT_EQ(stochasticdminute(context, 2, 2, afterbreak, -999),
              std::round(16.0f / 23.0f * 10000) / 100);
}

using MinuteVolumeRatioTest = MinuteBaseTest;

// The rise brings 1000 and the unchanged bar half of 500, so 1250 / 1800 = 69.44. The last bar
// rises too but has no volume, and the first only supplies the close to compare with.
TEST_F(MinuteVolumeRatioTest, RisingVolumeAndHalfTheUnchanged)
{
    bars({{0, 100, 100, 100}, {0, 101, 101, 101, 1000}, {0, 101, 101, 101, 500},
          {0, 99, 99, 99, 300}, {0, 100, 100, 100, 0}});
    EXPECT_EQ(volumeratiominute(context, 4, 0, -999), 69.44f);
    EXPECT_EQ(volumeratiominute(context, 5, 0, -999), -999.0f);
}

TEST_F(MinuteVolumeRatioTest, AWindowWithoutVolumeFails)
{
    closes({100, 101, 102}, 0);
    EXPECT_FALSE(volumeratiominute(context, 2, 0, -999));
    EXPECT_FALSE(volumeratiominute(context, 0, 0, -999));
}

}  // namespace
}  // namespace qarn::formula
