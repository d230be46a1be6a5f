/*
 * Checks the straight line fitted to closes against bar position, and its correlation, for the
 * weekly, daily, monthly and second-stock series. In a window of n bars the oldest close stands at
 * x = 1 and the newest at x = n, and an offset of 0 ends the window at the newest bar. A fit
 * returns one number but also fills global x and y tables, which the tests read afterwards to see
 * how far the window was walked.
 */
#include "indicators/regression.h"

#include "indicators/indicator_tables.h"
#include "support/indicator_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace qarn::indicators {
namespace {

using tests::closebars;
using tests::nodata;

std::vector<float> tablerows(const platform::Table<float>& table)
{
    std::vector<float> rows;
    for (std::size_t k = 1; k <= table.size(); ++k) {
        rows.push_back(table[k]);
    }
    return rows;
}

TEST(WeeklyRegression, StraightRiseAndFall)
{
    struct Case {
        std::vector<float> closes;
        float intercept, slope, correlation;
    };
    // With x = 1, 2, 3 the rise is 0 + 10x and the fall is 40 - 10x, so the intercept lies one bar
    // before the window's oldest close.
    for (const Case& c : {Case{{10, 20, 30}, 0, 10, 1}, Case{{30, 20, 10}, 40, -10, -1}}) {
        tests::loadweekly(closebars(c.closes));
        EXPECT_NEAR(regressioninterceptweekly(3, 0, -999), c.intercept, 1e-4);
        EXPECT_NEAR(regressionslopeweekly(3, 0, -999), c.slope, 1e-4);
        EXPECT_NEAR(regressioncorrelationweekly(3, 0, -999), c.correlation, 1e-6);
        EXPECT_EQ(tablerows(weeklyregressionx), (std::vector<float>{1, 2, 3}));
        EXPECT_EQ(tablerows(weeklyregressiony), c.closes);
    }
}

TEST(WeeklyRegression, WindowMustLieInTheSeries)
{
    std::vector<float> closes;
    for (int week = 1; week <= 100; ++week) {
        closes.push_back(static_cast<float>(100 + week));
    }
    tests::loadweekly(closebars(closes));
    // Weeks 1 to 52 end 48 weeks before the newest.
    EXPECT_NEAR(regressionslopeweekly(52, -48, -999), 1.0f, 1e-3);
    // The window would end at week 100 - 49 = 51 and begin at week 0. The tables are still sized
    // to 52 rows and zeroed, so no rows of the previous fit remain.
    EXPECT_EQ(regressionslopeweekly(52, -49, -999), -999.0f);
    EXPECT_EQ(tablerows(weeklyregressionx), std::vector<float>(52, 0));
    EXPECT_EQ(tablerows(weeklyregressiony), std::vector<float>(52, 0));
    EXPECT_EQ(regressioninterceptweekly(3, 1, -999), -999.0f);  // past the newest week
    EXPECT_EQ(regressioninterceptweekly(0, 0, -999), -999.0f);
    EXPECT_EQ(regressioninterceptweekly(1, 0, -999), -999.0f);  // one week defines no line
}

TEST(WeeklyRegression, AWeekWithoutDataGivesTheDefault)
{
    tests::loadweekly(closebars({nodata, 20, 30, 40}));
    EXPECT_EQ(regressioninterceptweekly(4, 0, -999), -999.0f);  // the oldest week
    // The walk stopped at the empty week, which holds the default.
    EXPECT_EQ(tablerows(weeklyregressiony), (std::vector<float>{-999, 20, 30, 40}));

    tests::loadweekly(closebars({10, 20, 30, nodata}));
    EXPECT_EQ(regressioncorrelationweekly(3, 0, -999), -999.0f);  // the newest week
    // The walk goes from the newest week back. It writes x and y for the empty week before it
    // stops, which leaves 3 and -999 in the last row and zeros in the two never reached.
    EXPECT_EQ(tablerows(weeklyregressionx), (std::vector<float>{0, 0, 3}));
    EXPECT_EQ(tablerows(weeklyregressiony), (std::vector<float>{0, 0, -999}));

    tests::loadweekly(closebars({10, -999, 30}));  // a close equal to the default
    EXPECT_EQ(regressionslopeweekly(3, 0, -999), -999.0f);
}

TEST(WeeklyRegression, EqualClosesHaveASlopeButNoCorrelation)
{
    tests::loadweekly(closebars({50, 50, 50}));
    EXPECT_NEAR(regressionslopeweekly(3, 0, -999), 0.0f, 1e-5);
    // Equal closes have no spread in y: 7500 - 150 * 150 / 3 = 0 would stand under the fraction.
    // The slope divides by the spread in x, 14 - 36 / 3 = 2, and stays defined.
    EXPECT_EQ(regressioncorrelationweekly(3, 0, -999), -999.0f);
}

// The daily, monthly and second-stock fits: one table of series, each loaded alone.
struct FitMember {
    const char* name;
    void (*load)(const std::vector<store::dailybar>& bars);
    float (*intercept)(int, int, int);
    float (*slope)(int, int, int);
    float (*correlation)(int, int, int);
    const platform::Table<float>* x;
    const platform::Table<float>* y;
};

// The second stock's bars sit on the chart stock's day axis, which sets the count.
void loadsecondwithdaily(const std::vector<store::dailybar>& bars)
{
    tests::loaddaily(bars);
    tests::loadsecond(bars);
}

const FitMember fitmembers[] = {
    {"daily", tests::loaddaily, regressioninterceptdaily, regressionslopedaily, regressioncorrelationdaily,
     &regressionxdaily, &regressionydaily},
    {"monthly", tests::loadmonthly, regressioninterceptmonthly, regressionslopemonthly,
     regressioncorrelationmonthly, &regressionxmonthly, &regressionymonthly},
    {"second", loadsecondwithdaily, regressioninterceptsecond, regressionslopesecond, regressioncorrelationsecond,
     &regressionxsecond, &regressionysecond},
};

TEST(ClosesRegression, StraightRiseAndFallOfEverySeries)
{
    struct Case {
        std::vector<float> closes;
        float intercept, slope, correlation;
    };
    for (const FitMember& member : fitmembers) {
        for (const Case& c : {Case{{10, 12, 14}, 8, 2, 1}, Case{{14, 12, 10}, 16, -2, -1}}) {
            member.load(closebars(c.closes));
            EXPECT_NEAR(member.intercept(3, 0, -999), c.intercept, 1e-4) << member.name;
            EXPECT_NEAR(member.slope(3, 0, -999), c.slope, 1e-4) << member.name;
            // Both parts are small whole numbers here: 76 - 36 * 6 / 3 = 4 over the root of 8 * 2
            // = 16. The quotient is exactly 1, or -1 for the fall, so equality can be asked.
            EXPECT_EQ(member.correlation(3, 0, -999), c.correlation) << member.name;
            EXPECT_EQ(tablerows(*member.x), (std::vector<float>{1, 2, 3})) << member.name;
            EXPECT_EQ(tablerows(*member.y), c.closes) << member.name;
        }
    }
}

TEST(ClosesRegression, WindowsBarsWithoutDataAndDegenerateWindowsGiveTheDefault)
{
    for (const FitMember& member : fitmembers) {
        std::vector<float> closes;
        for (int bar = 1; bar <= 25; ++bar) {
            closes.push_back(static_cast<float>(100 + 3 * bar));
        }
        member.load(closebars(closes));
        EXPECT_NEAR(member.slope(25, 0, -999), 3.0f, 1e-3) << member.name;
        EXPECT_EQ(member.slope(26, 0, -999), -999.0f) << member.name;
        EXPECT_EQ(member.intercept(3, 1, -999), -999.0f) << member.name << ": past the newest bar";
        // One bar or equal closes would divide by zero: no value.
        EXPECT_EQ(member.intercept(1, 0, -999), -999.0f) << member.name;
        EXPECT_EQ(member.intercept(0, 0, -999), -999.0f) << member.name;
        EXPECT_EQ(member.intercept(-2, 0, -999), -999.0f) << member.name;

        member.load(closebars({50, 50, 50}));
        EXPECT_NEAR(member.slope(3, 0, -999), 0.0f, 1e-5) << member.name;
        EXPECT_EQ(member.correlation(3, 0, -999), -999.0f) << member.name;

        // The third-newest bar has no data: the two newest positions stay with their closes.
        member.load(closebars({10, 20, nodata, 40, 50}));
        // Four bars take in 20, the empty bar, 40 and 50. Walking back, the fit fills rows 4 and
        // 3, puts the default in row 2 and stops, so row 1 keeps its zero and 20 never enters.
        EXPECT_EQ(member.slope(4, 0, -999), -999.0f) << member.name;
        EXPECT_EQ(tablerows(*member.x), (std::vector<float>{0, 2, 3, 4})) << member.name;
        EXPECT_EQ(tablerows(*member.y), (std::vector<float>{0, -999, 40, 50})) << member.name;
    }
}

TEST(ClosesRegression, TheCorrelationNumeratorIsTakenInSingles)
{
    // Closes near 10000 with a small wobble: the numerator loses digits in 32-bit floats.
    std::vector<float> closes;
    for (int bar = 0; bar < 40; ++bar) {
        closes.push_back(10000.0f + static_cast<float>(bar % 3) + static_cast<float>(bar) * 2);
    }
    tests::loaddaily(closebars(closes));
    tests::loadweekly(closebars(closes));
    const float single = regressioncorrelationdaily(40, 0, -999);
    const float exact = regressioncorrelationweekly(40, 0, -999);
    // A default from the daily fit would also differ from the weekly value and let the next check
    // pass for nothing, so it is ruled out first.
    ASSERT_NE(single, -999.0f);
    EXPECT_NE(single, exact);
    // The numerator in singles, the root and quotient in doubles.
    float sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    // Each sum is added to in double and rounded back to float when stored. The squares of y add
    // up to about 4.03e9, where neighbouring floats lie 256 apart, so digits are lost here.
    for (int k = 1; k <= 40; ++k) {
        const double x = k, y = closes[static_cast<std::size_t>(k - 1)];
        sx = static_cast<float>(sx + x);
        sy = static_cast<float>(sy + y);
        sxx = static_cast<float>(sxx + x * x);
        syy = static_cast<float>(syy + y * y);
        sxy = static_cast<float>(sxy + x * y);
    }
    // Float operands keep the numerator in single precision; 40.0 instead of 40.0f would turn the
    // division into double and could change the last bits.
    const float numerator = sxy - (sy * sx) / 40.0f;
    const double denominator = std::sqrt((syy - std::pow(sy, 2) / 40) * (sxx - std::pow(sx, 2) / 40));
    EXPECT_EQ(single, static_cast<float>(numerator / denominator));
}

}  // namespace
}  // namespace qarn::indicators
