#include <gtest/gtest.h>

#include <random>

#include "formula/minute/minute_channel.h"
#include "minute_test_series.h"

namespace qarn::formula {
namespace {

using MinuteSeries = store::MinuteSeries;

class MinuteChannelTest : public testing::MinuteSeriesTest {
protected:
    /// Closes from 09:00 of day 3, one bar a slot; returns the offset of bar k (from 1).
    void closes(std::initializer_list<float> prices)
    {
        minutes.closes(series(), 3, 9, 0, prices);
        build();
    }
    std::int32_t at(int k) const { return minutes.offset(3, 9, 0) + k - 1; }
    MinuteValue mode(std::int16_t n, std::int32_t offset, std::int16_t touch = 0)
    {
        return channelmodeminute(context, series(), n, offset, touch, -999);
    }
};

TEST_P(MinuteChannelTest, BreakoutsWithAndWithoutTouching)
{
    closes({103, 100, 103, 103});
    // Bars 4 and 3 close at their channel's high: up only with touching.
    EXPECT_EQ(mode(2, at(4)), -999.0f);
    EXPECT_EQ(mode(2, at(4), 1), 1.0f);
    EXPECT_EQ(mode(2, at(4), -5), 1.0f);
    EXPECT_EQ(mode(1, at(2)), -1.0f);
    EXPECT_EQ(mode(1, at(1)), -999.0f);  // the first bar has no channel
    EXPECT_FALSE(mode(1, 1));            // a slot after the series
}

TEST_P(MinuteChannelTest, AFlatChannelWithTouchingCountsAsUp)
{
    closes({100, 100, 100});
    EXPECT_EQ(mode(2, at(3), 1), 1.0f);
    EXPECT_EQ(mode(2, at(3)), -999.0f);
}

TEST_P(MinuteChannelTest, ACandidateWithoutTradeStopsTheSearch)
{
    closes({100, 101, 101});
    store::minuteseriesrefs(series()).packed[3].volume = -1;
    store::raiseminuteseriesgeneration(series());
    EXPECT_EQ(mode(1, at(3)), -999.0f);
    EXPECT_EQ(mode(1, at(2)), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(EverySeries, MinuteChannelTest,
                         ::testing::ValuesIn(testing::MinuteSeriesFixture::allseries),
                         testing::seriesname);

/// Runs, change points and start prices, over the base series and series ２.
class MinuteChannelRunTest : public MinuteChannelTest {
protected:
    /// One-bar channels, modes by bar: none, down, up x 4, down x 2, up x 2.
    void SetUp() override
    {
        closes({100, 99, 100, 101, 102, 103, 102, 101, 102, 103});
    }
    MinuteValue run(std::int32_t offset, std::int16_t code)
    {
        return channelmoderunminute(context, series(), 1, offset, code, -999);
    }
    MinuteValue point(std::int16_t k, std::int32_t offset)
    {
        return channelmodepointminute(context, series(), 1, k, offset, -999);
    }
};

TEST_P(MinuteChannelRunTest, RunLengthByModeCode)
{
    struct Case {
        std::int16_t code;
        float run;
    } cases[] = {{0, 2}, {1, 2}, {2, 4}, {3, 4}, {4, 8}, {5, 8}, {6, 8}, {-1, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(run(at(10), c.code), c.run) << c.code;
    }
    // From bar 6 two changes are passed over and the bar without a mode is reached.
    EXPECT_EQ(run(at(6), 4), -999.0f);
    EXPECT_EQ(run(at(1), 0), -999.0f);
}

TEST_P(MinuteChannelRunTest, ChangePoints)
{
    struct Case {
        std::int16_t k;
        std::int32_t offset;
        float point;
    } cases[] = {{0, at(10), 0},   {-3, at(10), 0},  {1, at(10), -1},   {2, at(10), -3},
                 {3, at(10), -7},  {4, at(10), -999}, {101, at(10), -1}, {100, at(10), -999},
                 {1, at(7), 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(point(c.k, c.offset), c.point) << c.k << " at " << c.offset;
    }
}

TEST_P(MinuteChannelRunTest, PricesOfTheRunsFirstBar)
{
    store::minutebar& ninth = store::minuteseriesrefs(series()).packed[9];
    ninth.open = 101.5f;
    ninth.high = 102.5f;
    ninth.low = 101;
    ninth.volume = 77;
    store::raiseminuteseriesgeneration(series());
    const MinuteSeries partner = series() == MinuteSeries::base ? MinuteSeries::second : MinuteSeries::base;
    const auto price = [&](std::int16_t code) {
        return channelmodepriceminute(context, series(), 1, code, at(10), 0, -999);
    };
    // The run of 2 began at bar 9.
    EXPECT_EQ(price(1), 101.5f);
    EXPECT_EQ(price(2), 102.5f);
    EXPECT_EQ(price(3), 101.0f);
    EXPECT_EQ(price(4), 102.0f);
    EXPECT_EQ(price(5), 77.0f);
    EXPECT_EQ(price(0), -999.0f);
    EXPECT_EQ(price(7), -999.0f);
    minutes.build(partner);
    EXPECT_EQ(price(6), 0.0f);  // the partner has no bars
    minutes.closes(partner, 3, 9, 0, {500, 501, 502, 503, 504, 505, 506, 507, 508, 509});
    minutes.build(partner);
    EXPECT_EQ(price(6), 508.0f);  // the partner's 09:40 bar
}

TEST_P(MinuteChannelRunTest, RunsCountOffsetSteps)
{
    // A rise through all 576 slots of days 2 and 3: no change within 480 steps.
    minutes.session(series(), 2, 9, 0, 8, 55, [](int k) { return 100 + k; });
    minutes.session(series(), 3, 9, 0, 8, 55, [](int k) { return 400 + k; });
    // Day 1: three bars, then one after a gap of ten slots.
    minutes.closes(series(), 1, 9, 0, {100, 99, 100});
    minutes.closes(series(), 1, 10, 0, {101});
    build();
    EXPECT_EQ(run(0, 0), 481.0f);
    // The slots of the gap map to the bar before it: eleven steps over two bars, and the
    // run would start before bar 1.
    const std::int32_t aftergap = minutes.offset(1, 10, 0);
    EXPECT_EQ(run(aftergap, 0), 11.0f);
    EXPECT_FALSE(channelmodepriceminute(context, series(), 1, 4, aftergap, 0, -999));
}

INSTANTIATE_TEST_SUITE_P(BaseAndSecond, MinuteChannelRunTest,
                         ::testing::Values(MinuteSeries::base, MinuteSeries::second),
                         testing::seriesname);

class MinuteChannelCacheTest : public testing::MinuteSeriesTest {};

TEST_P(MinuteChannelCacheTest, RememberedModesGiveTheWalkedResults)
{
    std::mt19937 random(26);
    std::uniform_int_distribution<int> move(-3, 3);
    std::bernoulli_distribution untraded(0.05);
    float price = 1000;
    for (int day = 1; day <= 3; ++day) {
        for (int k = 0; k < 60; ++k) {
            const int hour = 9 + (k < 30 ? k / 12 : 3 + (k - 30) / 12);
            const int minute = (k % 12) * 5;
            price += static_cast<float>(move(random));
            store::minutebar& bar = minutes.bar(series(), day, hour, minute);
            bar.open = bar.high = bar.low = bar.close = price;
            bar.volume = untraded(random) ? -1 : 100;
        }
    }
    build();
    EvaluationContext walked;
    walked.channelmodes.enabled = false;
    for (std::int32_t offset = minutes.offset(1, 9, 0); offset <= 0; offset += 3) {
        for (std::int16_t n : {1, 3, 6}) {
            for (std::int16_t touch : {0, 1}) {
                ASSERT_EQ(channelmodeminute(context, series(), n, offset, touch, -999),
                          channelmodeminute(walked, series(), n, offset, touch, -999))
                    << offset << " " << n << " " << touch;
            }
            if (offset % 29 != 0) {
                continue;
            }
            for (std::int16_t code : {0, 3, 4}) {
                ASSERT_EQ(channelmoderunminute(context, series(), n, offset, code, -999),
                          channelmoderunminute(walked, series(), n, offset, code, -999));
            }
            for (std::int16_t k : {1, 2, 102}) {
                ASSERT_EQ(channelmodepointminute(context, series(), n, k, offset, -999),
                          channelmodepointminute(walked, series(), n, k, offset, -999));
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EverySeries, MinuteChannelCacheTest,
                         ::testing::ValuesIn(testing::MinuteSeriesFixture::allseries),
                         testing::seriesname);

}  // namespace
}  // namespace qarn::formula
