/*
 * Checks the daily M-point driver first against hand-worked bars and then against the minute
 * driver. The fixture loads bars into the shared daily table, runs the driver into its own records
 * and hands back the daily record, from which single items are read under the daily rule. Those
 * records live as long as one test, so a second run in a test works on what the first left behind.
 * The closing test gives both drivers the same random walk and compares their records field by
 * field.
 */
#include "formula/mpoint_daily.h"

#include "formula/mpoint_minute.h"
#include "mpoint_fixture.h"

#include <gtest/gtest.h>

#include <random>

namespace qarn::formula {
namespace {

using testing::bartime;
using testing::countback;
using testing::HighLow;
using testing::loaddailybars;
using testing::loadpacked;
using testing::minutebars;

// The rising example after one bar before the window: point 1 (10, 8) at bar 2, point 2
// (12, 9) at bar 3, point 3 (11, 8.5) at bar 4; bar 5 breaks above 12.
const std::vector<HighLow> risingExample{{20, 5}, {10, 8}, {12, 9}, {11, 8.5f}, {13, 10}};

class MpointValueDaily : public ::testing::Test {
protected:
    // The window is the n bars ending at the offset bar, where offset 0 is the newest: five bars
    // with n = 4 give bars 2 to 5 and leave bar 1 before the window. The result refers to the
    // member records, so the next run overwrites it; read it before calling again.
    const mpointdaily& run(const std::vector<HighLow>& prices, std::int32_t n,
                           std::int16_t direction, std::int16_t mode = 0, std::int32_t offset = 0)
    {
        loaddailybars(minutebars(prices));
        mpointvaluedaily(n, direction, mode, offset, records);
        return records.daily;
    }

    // Comes back empty when the item has no value, which is why the tests can use it both as a
    // truth value and in a comparison.
    std::optional<double> item(int number) const
    {
        return mpointitem(records.daily, number, MpointItemRule::daily);
    }

    MpointRecords records;
};

TEST_F(MpointValueDaily, WorkedExampleItems)
{
    const mpointdaily& record = run(risingExample, 4, 0);
    EXPECT_EQ(record.risingbreaks, 1);
    EXPECT_EQ(record.fallingbreaks, 0);
    // Items 6 to 14 run in threes, the high, low and time of points 1, 2 and 3. Items 1 to 3 are
    // the broken high of point 2 (12), the time of the breaking bar and the low of point 3 (8.5).
    // Exact comparison works because these prices have exact float forms.
    const std::pair<int, double> expected[] = {
        {0, 1},  {1, 12},  {2, bartime(5)}, {3, 8.5},  {4, 1},  {5, 1},          {6, 10},
        {7, 8},  {8, bartime(2)}, {9, 12}, {10, 9}, {11, bartime(3)}, {12, 11}, {13, 8.5},
        {14, bartime(4)},
    };
    for (const auto& [number, value] : expected) {
        EXPECT_EQ(item(number), value) << "item " << number;
    }
    EXPECT_FALSE(item(15));
    EXPECT_EQ(mpointtime(record, MpointPoint::breakbar), bartime(5));
}

TEST_F(MpointValueDaily, NoBreakFailsEveryItem)
{
    struct Case {
        const char* name;
        std::vector<HighLow> prices;
        std::int32_t n;
        std::int32_t offset;
    };
    std::vector<HighLow> failing = risingExample;
    failing[4] = {13, 7.5f};  // above point 2 but under point 1: a failure
    // A window needs a bar before it even if it holds a whole pattern and its break, as the fourth
    // case does with n = 4 on four bars. Offset 1 points past the newest bar, and n = 0 leaves no
    // bar to search.
    const Case cases[] = {
        {"failureBeyondBoth", failing, 4, 0},
        {"completesOnTheLastBar", {{20, 5}, {10, 8}, {12, 9}, {11, 8.5f}}, 3, 0},
        {"noBarBeforeTheWindow", risingExample, 5, 0},
        {"noBarBeforeAWindowThatBreaks", {{10, 8}, {12, 9}, {11, 8.5f}, {13, 10}}, 4, 0},
        {"windowPastTheNewestBar", risingExample, 4, 1},
        {"emptyWindow", risingExample, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const mpointdaily& record = run(c.prices, c.n, 0, 0, c.offset);
        EXPECT_EQ(record.breakcount, 0);
        EXPECT_EQ(record.risingbreaks, 0);
        for (int number = 0; number <= 14; ++number) {
            EXPECT_FALSE(item(number)) << "item " << number;
        }
    }
}

TEST_F(MpointValueDaily, ResultsAreClearedAndPointsKeptWithoutAWindow)
{
    run(risingExample, 4, 0);
    // Offset 1 designates no bar, so this run must clear the break found by the first one but
    // leave its points. Point 1 still at bar 2 shows that.
    run(risingExample, 4, 0, 0, 1);
    EXPECT_EQ(records.daily.breakcount, 0);
    EXPECT_EQ(records.daily.breaktime, 0);
    EXPECT_EQ(records.daily.m1.time, bartime(2));
}

TEST_F(MpointValueDaily, EqualCounterHighWithALowerLowClearsPoint3)
{
    // Bar 5 equals point 2's high and undercuts point 3's low: point 3 goes. Bar 6 is a
    // new point 2, bar 7 a retracement and bar 8 breaks above 13; the walk hands over to
    // the newer pattern that bars 5 to 7 form.
    const mpointdaily& record =
        run({{20, 5}, {10, 8}, {12, 9}, {11, 8.5f}, {12, 8.4f}, {13, 10}, {12.5f, 9.5f}, {14, 11}},
            7, 0);
    EXPECT_EQ(record.breakcount, 1);
    EXPECT_EQ(record.breakprice, 13);
    EXPECT_EQ(record.losscutprice, 9.5);
    EXPECT_EQ(record.breaktime, bartime(8));
    // The suffix matters: 8.4 has no exact binary form, so the double 8.4 would differ from the
    // float price of the bar.
    EXPECT_EQ(record.m1.low, 8.4f);
}

TEST_F(MpointValueDaily, FallingBreaksAgainstRisingOnes)
{
    // Rising breaks at bars 5 and 11, a falling one at bar 8 (one bar before the window).
    const std::vector<HighLow> prices{{200, 1},  {105, 100}, {110, 102}, {108, 101},
                                      {112, 103}, {108, 98},  {110, 100}, {105, 95},
                                      {109, 97},  {107, 96},  {111, 98}};
    const mpointdaily& falling = run(prices, 10, 1);
    EXPECT_EQ(falling.breakcount, 1);
    // The falling break at bar 8 is followed by the rising one at bar 11, so no falling break
    // comes after the last opposite one. In the rising run below only bar 11 comes after bar 8,
    // giving a streak of 1 out of two breaks.
    EXPECT_EQ(falling.breakstreak, 0);
    EXPECT_EQ(falling.fallingbreaks, 1);
    EXPECT_EQ(falling.risingbreaks, 2);
    EXPECT_EQ(falling.breakprice, 98);
    EXPECT_EQ(falling.losscutprice, 110);
    EXPECT_EQ(falling.breakatoffset, 0);

    // This run refills the record that `falling` refers to, so the expectations on it have to
    // stand above this line.
    const mpointdaily& rising = run(prices, 10, 0);
    EXPECT_EQ(rising.breakcount, 2);
    EXPECT_EQ(rising.breakstreak, 1);
    EXPECT_EQ(rising.breakatoffset, 1);
}

TEST_F(MpointValueDaily, MoreThanAHundredBreaks)
{
    // The single bar in front is the one the driver needs before its window: 1 + 120 * 4 = 481
    // bars, of which the window takes the last 480.
    std::vector<HighLow> prices{{1, 1}};
    for (int k = 0; k < 120; ++k) {
        const float b = 100 + 10.0f * k;
        prices.insert(prices.end(), {{b + 5, b}, {b + 10, b + 2}, {b + 8, b + 1}, {b + 12, b + 3}});
    }
    const mpointdaily& record = run(prices, 480, 0, 2);
    EXPECT_EQ(record.breakcount, 120);
    EXPECT_EQ(record.risingbreaks, 120);
    EXPECT_EQ(record.breakstreak, 120);
}

/// A random walk of bars with a high and a low each.
std::vector<HighLow> randomwalk(int count, unsigned seed)
{
    // The engine's sequence is fixed by the standard but the distributions' results are not, so
    // the walk may differ between standard libraries. Tests using it should not expect particular
    // prices.
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> step(-3, 3);
    std::uniform_int_distribution<int> spread(0, 4);
    std::vector<HighLow> prices;
    int level = 1000;
    for (int i = 0; i < count; ++i) {
        level += step(random);
        const int low = level - spread(random);
        // Both spreads are zero or more, so high >= level >= low holds for every bar.
        prices.push_back({static_cast<float>(level + spread(random)), static_cast<float>(low)});
    }
    return prices;
}

TEST(MpointDrivers, DailyAndMinuteFindTheSamePatterns)
{
    const auto bars = minutebars(randomwalk(700, 24));
    loaddailybars(bars);
    loadpacked(store::MinuteSeries::y, bars);
    MpointRecords records;
    for (std::int16_t direction : {0, 1}) {
        for (std::int16_t mode : {0, 2}) {
            SCOPED_TRACE(::testing::Message() << "direction " << direction << " mode " << mode);
            // With 700 bars, offset -20 ends the window at bar 680 and 600 bars start it at 81, so
            // a bar precedes it and both drivers must ignore the 20 newest.
            mpointvaluedaily(600, direction, mode, -20, records);
            mpointvalueminute(store::MinuteSeries::y, 600, direction, mode, -20, -999, countback,
                              records);
            const mpointdaily& daily = records.daily;
            const mpointrecord& minute = records.minutey;
            // Guards against empty agreement: two drivers that found nothing would pass the
            // comparisons below.
            EXPECT_GT(daily.breakcount, 10);
            EXPECT_EQ(daily.breakcount, minute.breakcount);
            EXPECT_EQ(daily.breakstreak, minute.breakstreak);
            EXPECT_EQ(daily.breakprice, minute.breakprice);
            EXPECT_EQ(daily.losscutprice, minute.losscutprice);
            EXPECT_EQ(daily.breaktime, minute.breaktime);
            EXPECT_EQ(daily.breakatoffset, minute.breakatoffset);
            EXPECT_EQ(daily.m1.time, minute.m1.time);
            EXPECT_EQ(daily.m2.time, minute.m2.time);
            EXPECT_EQ(daily.m3.time, minute.m3.time);
            EXPECT_EQ(daily.m1.high, minute.m1.high);
            EXPECT_EQ(daily.m2.low, minute.m2.low);
        }
    }
}

}  // namespace
}  // namespace qarn::formula
