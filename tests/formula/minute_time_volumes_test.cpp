#include <gtest/gtest.h>

#include "formula/minute/minute_time_volumes.h"
#include "minute_test_series.h"
#include "support/indicator_series.h"

namespace qarn::formula {
namespace {

using MinuteSeries = store::MinuteSeries;
using testing::MinuteSeriesFixture;


/// Days 2 and 3 traded from 09:00 with volumes 10, 20, 30 … and closes 100, 101 …; the
/// daily bars of the three days. With n = 2 and m = 1 the share of the k-th bar of a day
/// is k / (2k - 1): 66.67, 60, 57.14, 55.56, 54.55, 53.85 from the second bar on.
class TimeVolumeShareTest : public ::testing::Test {
protected:
    explicit TimeVolumeShareTest(int minutesperbar = 5) : minutes(3, minutesperbar)
    {
        std::vector<store::dailybar> days;
        for (int d = 1; d <= 3; ++d) {
            days.push_back(tests::pricebar(1, 1, 1));
            days.back().date = minutes.day(d);
        }
        tests::loaddaily(days);
    }
    ~TimeVolumeShareTest() override { store::resetpricetables(); }

    void session(int day, int bars, int step = 5)
    {
        for (int k = 0; k < bars; ++k) {
            const int minute = k * step;
            store::minutebar& bar = minutes.bar(MinuteSeries::base, day, 9 + minute / 60, minute % 60);
            bar.open = bar.low = bar.close = static_cast<float>(100 + k);
            bar.high = bar.close + 5;
            bar.volume = static_cast<float>(10 * (k + 1));
        }
    }

    MinuteValue largest(std::int16_t t1, std::int16_t t2, std::int16_t m = 1,
                        std::int16_t d = 0, std::int16_t n = 2)
    {
        return timevolumesharesumextrememinute(context, true, t1, t2, n, m, d, -9);
    }
    MinuteValue smallest(std::int16_t t1, std::int16_t t2, std::int16_t m = 1,
                         std::int16_t d = 0, std::int16_t n = 2)
    {
        return timevolumesharesumextrememinute(context, false, t1, t2, n, m, d, -9);
    }

    MinuteSeriesFixture minutes;
    EvaluationContext context;
};

TEST_F(TimeVolumeShareTest, ClockTimesOfTheNewestAndEarlierDays)
{
    session(2, 7);
    session(3, 6);
    minutes.build();
    // 09:05 to 09:25 of the newest day: bars 2 to 6.
    EXPECT_EQ(largest(5, 25), 66.67f);
    EXPECT_EQ(smallest(5, 25), 54.55f);
    EXPECT_EQ(smallest(25, 5), 54.55f);
    // The day before: its 09:30 bar is its seventh.
    EXPECT_EQ(smallest(5, 30, 1, -1), 53.85f);
    EXPECT_EQ(largest(5, 30, 1, -1), 66.67f);
    // A time without a bar that day, and a day before the first daily bar.
    EXPECT_EQ(largest(5, 30), -9.0f);
    EXPECT_EQ(largest(5, 25, 1, -3), -9.0f);
    // Sums of two windows: 60 + 66.67 at 09:10 is the largest.
    EXPECT_EQ(largest(5, 25, 2), 60.0f + 66.67f);
    EXPECT_EQ(context.barindex.loopshift, 0);
}

TEST_F(TimeVolumeShareTest, TimesAreRoundedToTheBarAndOrdered)
{
    session(3, 6);
    minutes.build();
    std::int16_t t1 = 27;
    std::int16_t t2 = 5;
    std::int16_t d = 0;
    EXPECT_EQ(timevolumesharesumextrememinute(context, false, t1, t2, 2, 1, d, -9), 54.55f);
    EXPECT_EQ(t1, 5);
    EXPECT_EQ(t2, 25);
    // At 5-minute bars 1261 becomes 1260, the clock time 30:00, which has no bar.
    EXPECT_EQ(largest(5, latestbartime), -9.0f);
}

TEST_F(TimeVolumeShareTest, CompanionValuesOfTheBestWindow)
{
    session(3, 6);
    minutes.bar(MinuteSeries::base, 3, 9, 10).volume = 20;  // 09:10 now ties 09:05 at 66.67
    minutes.build();
    struct Case {
        std::int16_t mode;
        float value;
    } cases[] = {{1, 101}, {2, 106}, {3, 101}, {4, 0}};
    for (const Case& c : cases) {
        std::int16_t t1 = 5;
        std::int16_t t2 = 25;
        std::int16_t d = c.mode;
        EXPECT_EQ(timevolumesharesumextrememinute(context, true, t1, t2, 2, 1, d, -9), c.value)
            << c.mode;
        EXPECT_EQ(d, 0);
    }
}

TEST_F(TimeVolumeShareTest, PositionsCountPackedBarsInEveryMode)
{
    session(3, 6);
    minutes.build();
    // Position -4 is the second bar of the day whatever lookup mode is on.
    EXPECT_EQ(largest(-4, -4), 66.67f);
    EXPECT_EQ(smallest(-4, -1), 55.56f);
    context.barindex.realtime = true;
    EXPECT_EQ(largest(-4, -4), 66.67f);
    EXPECT_EQ(smallest(-4, -1), 55.56f);
    context.barindex.replay = true;
    EXPECT_EQ(largest(-4, -4), 66.67f);
    context.barindex = {};
    // Fewer than n bars at the latest bar, and a start after the end.
    EXPECT_EQ(largest(-1, 0, 1, 0, 7), -9.0f);
    EXPECT_EQ(largest(-1, 5), -9.0f);
    // Positions before bar 1 have no shares: their sums are 0.
    EXPECT_EQ(largest(-7, -6), 0.0f);
}

TEST_F(TimeVolumeShareTest, PositionsReachAcrossTheMiddayBreak)
{
    minutes.closes(MinuteSeries::base, 3, 11, 15, {100, 100, 100}, 10);
    minutes.closes(MinuteSeries::base, 3, 12, 30, {100}, 30);
    minutes.build();
    // From 12:30 one bar back is 11:25 (10 / 20), not a slot of the break.
    EXPECT_EQ(largest(-1, -1), 50.0f);
    EXPECT_EQ(largest(-1, -1, 2), 100.0f);
    EXPECT_EQ(largest(-2, -1, 2), 100.0f);
}

TEST_F(TimeVolumeShareTest, CompositeChartsWalkTheSlotMap)
{
    session(3, 6);
    minutes.build();
    context.inputs.compositeslottraded = -1;
    // Offset -1 is a slot after the latest bar: it still holds that bar.
    EXPECT_EQ(largest(-1, -1), 54.55f);
    // The second window steps back to the slot of the bar before.
    EXPECT_EQ(largest(0, 0, 2), 54.55f + 55.56f);
}

class OneMinuteTimeVolumeShareTest : public TimeVolumeShareTest {
protected:
    OneMinuteTimeVolumeShareTest() : TimeVolumeShareTest(1) {}
};

TEST_F(OneMinuteTimeVolumeShareTest, FromTheDaysOpeningToTheLatestBar)
{
    session(3, 6, 1);
    minutes.build();
    EXPECT_EQ(largest(0, latestbartime), 66.67f);
    EXPECT_EQ(smallest(0, latestbartime), 0.0f);  // the 09:00 bar has no window
    EXPECT_EQ(smallest(1, latestbartime), 54.55f);
}

}  // namespace
}  // namespace qarn::formula
