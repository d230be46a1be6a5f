#include <gtest/gtest.h>

#include "formula/minute/volume_surge.h"
#include "minute_test_series.h"

namespace qarn::formula {
namespace {

using MinuteSeries = store::MinuteSeries;
using testing::MinuteSeriesFixture;


class VolumeSurgeTest : public ::testing::Test {
protected:
    /// Day 2's morning trades heavily; day 3 averages 09:00 to 09:10 (1000, 2000, 3000:
    /// A = 2000), then 09:15, two bars of `surge` volume at 10:00 and 10:30, and 10:35.
    void load(float surge)
    {
        minutes.session(MinuteSeries::base, 2, 9, 0, 9, 55, [](int) { return 50; }, 100000);
        minutes.bars(MinuteSeries::base, 3, 9, 0,
                     {{10, 10, 10, 10, 1000}, {10, 10, 10, 10, 2000}, {10, 10, 10, 10, 3000},
                      {10, 10, 10, 10, 500}});
        minutes.bars(MinuteSeries::base, 3, 10, 0, {{11, 15, 9, 12, surge}});
        minutes.bars(MinuteSeries::base, 3, 10, 30, {{13, 16, 8, 14, surge}, {10, 10, 10, 10, 100}});
        minutes.build();
    }
    std::optional<double> surge(std::int16_t n, std::int16_t m, std::int16_t mode,
                                std::int32_t offset = 0, SurgeSession session = SurgeSession::day)
    {
        return volumesurgemodeminute(context, session, n, m, mode, offset, -9);
    }

    MinuteSeriesFixture minutes;
    EvaluationContext context;
};

TEST_F(VolumeSurgeTest, ModesOfTheStrongestSurgeBar)
{
    load(5000);
    struct Case {
        std::int16_t mode;
        double value;
    } cases[] = {{0, 1}, {1, 11}, {2, 15}, {3, 9}, {4, 12}, {5, 5000}, {6, 2000}, {7, -9}};
    for (const Case& c : cases) {
        EXPECT_EQ(surge(3, 10, c.mode), c.value) << c.mode;
    }
    // Before the 10:30 bar only the 10:00 one is among the last two.
    EXPECT_EQ(surge(3, 2, 5, minutes.offset(3, 10, 25)), 5000);
    // Bars of the previous trading day never qualify.
    EXPECT_EQ(surge(3, 10, 0, minutes.offset(2, 9, 55)), 0);
}

TEST_F(VolumeSurgeTest, NoSurgeBarAfterTheAveragingSlots)
{
    // The 09:10 bar's 3000 lies on the last averaging slot: it does not count.
    load(1500);
    EXPECT_EQ(surge(3, 10, 0), 0);
    EXPECT_EQ(surge(3, 10, 1), -9);
    EXPECT_EQ(surge(3, 10, 6), 2000);
    EXPECT_EQ(surge(2, 10, 5), 3000);  // A = 1500: the 09:10 bar now follows the slot
}

TEST_F(VolumeSurgeTest, GuardsOfTheAverageAndTheWindow)
{
    load(5000);
    EXPECT_EQ(surge(8, 10, 6), -9);  // only seven slots traded today
    EXPECT_EQ(surge(-1, 10, 6), -9);
    EXPECT_EQ(surge(0, 10, 6), -9);  // slots traded: no count of 0
    EXPECT_EQ(surge(3, 20, 0), -9);  // 19 bars in all
    EXPECT_EQ(surge(3, 0, 0), 0);
    EXPECT_EQ(surge(3, 0, 6), 2000);
    EXPECT_EQ(surge(3, 0, 2), -9);
}

TEST_F(VolumeSurgeTest, EveningSessionAveragesFromHalfPastFour)
{
    load(5000);
    // No evening slot traded: an average of 0 slots has no slot to compare with.
    EXPECT_EQ(surge(1, 10, 0, 0, SurgeSession::evening), -9);
    EXPECT_EQ(surge(0, 0, 6, 0, SurgeSession::evening), 0);
    EXPECT_EQ(surge(0, 1, 0, 0, SurgeSession::evening), std::nullopt);

    minutes.bars(MinuteSeries::base, 3, 16, 30, {{20, 20, 20, 20, 100}, {20, 20, 20, 20, 300}, {21, 22, 19, 21, 250}});
    minutes.build();
    EXPECT_EQ(surge(2, 3, 6, 0, SurgeSession::evening), 200);
    EXPECT_EQ(surge(2, 3, 1, 0, SurgeSession::evening), 21);
}

}  // namespace
}  // namespace qarn::formula
