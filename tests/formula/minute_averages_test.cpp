#include <gtest/gtest.h>

#include "formula/minute/minute_averages.h"
#include "minute_test_series.h"

namespace qarn::formula {
namespace {

using MinuteSeries = store::MinuteSeries;

class MinuteAverageTest : public testing::MinuteSeriesTest {};

TEST_P(MinuteAverageTest, SameDayModeAveragesOnlyTheBarsOfTheTradingDay)
{
    // Day 2 ends with two afternoon bars; day 3 opens with three.
    minutes.closes(series(), 2, 14, 50, {100, 110});
    minutes.closes(series(), 3, 9, 0, {120, 130, 140});
    build();
    const std::int32_t at0910 = minutes.offset(3, 9, 10);
    EXPECT_EQ(movingaverageminute(context, series(), 5, at0910, sametradingday, -999), 130.0f);
    EXPECT_EQ(movingaverageminute(context, series(), 5, at0910, -1, -999), 120.0f);
    // Later slots without trade still designate the 09:10 bar.
    EXPECT_EQ(movingaverageminute(context, series(), 5, 0, -1, -999), 120.0f);
    // Too few bars, and the same-day mode without a window.
    EXPECT_EQ(movingaverageminute(context, series(), 6, at0910, -1, -7), -7.0f);
    EXPECT_EQ(movingaverageminute(context, series(), 0, at0910, sametradingday, -7), -7.0f);
    EXPECT_EQ(movingaverageminute(context, series(), -2, at0910, -1, -7), 0.0f);
    // An empty window over all bars divides 0 by 0: the term fails.
    EXPECT_FALSE(movingaverageminute(context, series(), 0, at0910, -1, -7));
    // A slot past the end of the series.
    EXPECT_FALSE(movingaverageminute(context, series(), 1, 1, -1, -7));
}

TEST_P(MinuteAverageTest, SharedAveragesEqualThoseComputedAlone)
{
    // Conditions of one stock asking for the same average share it; one differing in period,
    // mode, offset or the bars loaded gets its own.
    struct Call {
        std::int16_t n;
        std::int32_t offset;
        std::int16_t mode;
    };
    const std::vector<Call> calls = {{5, 0, 0}, {6, 0, 0}, {5, 0, 0}, {5, 0, -1}, {5, -1, 0}, {5, 0, 0}, {5, -3, -1}};
    for (const float start : {100.0f, 205.0f}) {
        minutes.closes(series(), 2, 14, 52, {start, start + 7, start - 3});
        minutes.closes(series(), 3, 9, 0, {start + 1, start + 4, start - 2, start + 9, start + 3, start - 1});
        build();
        for (const Call& call : calls) {
            EvaluationContext alone;
            alone.movingaverages.enabled = false;
            EXPECT_EQ(movingaverageminute(context, series(), call.n, call.offset, call.mode, -999),
                      movingaverageminute(alone, series(), call.n, call.offset, call.mode, -999))
                << start << " n " << call.n << " offset " << call.offset << " mode " << call.mode;
            EXPECT_EQ(madivergenceminute(context, series(), call.n, call.offset, call.mode, -999),
                      madivergenceminute(alone, series(), call.n, call.offset, call.mode, -999));
        }
    }
}

TEST_P(MinuteAverageTest, TheMiddayBreakStaysInTheTradingDay)
{
    minutes.closes(series(), 2, 14, 55, {10});
    minutes.closes(series(), 3, 11, 20, {100, 110});
    minutes.closes(series(), 3, 12, 30, {120});
    build();
    // From 12:30 three bars reach back over the break to 11:20, all of the same day.
    EXPECT_EQ(movingaverageminute(context, series(), 3, 0, sametradingday, -999), 110.0f);
    EXPECT_EQ(movingaverageminute(context, series(), 4, 0, sametradingday, -999), 110.0f);
    EXPECT_EQ(movingaverageminute(context, series(), 4, 0, -1, -999), 85.0f);
}

TEST_P(MinuteAverageTest, NightBarsBelongToThePreviousTradingDay)
{
    minutes.closes(series(), 1, 14, 55, {50});
    minutes.closes(series(), 2, 14, 55, {100});
    minutes.closes(series(), 2, 2, 0, {200});  // 02:00 after day 2
    minutes.closes(series(), 3, 9, 0, {300});
    build();
    EXPECT_EQ(movingaverageminute(context, series(), 3, minutes.offset(2, 2, 0), 0, -999), 150.0f);
    EXPECT_EQ(movingaverageminute(context, series(), 3, minutes.offset(3, 9, 0), 0, -999), 300.0f);
    EXPECT_EQ(movingaverageminute(context, series(), 3, minutes.offset(3, 9, 0), 1, -999), 200.0f);
}

TEST_P(MinuteAverageTest, AveragesRoundToThePriceGrid)
{
    struct Case {
        float close;
        float average;
    } cases[] = {{750.0625f, 750.063f}, {1000.125f, 1000.13f}, {999.9995f, 1000.0f}};
    for (const Case& c : cases) {
        minutes.closes(series(), 3, 9, 0, {c.close});
        build();
        EXPECT_EQ(movingaverageminute(context, series(), 1, 0, -1, -999), c.average) << c.close;
    }
}

TEST_P(MinuteAverageTest, DivergenceFromTheAverage)
{
    minutes.closes(series(), 3, 9, 0, {100, 100, 100, 110});
    build();
    EXPECT_EQ(madivergenceminute(context, series(), 4, 0, -1, -999), 7.32f);
    EXPECT_EQ(madivergenceminute(context, series(), 1, 0, -1, -999), 0.0f);
    EXPECT_EQ(madivergenceminute(context, series(), 5, 0, -1, -8), -8.0f);

    minutes.closes(series(), 3, 9, 0, {0, 0, 0, 0});
    build();
    EXPECT_FALSE(madivergenceminute(context, series(), 4, 0, -1, -999));
}

TEST_P(MinuteAverageTest, CandleCodesChooseColourAndSide)
{
    minutes.closes(series(), 3, 9, 0, {100, 100, 100, 100, 100});
    minutes.bars(series(), 3, 9, 25,
                 {{90, 95, 90, 95},      // bullish, below its average of 99
                  {100, 120, 100, 120},  // bullish, above its average of 103
                  {100, 100, 90, 90}});  // bearish, below its average of 101
    build();
    struct Case {
        std::int16_t k;
        float count;
    } cases[] = {{3, 1}, {-3, 1}, {1003, 1}, {-1003, 0}, {2, 0}, {0, -5}, {1000, -5}};
    for (const Case& c : cases) {
        EXPECT_EQ(macandlecountminute(context, series(), 5, c.k, 0, -1, -5), c.count) << c.k;
    }
    // n + m must be there: 5 + 4 bars are not.
    EXPECT_EQ(macandlecountminute(context, series(), 5, 4, 0, -1, -5), -5.0f);
    // |k| and n + m beyond 16 bits.
    EXPECT_FALSE(macandlecountminute(context, series(), 5, -32768, 0, -1, -5));
    EXPECT_FALSE(macandlecountminute(context, series(), 32765, 3, 0, -1, -5));
}

TEST_P(MinuteAverageTest, SameDayCandleCountSkipsEarlierDays)
{
    minutes.closes(series(), 2, 14, 35, {100, 100, 100, 100, 100});
    minutes.bars(series(), 2, 15, 0, {{90, 95, 90, 95}});  // bullish below, day 2
    minutes.bars(series(), 3, 9, 0, {{100, 100, 90, 90}});  // bearish below, day 3
    build();
    EXPECT_EQ(macandlecountminute(context, series(), 5, 2, 0, 1, -5), 1.0f);
    EXPECT_EQ(macandlecountminute(context, series(), 5, 2, 0, sametradingday, -5), 0.0f);
    EXPECT_EQ(macandlecountminute(context, series(), 5, -2, 0, sametradingday, -5), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(EverySeries, MinuteAverageTest,
                         ::testing::ValuesIn(testing::MinuteSeriesFixture::allseries),
                         testing::seriesname);

}  // namespace
}  // namespace qarn::formula
