#include <gtest/gtest.h>

#include "formula/minute/minute_vwap.h"
#include "minute_test_series.h"

namespace qarn::formula {
namespace {

using testing::BarPrices;
using MinuteSeries = store::MinuteSeries;

constexpr auto whole = VwapSession::whole;
constexpr auto evening = VwapSession::evening;
constexpr auto afternoon = VwapSession::afternoon;

class MinuteVwapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Hours 0 to 8 belong to the night after the day: 08:00 of day 1 opens day 2's session.
        minutes.closes(base, 1, 7, 55, {50});
        minutes.closes(base, 1, 8, 0, {90});
        minutes.closes(base, 2, 9, 0, {100}, 300);
        minutes.closes(base, 2, 10, 0, {110});
        minutes.closes(base, 2, 10, 5, {200});
        minutes.closes(base, 2, 17, 0, {120});
        minutes.closes(base, 2, 8, 0, {130});
        minutes.closes(base, 2, 8, 30, {140});
        minutes.build();
    }
    MinuteValue value(VwapSession session, int day, int hour, int minute, std::int16_t m = 0)
    {
        return vwapvalueminute(context, session, minutes.offset(day, hour, minute), m, -999);
    }

    static constexpr MinuteSeries base = MinuteSeries::base;
    testing::MinuteSeriesFixture minutes;
    EvaluationContext context;
};

TEST_F(MinuteVwapTest, WindowsOfTheSessions)
{
    struct Case {
        VwapSession session;
        int day, hour, minute;
        std::int16_t m;
        MinuteValue expected;
    };
    const Case cases[] = {
        // 08:00 of the night before, 09:00 and 10:00: (90 + 300 + 110) / 5.
        {whole, 2, 10, 0, 0, 100.0f},
        // From 08:00 of the next morning the window starts again.
        {whole, 2, 8, 30, 0, 135.0f},
        // At exactly 08:00 it is still the session that ends there (07:55 counts, 08:00 not).
        {whole, 2, 8, 0, 0, (90 + 300 + 110 + 200 + 120) / 7.0f},
        // m = -1: the session of the block before, whatever the time.
        {whole, 3, 9, 0, -1, (90 + 300 + 110 + 200 + 120) / 7.0f},
        // m = 36: 08:00 to 10:55 of the offset slot's session, also from an earlier slot.
        {whole, 2, 9, 0, 36, (90 + 300 + 110 + 200) / 6.0f},
        {evening, 2, 16, 0, 0, -999.0f},
        {evening, 2, 17, 0, 0, 120.0f},
        // 12:30 onwards, the evening included, up to the end of the block.
        {afternoon, 2, 8, 30, 0, 130.0f},
        // Outside the slots: the block before the first, and a window past the last slot.
        {whole, 1, 9, 0, -1, std::nullopt},
        {whole, 3, 9, 0, 301, std::nullopt},
    };
    for (const Case& c : cases) {
        const MinuteValue got = value(c.session, c.day, c.hour, c.minute, c.m);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.day << " " << c.hour << ":" << c.minute;
        if (got) {
            EXPECT_FLOAT_EQ(*got, *c.expected) << c.day << " " << c.hour << ":" << c.minute;
        }
    }
    // The evening window starts at 16:30: a 16:25 slot lies before it.
    minutes.closes(base, 2, 16, 25, {150});
    minutes.closes(base, 2, 16, 30, {160});
    minutes.build();
    EXPECT_EQ(value(evening, 2, 16, 25), -999.0f);
    EXPECT_EQ(value(evening, 2, 16, 30), 160.0f);
    EXPECT_EQ(value(evening, 2, 17, 0), 140.0f);
}

TEST_F(MinuteVwapTest, SlotPricesAndVolumes)
{
    // The average-price cell when set, else the middle of high and low; volume 0 counts
    // nothing, volume -1 is no slot.
    minutes.bars(base, 3, 9, 0, {{0, 120, 80, 0, 100}, {0, 120, 80, 0, 100}, {0, 999, 999, 999, 0}});
    minutes.bar(base, 3, 9, 5).averageprice = 104;
    // With the 08:00 hour before: 130, 140, 100, 104 and the slot without volume.
    EXPECT_FLOAT_EQ(*value(whole, 3, 9, 10), (130 + 140 + 100 + 104) / 4.0f);
    // Up rate over the last 3 counted slots: closes 0, 0, 999 against the running VWAP.
    const std::int32_t at = minutes.offset(3, 9, 10);
    EXPECT_FLOAT_EQ(*vwapuprateminute(context, whole, 3, at, 0, -999), 100.0f / 3);
    EXPECT_EQ(vwapuprateminute(context, whole, 6, at, 0, -999), -999.0f);
    EXPECT_FALSE(vwapuprateminute(context, whole, 0, at, 0, -999));
}

TEST_F(MinuteVwapTest, DeviationOfTheCloseToThreeDecimals)
{
    minutes.closes(base, 3, 9, 0, {100, 103.3333f});
    minutes.build();
    // VWAP (130 + 140 + 100 + 103.3333) / 4; the close 12.676 percent below it.
    EXPECT_EQ(*vwapdeviationminute(context, whole, minutes.offset(3, 9, 5), -999), -12.676f);
    EXPECT_EQ(vwapdeviationminute(context, evening, minutes.offset(3, 9, 5), -999), -999.0f);
}

TEST_F(MinuteVwapTest, RealTimeListCountsSlotsBackFromTheNewest)
{
    minutes.closes(base, 3, 9, 0, {100, 110, 120, 130});
    context.barindex.realtime = true;
    // Counted: 08:00 and 08:30 of the morning before (130, 140), then 100 .. 130.
    const auto running = [&](std::int32_t offset) { return vwapvalueminute(context, whole, offset, 0, -999); };
    EXPECT_FLOAT_EQ(*running(0), (130 + 140 + 100 + 110 + 120 + 130) / 6.0f);
    EXPECT_FLOAT_EQ(*running(-3), (130 + 140 + 100) / 3.0f);
    EXPECT_FLOAT_EQ(*running(-10), 130.0f);
    EXPECT_FALSE(running(1));
    // The UP rate: 120 equals the running VWAP after it (not up), 130 is above; of the
    // entries 2 to 4 only 140 closed above.
    EXPECT_FLOAT_EQ(*vwapuprateminute(context, whole, 2, 0, 0, -999), 50.0f);
    EXPECT_FLOAT_EQ(*vwapuprateminute(context, whole, 3, -2, 0, -999), 100.0f / 3);
    // An evening window with no slot has no value; m below 0 counts days: offset -1 and
    // m -1 reach the first block, whose session ends before its 08:00.
    EXPECT_EQ(vwapvalueminute(context, evening, 0, 0, -999), -999.0f);
    EXPECT_FLOAT_EQ(*vwapvalueminute(context, whole, -1, -1, -999), 50.0f);
}

TEST_F(MinuteVwapTest, BandAroundTheVwap)
{
    // Only the 08:00 hour before 09:00 traded: the VWAP has a value, the band's window none.
    EXPECT_EQ(mpvavalueminute(context, whole, 2, minutes.offset(3, 9, 0), 0, -999), -999.0f);
    minutes.bars(base, 3, 9, 0, {{100, 102, 98, 100}, {100, 104, 96, 100}});
    minutes.build();
    const std::int32_t at = minutes.offset(3, 9, 5);
    const auto band = [&](VwapSession session, std::int16_t k, std::int32_t offset) {
        return mpvavalueminute(context, session, k, offset, 0, -999);
    };
    // The VWAP (130 + 140 + 100 + 100) / 4 counts the 08:00 hour, the band's distances
    // only the highs and lows from 09:00: 15.5, 19.5, 13.5 and 21.5, root mean square 17.7834.
    EXPECT_EQ(band(whole, 0, at), 117.5f);
    EXPECT_EQ(band(whole, 2, at), 153.07f);
    EXPECT_EQ(band(whole, -2, at), 81.93f);
    EXPECT_EQ(band(evening, 2, minutes.offset(2, 16, 0)), -999.0f);
}

TEST(MinuteVwapSingleDayTest, RealTimeWithoutCountedSlotsFallsBackToTheOpeningCloses)
{
    testing::MinuteSeriesFixture minutes(1);
    // One day: the session start is raised to 09:00, so the fallbacks are 09:00 and 10:00.
    minutes.closes(MinuteSeries::base, 1, 10, 0, {77}, -1);
    minutes.build();
    EvaluationContext context;
    context.barindex.realtime = true;
    EXPECT_EQ(vwapvalueminute(context, whole, 0, 0, -999), 77.0f);
    minutes.closes(MinuteSeries::base, 1, 9, 0, {66}, -1);
    EXPECT_EQ(vwapvalueminute(context, whole, 0, 0, -999), 66.0f);
    EXPECT_EQ(vwapvalueminute(context, afternoon, 0, 0, -999), -999.0f);
}

}  // namespace
}  // namespace qarn::formula
