#include "indicators/regression.h"

#include "indicators/indicator_tables.h"
#include "support/indicator_series.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(tablerows(weeklyregressionx), (std::vector<float>{0, 0, 3}));
    EXPECT_EQ(tablerows(weeklyregressiony), (std::vector<float>{0, 0, -999}));

    tests::loadweekly(closebars({10, -999, 30}));  // a close equal to the default
    EXPECT_EQ(regressionslopeweekly(3, 0, -999), -999.0f);
}

TEST(WeeklyRegression, EqualClosesHaveASlopeButNoCorrelation)
{
    tests::loadweekly(closebars({50, 50, 50}));
    EXPECT_NEAR(regressionslopeweekly(3, 0, -999), 0.0f, 1e-5);
    EXPECT_EQ(regressioncorrelationweekly(3, 0, -999), -999.0f);
}

}  // namespace
}  // namespace qarn::indicators
