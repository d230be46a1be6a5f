/*
 * Holds the indicator functions to the bars they are allowed to read. A Series covers bar 1 to its
 * last bar and throws std::out_of_range beyond them, and the store's newest index decides where
 * the daily series ends. The last test builds on that: it runs many functions over small, uneven
 * series with periods and offsets far outside them, where a read past an end would surface as an
 * exception.
 */
#include "indicators/averages.h"
#include "indicators/correlation.h"
#include "indicators/date_mapping.h"
#include "indicators/directional.h"
#include "indicators/extremes.h"
#include "indicators/ichimoku.h"
#include "indicators/kagi.h"
#include "indicators/oscillators.h"
#include "indicators/parabolic.h"
#include "indicators/pointfigure.h"
#include "indicators/risefall.h"
#include "indicators/series.h"
#include "indicators/volumes.h"
#include "support/indicator_series.h"

#include <gtest/gtest.h>

#include <functional>

namespace qarn::indicators {
namespace {

using tests::nodata;

TEST(Series, ReadsOnlyUpToItsLastBar)
{
    store::BarTable bars(10);
    Series series(bars, 7);
    EXPECT_EQ(series.last(), 7);
    EXPECT_NO_THROW(series[7]);
    // The table has ten rows, but the limit of 7 given to the Series decides; row 8 exists and is
    // still refused.
    EXPECT_THROW(series[8], std::out_of_range);
    EXPECT_THROW(series[0], std::out_of_range);
    // A limit beyond the table is lowered to its ten rows, and a negative one is raised to 0.
    EXPECT_EQ(Series(bars, 12).last(), 10);
    EXPECT_EQ(Series(bars, -3).last(), 0);
}

TEST(Series, RowsAfterTheAsOfCutPlayNoPart)
{
    tests::loaddaily(tests::closebars({10, 20, 30, 40, 50, 1000, 2000}));
    // Set after loading, the cut leaves the rows 1000 and 2000 in the table but ends the series at
    // 50. The average of three is then (30 + 40 + 50) / 3 = 40.
    store::newestdayindex = 5;
    EXPECT_EQ(movingaveragedaily(3, 0, -999), 40.0f);
    // Ten bars are asked for and five exist; the highest close is taken from those five instead of
    // giving the default.
    EXPECT_EQ(highestclosedaily(10, 0, -999), 50.0f);
    EXPECT_EQ(movingaveragedaily(1, 1, -999), -999.0f);
    EXPECT_EQ(laggingspandaily(2, 0, -999), -999.0f);
}

/// Every procedure over short series with gaps, for periods and offsets inside and
/// outside the contract: answers come back, nothing is read outside a series.
TEST(Series, NoPeriodOrOffsetReadsOutsideTheSeries)
{
    // Seven days, four bars of the second stock, three months and one or two bars in the rest:
    // with unequal lengths, an index valid for one series can fall outside another.
    auto bars = tests::closebars({nodata, 10, 12, nodata, 11, 15, 14});
    tests::loaddaily(bars);
    tests::loadsecond(tests::closebars({10, nodata, 11, 12}));  // shorter than the day axis
    tests::loadmonthly(tests::closebars({nodata, 10, 12}));
    tests::loadsecondmonthly(tests::closebars({10}));
    tests::loadweekly(tests::closebars({10, 11}));
    tests::loadsecondweekly(tests::closebars({10, 11}));
    store::monthlydisplayendindex = 3;
    // The output tables and variables are shared by the calls and not cleared between them, so a
    // call can meet what an earlier one left.
    platform::Table<float> line;
    platform::Table<pointfigurebox> boxes;
    platform::Table<pointfigurecolumn> columns;
    bool valid = false;
    platform::DateTime date = 0;
    float close = 0;
    // Each entry takes a period n and an offset k and fixes the rest. Some derive a second period
    // as n + 1, which is 0 at n = -1; the last two add k to a date instead.
    const std::vector<std::function<void(int, int)>> calls = {
        [](int n, int k) { movingaveragedaily(n, k, -999); },
        [](int n, int k) { movingaveragesecond(n, k, -999); },
        [](int n, int k) { movingaveragesecondmonthly(n, k, -999); },
        [](int n, int k) { movingaveragesecondtenths(n, k, -999); },
        [](int n, int k) { volumeaveragedaily(n, k, -999); },
        [](int n, int k) { expaverageweekly(n, k, -999); },
        [](int n, int k) { macdsecond(n, n + 1, k, -999); },
        [](int n, int k) { bollingerbandmonthly(n, 2, k, -999); },
        [](int n, int k) { priceratiosecond(n, k, -999); },
        [](int n, int k) { madivergencesecondweekly(n, k, -999); },
        [](int n, int k) { madivergencerelative(n, k, -999); },
        [](int n, int k) { maenvelopesecond(n, 3, k, -999); },
        [](int, int k) { closeaverageinmonth(k, -999); },
        [](int, int k) { closeaverageinweek(k, -999); },
        [](int n, int k) { highestpricesecond(n, k, -999); },
        [](int n, int k) { barssincelowmonthly(n, k, -999); },
        [](int n, int k) { widestrangedaily(n, k, -999); },
        [&](int n, int k) { spreadmaximum(n, k, valid); },
        [&](int n, int k) { bandbreakoutdaily(13, 11, date, close, n, k, -999); },
        [](int n, int k) { leadingspan1second(n, n + 1, 2, k, -999); },
        [](int n, int k) { laggingspanmonthly(n, k, -999); },
        [](int n, int k) { rsisecond(n, k, -999); },
        [](int n, int k) { rcimonthly(n, k, -999); },
        [](int n, int k) { stochasticdsecond(n, 2, k, -999); },
        [](int n, int k) { volumeratiomonthly(n, k, -999); },
        [](int n, int k) { volumesharesumsecond(n, 2, k, -999); },
        [](int n, int k) { volumesharesummonthly(n, 2, k, -999); },
        [](int n, int k) { volumesumminsecond(n, 3, k, -999); },
        [](int n, int k) { downbarcountmonthly(n, k, 1, -999); },
        [](int n, int k) { upbarvolumesumsecond(n, k, -999); },
        [](int n, int k) { correlationgammadaily(n, 2, k, -999); },
        [](int n, int k) { correlationalphaweekly(n, 2, k, -999); },
        [](int n, int k) { adxsecond(n, n, k, -999); },
        [](int n, int k) { mdimonthly(n, k, -999); },
        [](int, int k) { sarsecond(k, -999); },
        [](int, int k) { sarmonthly(k, -999); },
        [&](int n, int k) { kagivaluesecond(n, 5, -1, k, line, -999); },
        [&](int n, int k) { kagiturncountmonthly(n, 5, k, line, -999); },
        [&](int n, int k) { pointfiguredaily(n, 1, 1, k, boxes, columns, -999); },
        [](int, int k) { dateoffsetmonthly(store::dailybars[2].date + k); },
        [](int, int k) { viewendfordatesecond(store::dailybars[2].date + k); },
    };
    for (std::size_t c = 0; c < calls.size(); ++c) {
        // 13 periods times 14 offsets give 182 pairs for each call. Periods run from negative to
        // more than the seven days, offsets from before the first bar to three past the newest.
        for (int n = -2; n <= 10; ++n) {
            for (int k = -10; k <= 3; ++k) {
                EXPECT_NO_THROW(calls[c](n, k)) << "call " << c << " n " << n << " offset " << k;
            }
        }
    }
}

}  // namespace
}  // namespace qarn::indicators
