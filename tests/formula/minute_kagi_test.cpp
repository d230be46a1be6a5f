#include <gtest/gtest.h>

#include <vector>

#include "formula/minute/minute_kagi.h"
#include "minute_test_series.h"

namespace qarn::formula {
namespace {

using MinuteSeries = store::MinuteSeries;

class MinuteKagiTest : public ::testing::Test {
protected:
    /// The closes from 09:00 of the last day, the only traded bars.
    void closes(std::initializer_list<float> prices)
    {
        minutes.session(MinuteSeries::base, 3, 9, 0, 8, 55, [](int) { return 0; }, -1);
        minutes.closes(MinuteSeries::base, 3, 9, 0, prices);
        minutes.build();
    }
    MinuteValue count(std::int16_t n, std::int16_t r = 10)
    {
        return kagiturncountminute(context, n, r, 0, -999);
    }
    MinuteValue value(std::int16_t n, std::int16_t k, std::int16_t r = 10)
    {
        return kagivalueminute(context, n, r, k, 0, -999);
    }

    testing::MinuteSeriesFixture minutes;
    EvaluationContext context;
};

TEST_F(MinuteKagiTest, TurnsAndTurningPoints)
{
    // Falls at 89 (12.36 percent), turns up at 99 (-10.1) and down at 98 (12.2).
    closes({100, 95, 89, 92, 99, 110, 98});
    EXPECT_EQ(count(7), 2.0f);
    EXPECT_EQ(value(7, 0), 110.0f);
    EXPECT_EQ(value(7, -1), 89.0f);
    EXPECT_EQ(value(7, -2), -999.0f);
    // A positive k reads turning points not reached as 0 up to the n-th, and fails beyond.
    EXPECT_EQ(value(7, 5), 0.0f);
    EXPECT_FALSE(value(7, 6));
    // Fewer bars than n: no turn; n below 1 fails.
    EXPECT_EQ(count(8), 0.0f);
    EXPECT_EQ(value(8, 0), -999.0f);
    EXPECT_FALSE(count(0));
}

TEST_F(MinuteKagiTest, SmallMovesAndTies)
{
    closes({100, 101, 99, 100, 102, 100, 101});
    EXPECT_EQ(count(7), 0.0f);
    EXPECT_EQ(value(7, 0), -999.0f);
    // A move of exactly r percent counts: the fall to 50 starts the line, the rise back to
    // 100 is exactly 50 percent from the low.
    closes({100, 50, 100});
    EXPECT_EQ(count(3, 50), 1.0f);
    EXPECT_EQ(value(3, 0, 50), 50.0f);
    closes({100, 50, 99});
    EXPECT_EQ(count(3, 50), 0.0f);
    // Among equal highs the later is the running extreme: the turn fills from there.
    closes({100, 112, 112, 100});
    EXPECT_EQ(count(4), 1.0f);
    EXPECT_EQ(context.kagiline[2], 100.0f);
    EXPECT_EQ(context.kagiline[3], 112.0f);
    EXPECT_EQ(context.kagiline[4], 112.0f);
}

TEST_F(MinuteKagiTest, ACloseOfZeroFails)
{
    closes({100, 0, 100});
    EXPECT_FALSE(count(3));
    EXPECT_EQ(count(1), 0.0f);  // a window of one close divides by nothing
}

}  // namespace
}  // namespace qarn::formula
