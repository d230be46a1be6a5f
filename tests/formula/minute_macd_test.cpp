#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "formula/minute/minute_macd.h"
#include "formula/minute/minute_macd_modes.h"
#include "formula/minute/minute_signal_crosses.h"
#include "minute_test_series.h"

namespace qarn::formula {
namespace {

using MinuteSeries = store::MinuteSeries;

class MinuteMacdTest : public testing::MinuteSeriesTest {
protected:
    /// Every slot of the three days traded: flat at `flat`, then the given closes up to the
    /// end slot, each bar opening at the close before it.
    void line(const std::vector<float>& closes, float flat = 100)
    {
        store::MinuteBarTable& slots = store::minuteseriesrefs(series()).bars;
        const std::int32_t end = minutes.endslot();
        const auto first = end - static_cast<std::int32_t>(closes.size()) + 1;
        float previous = flat;
        for (std::int32_t s = 1; s <= end; ++s) {
            const float close = s < first ? flat : closes[static_cast<std::size_t>(s - first)];
            store::minutebar& b = slots[s];
            b.open = previous;
            b.high = std::max(previous, close);
            b.low = std::min(previous, close);
            b.close = close;
            b.volume = 100;
            previous = close;
        }
        ASSERT_EQ(build(), end);
    }
    MinuteValue average(std::int16_t n, std::int32_t offset)
    {
        return expaverageminute(context, series(), n, offset, -999);
    }
};

TEST_P(MinuteMacdTest, AverageSeedsOnTheWindowAndRoundsToThePriceGrid)
{
    struct Case {
        std::vector<float> closes;  // the last closes; before them 100 throughout
        std::int16_t n;
        std::int32_t offset;
        MinuteValue expected;
    };
    const Case cases[] = {
        // Seed (20 + 30) / 2, one step of 2/3 towards 40.
        {{10, 20, 30, 40}, 2, 0, 35.0f},
        {{10, 10, 10, 11}, 2, 0, 10.667f},      // three decimals below 1000
        {{1000, 1000, 1000, 1001}, 2, 0, 1000.67f},  // two from 1000
        {{7, 8}, 1, 0, 8.0f},                 // period 1: the close itself
        {{7, 8}, -3, 0, 0.0f},                // a negative period reads nothing
        {{7, 8}, 0, 0, std::nullopt},         // 0 / 0 in the seed
        {{7, 8}, 16384, 0, std::nullopt},     // 2n beyond 16 bits
        {{7, 8}, 1, 1, std::nullopt},         // a slot past the series
    };
    for (const Case& c : cases) {
        line(c.closes);
        EXPECT_EQ(average(c.n, c.offset), c.expected) << c.closes.back() << " n " << c.n;
    }
    // 2n bars are needed although the window reads 2n - 1.
    line({10, 20, 30, 40});
    const std::int32_t first = 1 - minutes.endslot();
    EXPECT_EQ(average(1, first), -999.0f);
    EXPECT_EQ(average(1, first + 1), 100.0f);
    EXPECT_EQ(average(2, first + 2), -999.0f);
    EXPECT_EQ(average(2, first + 3), 100.0f);
}

TEST_P(MinuteMacdTest, MacdAndSignal)
{
    line({10, 20, 30, 40});
    EXPECT_EQ(macdminute(context, series(), 2, 1, 0, -999), -5.0f);  // 35 - 40
    EXPECT_EQ(macdminute(context, series(), 1, 2, 0, -999), 5.0f);
    context.barindex.loopshift = 3;
    // MACD(1, -1) is the close: the signal is the mean of the closes.
    EXPECT_EQ(macdsignalminute(context, series(), 1, -1, 1, 0, -999), 40.0f);
    EXPECT_EQ(context.barindex.loopshift, 0);
    EXPECT_EQ(macdsignalminute(context, series(), 1, -1, 4, 0, -999), 25.0f);
    EXPECT_EQ(macdsignalminute(context, series(), 1, -1, -2, 0, -999), 0.0f);
    EXPECT_FALSE(macdsignalminute(context, series(), 1, -1, 0, 0, -999));
    // The first bar has no MACD of period 1, so a signal reaching it is missing.
    const std::int32_t second = 2 - minutes.endslot();
    EXPECT_EQ(macdsignalminute(context, series(), 1, -1, 1, second, -999), 100.0f);
    EXPECT_EQ(macdsignalminute(context, series(), 1, -1, 2, second, -999), -999.0f);
}

/// Closes rising by 1 for `rising` bars up to the end, flat before.
std::vector<float> rise(int rising)
{
    std::vector<float> closes;
    for (int i = 1; i <= rising; ++i) {
        closes.push_back(100.0f + static_cast<float>(i));
    }
    return closes;
}

// With periods 1 and -1 the MACD is the close; a signal of 2 is the mean of a close and
// the one before, so MACD stands above the signal exactly where the close rose.
constexpr std::int16_t closeline = 1;
constexpr std::int16_t zeroline = -1;

MinuteValue run(EvaluationContext& context, MinuteSeries series, std::int32_t offset, std::int16_t code)
{
    return signalcrossrunminute(context, series, closeline, zeroline, 2, offset, code, -999);
}

TEST_P(MinuteMacdTest, CrossingRunsReachTwoHundredOffsets)
{
    for (const auto& [rising, expected] : {std::pair{1, 1.0f}, {200, 200.0f}, {201, -999.0f}}) {
        line(rise(rising));
        EXPECT_EQ(run(context, series(), 0, -1), expected) << rising;
        EXPECT_EQ(run(context, series(), 0, 0), expected) << rising;
    }
    // MACD equal to the signal at the offset: the first earlier offset at or above it.
    line({101, 100, 99, 100, 100});
    EXPECT_EQ(run(context, series(), 0, -1), 1.0f);
    line({101, 100, 99, 99});
    EXPECT_EQ(run(context, series(), 0, -1), 3.0f);
}

// Runs back from the end: 4 rising, 3 falling, 3 rising, 2 falling, then 5 rising from the
// flat 100 (steps of 1 except where noted).
const std::vector<float> zigzag{101, 102, 103, 104, 105, 104, 102, 104, 106, 108,
                                105, 102, 99, 100, 101, 102, 103};

TEST_P(MinuteMacdTest, CodesReachBackOneToFourCrossings)
{
    line(zigzag);
    struct Case {
        std::int16_t codes[2];
        float run;
        float value;  // the close at the first offset of the run
    };
    const Case cases[] = {
        {{0, -1}, 4, 100},  {{-2, -3}, 3, 105}, {{-4, -5}, 3, 104},
        {{-6, -7}, 2, 104}, {{5, -9}, 4, 100},
    };
    for (const Case& c : cases) {
        for (std::int16_t code : c.codes) {
            EXPECT_EQ(run(context, series(), 0, code), c.run) << code;
            EXPECT_EQ(signalcrossvalueminute(context, series(), closeline, zeroline, 2, 0, code, -999), c.value)
                << code;
            EXPECT_EQ(signalcrosspriceminute(context, series(), closeline, zeroline, 2, 0, code, -999)->close,
                      c.value)
                << code;
        }
    }
    // A later search that finds nothing is missing, not the run before it again.
    std::vector<float> closes;
    for (int i = 1; i <= 250; ++i) {
        closes.push_back(100.0f - static_cast<float>(i) / 10);
    }
    closes.insert(closes.end(), {80, 81, 82});
    line(closes);
    EXPECT_EQ(run(context, series(), 0, -1), 3.0f);
    EXPECT_EQ(run(context, series(), 0, -2), -999.0f);
    EXPECT_EQ(signalcrossvalueminute(context, series(), closeline, zeroline, 2, 0, -3, -999), -999.0f);
}

TEST_P(MinuteMacdTest, GapSumsTheDistanceBeforeACrossing)
{
    line(zigzag);
    // |MACD - signal| is half the step: the steps at o - 4 .. o - 6 are -3, -3, -3.
    const auto gap = [&](std::int16_t code, std::int16_t w) {
        return signalgapminute(context, series(), closeline, zeroline, 2, 0, code, w, -999);
    };
    EXPECT_EQ(gap(-1, 3), 4.5f);
    EXPECT_EQ(gap(-1, -3), 1.5f);   // o, o - 1, o - 2
    EXPECT_EQ(gap(0, -3), 1.5f);
    EXPECT_EQ(gap(5, -3), 4.5f);    // other codes ignore the sign
    EXPECT_EQ(gap(-2, -3), 3.0f);   // before the second crossing: steps 2, 2, 2
    EXPECT_EQ(gap(-1, 0), 0.0f);
    line(rise(250));
    EXPECT_EQ(gap(-1, 0), -999.0f);
}

TEST_P(MinuteMacdTest, CandleAndTurnCountsOfTheCurrentRun)
{
    line(zigzag);
    const auto candles = [&](std::int16_t direction) {
        return signalcrosscandlecountminute(context, series(), closeline, zeroline, 2, 0, direction, -999);
    };
    const auto turns = [&](std::int16_t direction) {
        return signalcrossturncountminute(context, series(), closeline, zeroline, 2, 0, direction, -999);
    };
    EXPECT_EQ(candles(1), 4.0f);
    EXPECT_EQ(candles(2), 0.0f);
    EXPECT_EQ(turns(1), 1.0f);  // the trough at o - 4 that opened the run
    EXPECT_EQ(turns(2), 0.0f);
    EXPECT_EQ(context.barindex.loopshift, 0);
}

TEST_P(MinuteMacdTest, TurnWordNeedsATurnAfterAnOppositeOne)
{
    line({1, 2, 5, 3, 2, 4});
    const auto turn = [&](std::int32_t w) {
        return macdturnminute(context, series(), closeline, zeroline, w, 0, -999);
    };
    EXPECT_EQ(turn(6), 1.0f);
    EXPECT_EQ(turn(-6), 0.0f);
    EXPECT_EQ(turn(5), 0.0f);  // its window holds no peak before o - 2
    EXPECT_EQ(turn(4), 0.0f);
    EXPECT_EQ(turn(3), -999.0f);
    EXPECT_EQ(turn(-3), -999.0f);
    EXPECT_EQ(turn(0), -999.0f);
}

// Four runs before the offset (rising, falling, rising, falling back from it): the levels
// V1, V3, V5 and V7 are the first closes of each.
struct Grade {
    std::vector<float> closes;
    float mode;
};

TEST_P(MinuteMacdTest, SignalModeGradesEveryPattern)
{
    const Grade grades[] = {
        // V7 99 < V3 99.5, V5 99 < V1 100: -4; the closes confirm once MACD is their negative.
        {{99, 98, 99, 100, 99.5f, 99.2f, 100, 101}, -4},
        {{99.8f, 98, 99, 100, 99.5f, 99.2f, 100, 101}, -2},
        // V5 102 at or above V1 100.5: against M 101 and the signal 100.75.
        {{99, 98, 102, 103, 101, 100, 100.5f, 101}, 1},
        {{99, 98, 102, 103, 101, 100, 100.5f, 103}, -1},
        {{99, 98, 102, 103, 101, 100, 100.5f, 106}, -2},
        // MACD equal to the signal.
        {{99, 98, 102, 103, 101, 100, 100.5f, 100.5f}, 0},
    };
    for (const Grade& g : grades) {
        line(g.closes);
        EXPECT_EQ(signalmodeminute(context, series(), closeline, zeroline, 2, 0, -1, -999), g.mode)
            << g.closes.back();
        // The mirror image grades the other way.
        std::vector<float> mirrored;
        for (float c : g.closes) {
            mirrored.push_back(200 - c);
        }
        line(mirrored);
        EXPECT_EQ(signalmodeminute(context, series(), closeline, zeroline, 2, 0, -1, -999), -g.mode + 0.0f)
            << g.closes.back();
    }
    // MACD the negative close: the closes at the run starts confirm the fall of the levels.
    for (const auto& [closes, mode] : {std::pair{std::vector<float>{99, 98, 99, 100, 99.5f, 99.2f, 100, 101}, 5.0f},
                                       {{99.8f, 98, 99, 100, 99.5f, 99.2f, 100, 101}, 3.0f}}) {
        line(closes);
        EXPECT_EQ(signalmodeminute(context, series(), zeroline, closeline, 2, 0, -1, -999), mode);
        std::vector<float> mirrored;
        for (float c : closes) {
            mirrored.push_back(200 - c);
        }
        line(mirrored);
        EXPECT_EQ(signalmodeminute(context, series(), zeroline, closeline, 2, 0, -1, -999), -mode);
    }
}

TEST_P(MinuteMacdTest, SignalModeCodesMoveBackByRuns)
{
    line(zigzag);
    const auto mode = [&](std::int32_t offset, std::int16_t code) {
        return signalmodeminute(context, series(), closeline, zeroline, 2, offset, code, -999);
    };
    EXPECT_EQ(mode(0, -2), mode(-4, -1));
    EXPECT_EQ(mode(0, -3), mode(-4, -1));
    EXPECT_EQ(mode(0, -4), mode(-7, -1));
    EXPECT_EQ(mode(0, -5), mode(-7, -1));
    EXPECT_EQ(mode(0, -6), mode(-10, -1));
    EXPECT_EQ(mode(0, 7), mode(0, -1));
    line(rise(250));
    EXPECT_EQ(mode(0, -2), mode(0, -1));
}

TEST_P(MinuteMacdTest, MacdModeAgainstEarlierCrossingLevels)
{
    const auto mode = [&] { return macdmodeminute(context, series(), closeline, zeroline, 2, 0, -999); };
    // M 101 above the signal; V7 99 < V3 99.5, so X = V5 = 99 and M is above it.
    line({99, 98, 99, 100, 99.5f, 99.2f, 100, 101});
    EXPECT_EQ(mode(), -1.0f);
    // V7 99.8 > V3 99.5: X = V3 and M 99.4 is at or below it.
    line({99.8f, 98, 99, 100, 99.5f, 99.2f, 99.3f, 99.4f});
    EXPECT_EQ(mode(), 1.0f);
    line({99, 98, 99, 100, 100});
    EXPECT_EQ(mode(), 0.0f);
}

TEST_P(MinuteMacdTest, RememberedValuesEqualFreshOnes)
{
    std::mt19937 random(27);
    std::uniform_real_distribution<float> step(-3, 3);
    std::vector<float> closes;
    float close = 500;
    for (int i = 0; i < 800; ++i) {
        close += std::round(step(random) * 10) / 10;
        closes.push_back(close);
    }
    line(closes);
    EvaluationContext fresh;
    fresh.macds.enabled = false;
    for (std::int32_t o = -700; o <= 0; o += 7) {
        for (EvaluationContext* c : {&context, &fresh}) {
            c->barindex.argshift = 0;
        }
        for (std::int16_t code : {-1, -4, -7}) {
            EXPECT_EQ(signalcrossrunminute(context, series(), 12, 26, 9, o, code, -999),
                      signalcrossrunminute(fresh, series(), 12, 26, 9, o, code, -999));
            EXPECT_EQ(signalgapminute(context, series(), 12, 26, 9, o, code, 3, -999),
                      signalgapminute(fresh, series(), 12, 26, 9, o, code, 3, -999));
            EXPECT_EQ(signalmodeminute(context, series(), 12, 26, 9, o, code, -999),
                      signalmodeminute(fresh, series(), 12, 26, 9, o, code, -999));
        }
        EXPECT_EQ(macdmodeminute(context, series(), 12, 26, 9, o, -999),
                  macdmodeminute(fresh, series(), 12, 26, 9, o, -999));
    }
}

// The lines of a chart ask for the MACD slot after slot, one pair of periods after
// another: each answer must be the fresh one, also after the bars were rebuilt.
TEST_P(MinuteMacdTest, MacdAskedSlotAfterSlotEqualsFreshAcrossPeriodsAndRebuilds)
{
    std::mt19937 random(31);
    std::uniform_real_distribution<float> step(-2, 2);
    EvaluationContext fresh;
    fresh.macds.enabled = false;
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        std::vector<float> closes;
        float close = rebuild == 0 ? 300 : 1500;
        for (int i = 0; i < 300; ++i) {
            close += std::round(step(random) * 10) / 10;
            closes.push_back(close);
        }
        line(closes);
        for (std::int32_t o = -299; o <= 0; ++o) {
            struct Periods {
                std::int16_t p, q, defaultvalue;
            };
            for (const Periods& asked : {Periods{12, 26, -999}, Periods{12, 26, 0}, Periods{5, 35, -999},
                                         Periods{9, 9, -999}}) {
                EXPECT_EQ(macdminute(context, series(), asked.p, asked.q, o, asked.defaultvalue),
                          macdminute(fresh, series(), asked.p, asked.q, o, asked.defaultvalue))
                    << "offset " << o << ", periods " << asked.p << "/" << asked.q;
            }
            EXPECT_EQ(macdminute(context, series(), 12, 26, o, -999),
                      macdminute(fresh, series(), 12, 26, o, -999));
            EXPECT_EQ(average(12, o), expaverageminute(fresh, series(), 12, o, -999));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Series, MinuteMacdTest,
                         ::testing::Values(MinuteSeries::base, MinuteSeries::second), testing::seriesname);

}  // namespace
}  // namespace qarn::formula
