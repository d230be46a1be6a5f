/*
 * Checks the window scans for extreme prices, closes, volumes and ranges, along with the two
 * spreads and the band breakout, against small hand-made series. Each test loads bars into the
 * shared store and then queries them, so the load has to come before the call. Bars count from 1;
 * offset 0 ends a window at the newest bar and a negative offset ends it earlier. Where a default
 * is passed it is -999, a number no expected price or count can equal.
 */
#include "indicators/extremes.h"

#include "indicators/indicator_tables.h"
#include "support/indicator_series.h"

#include <gtest/gtest.h>

#include <limits>

namespace qarn::indicators {
namespace {

using tests::emptybar;
using tests::loaddaily;
using tests::pricebar;

class Extremes : public ::testing::Test {
protected:
    // Bars change from test to test, so the tables are reset first and nothing kept in them by one
    // test can reach the next.
    void SetUp() override { resetindicatortables(); }
};

ExtremeBar dailyextreme(ExtremeField field, ExtremeKind kind, int n, int offset)
{
    return extremebar(dailyseries(), field, kind, n, offset, -999);
}

TEST_F(Extremes, TiesGoToTheLaterBarWhichComesWithTheResult)
{
    // Bars 2 and 3 tie on both high and low. Each bar has its own volume, so the volume of the
    // returned bar tells which of the two was taken.
    loaddaily(tests::dated({pricebar(10, 5, 8, 100), pricebar(12, 9, 10, 200), pricebar(12, 9, 11, 300),
                            pricebar(11, 10, 10, 400)}));
    EXPECT_EQ(highestpricedaily(4, 0, -999), 12.0f);
    const ExtremeBar highest = dailyextreme(ExtremeField::high, ExtremeKind::maximum, 4, 0);
    EXPECT_EQ(highest.value, 12.0f);
    EXPECT_EQ(highest.bar.volume, 300.0f);
    EXPECT_EQ(highest.bar.date, store::dailybars[3].date);
    EXPECT_EQ(barssincehighdaily(4, 0, -999), 1.0f);
    EXPECT_EQ(lowestpricedaily(3, 0, -999), 9.0f);
    EXPECT_EQ(dailyextreme(ExtremeField::low, ExtremeKind::minimum, 3, 0).bar.volume, 300.0f);
    EXPECT_EQ(barssincelowdaily(3, 0, -999), 1.0f);
    // Offset -1 ends the window at bar 3, which leaves the volume of 400 out.
    EXPECT_EQ(maxvolumedaily(4, -1, -999), 300.0f);
    EXPECT_EQ(dailyextreme(ExtremeField::volume, ExtremeKind::maximum, 4, -1).bar.high, 12.0f);
    // The ranges are 5, 3, 3 and 1, so bar 1 with its high of 10 is the one returned.
    EXPECT_EQ(widestrangedaily(4, 0, -999), 5.0f);
    EXPECT_EQ(dailyextreme(ExtremeField::range, ExtremeKind::maximum, 4, 0).bar.high, 10.0f);
    EXPECT_EQ(highestclosedaily(4, 0, -999), 11.0f);
    EXPECT_EQ(lowestclosedaily(2, 0, -999), 10.0f);
}

TEST_F(Extremes, WindowIsCutAtBarOne)
{
    std::vector<store::dailybar> bars;
    for (int i = 1; i <= 8; ++i) {
        bars.push_back(pricebar(static_cast<float>(i), static_cast<float>(i), static_cast<float>(i)));
    }
    loaddaily(tests::dated(bars));
    // The window ends at bar 8 - 5 = 3. Ten bars back from there would begin before bar 1, so just
    // bars 1 .. 3 are scanned.
    EXPECT_EQ(highestpricedaily(10, -5, -999), 3.0f);
    EXPECT_EQ(lowestpricedaily(10, -5, -999), 1.0f);
    EXPECT_EQ(highestpricedaily(0, 0, -999), -999.0f);
    // Offset 1 puts the end of the window past the newest bar.
    EXPECT_EQ(highestpricedaily(3, 1, -999), -999.0f);
}

TEST_F(Extremes, BarsWithoutDataLeadingTheWindowAreSkippedLaterOnesTakePart)
{
    // Two bars without data move the start of the scan by two, to bar 3, so their zero lows do not
    // count.
    loaddaily(tests::dated({emptybar(), emptybar(), pricebar(20, 18, 19), pricebar(21, 17, 20)}));
    EXPECT_EQ(lowestpricedaily(4, 0, -999), 17.0f);
    EXPECT_EQ(minvolumedaily(4, 0, -999), 1000.0f);
    loaddaily(tests::dated({pricebar(20, 18, 19), emptybar(), pricebar(21, 17, 20)}));
    // One bar without data: the scan starts a bar late and still meets it.
    EXPECT_EQ(lowestpricedaily(3, 0, -999), 0.0f);
    // An empty bar has volume -1, which is below the 1000 of its neighbours.
    EXPECT_EQ(minvolumedaily(3, 0, -999), -1.0f);
}

TEST_F(Extremes, WindowWithoutDataGivesTheDefaultAndNoBar)
{
    // Bar 1 has data but lies outside the window of bars 2 .. 3 queried below, so its high of 30
    // must not show up there.
    loaddaily(tests::dated({pricebar(30, 10, 20, 500), emptybar(), emptybar()}));
    EXPECT_EQ(highestpricedaily(1, -2, -999), 30.0f);
    const ExtremeBar none = dailyextreme(ExtremeField::high, ExtremeKind::maximum, 2, 0);
    EXPECT_EQ(none.value, -999.0f);
    EXPECT_TRUE(none.bar.empty());
}

// The scan starts from -1e9 for a maximum and 1e9 for a minimum, and takes a bar only if its price
// compares as better. 2e9 is not below 1e9, and an ordering comparison with NaN is false, so the
// start value comes back instead of the default.
TEST_F(Extremes, PricesNoBarReachesGiveTheStartValueAsTheStochasticsRangeDoes)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float price;
        float highest;
        float lowest;
    };
    const Case cases[] = {
        {"above the start of a minimum", 2e9F, 2e9F, 1e9F},
        {"NaN", nan, -1e9F, 1e9F},
    };
    for (const Case& c : cases) {
        loaddaily(tests::dated({pricebar(c.price, c.price, c.price), pricebar(c.price, c.price, c.price)}));
        EXPECT_EQ(highestpricedaily(2, 0, -999), c.highest) << c.name;
        EXPECT_EQ(lowestpricedaily(2, 0, -999), c.lowest) << c.name;
        EXPECT_EQ(barssincelowdaily(2, 0, -999), 2.0f) << c.name << ": no bar taken counts from bar 0";
        EXPECT_TRUE(dailyextreme(ExtremeField::low, ExtremeKind::minimum, 2, 0).bar.empty()) << c.name;
        const PriceRange range = pricerange(dailyseries(), 2, 0);
        EXPECT_EQ(range.high, c.highest) << c.name;
        EXPECT_EQ(range.low, c.lowest) << c.name;
    }
}

TEST_F(Extremes, SecondAndMonthlyMembersReadTheirOwnSeries)
{
    // The three series hold different prices, so a member that read the wrong one would return
    // another number.
    loaddaily(tests::closebars({1, 2}));
    tests::loadsecond(tests::dated({pricebar(50, 40, 45, 70), pricebar(45, 41, 44, 80)}));
    tests::loadmonthly(tests::dated({pricebar(5, 1, 3, 11), pricebar(9, 2, 8, 12)}));
    EXPECT_EQ(highestpricesecond(2, 0, -999), 50.0f);
    EXPECT_EQ(extremebar(secondseries(), ExtremeField::high, ExtremeKind::maximum, 2, 0, -999).bar.volume, 70.0f);
    EXPECT_EQ(lowestpricemonthly(2, 0, -999), 1.0f);
    EXPECT_EQ(extremebar(monthlyseries(), ExtremeField::low, ExtremeKind::minimum, 2, 0, -999).bar.volume, 11.0f);
    EXPECT_EQ(highestclosemonthly(2, 0, -999), 8.0f);
    EXPECT_EQ(extremebar(monthlyseries(), ExtremeField::close, ExtremeKind::maximum, 2, 0, -999).bar.volume, 12.0f);
    EXPECT_EQ(barssincehighmonthly(2, 0, -999), 0.0f);
}

TEST_F(Extremes, SpreadsKeepTheEarlierOfTiedDays)
{
    // Against a constant 100 the closes stand 5, 7, 7 and 3 above, which makes the maximum 7; the
    // second set stands 2, 4 and 4 below.
    loaddaily(tests::closebars({105, 107, 107, 103}));
    tests::loadsecond(tests::closebars({100, 100, 100, 100}));
    bool valid = false;
    EXPECT_EQ(spreadmaximum(4, 0, valid), 7.0f);
    EXPECT_TRUE(valid);
    loaddaily(tests::closebars({98, 96, 96}));
    tests::loadsecond(tests::closebars({100, 100, 100}));
    EXPECT_EQ(spreadminimum(3, 0, valid), -4.0f);
    EXPECT_TRUE(valid);
    // The flag is still true from the call before, so the call itself must write the false. A
    // spread of 0 can also be a real result, and only the flag tells the two apart.
    tests::loadsecond(tests::closebars({tests::nodata, tests::nodata, tests::nodata}));
    EXPECT_EQ(spreadmaximum(3, 0, valid), 0.0f);
    EXPECT_FALSE(valid);
}

// The bar counts from 1, and 0 stands for no breakout.
struct BreakoutCase {
    const char* name;
    std::vector<float> closes;
    float close;
    int bar;
};

TEST_F(Extremes, BandBreakoutFindsTheFirstCloseOutsideAndPassesOverEmptyDays)
{
    // The band is 900 .. 1100 with its edges inside, so 1100 and 900 find nothing while 1101 and
    // 899 do. An empty day's zero close is passed over, not read as below 900. If the first bar
    // has no data the result is no breakout, even though 800 lies outside.
    const BreakoutCase cases[] = {
        {"above", {1000, 1050, 1100, 1101}, 1101, 4},
        {"below", {1000, 899}, 899, 2},
        {"inside", {1000, 1100, 900}, -999, 0},
        {"empty day is no loss", {1000, tests::nodata, 950, 1150}, 1150, 4},
        {"first bar without data", {tests::nodata, 800}, -999, 0},
    };
    for (const auto& c : cases) {
        loaddaily(tests::closebars(c.closes));
        // Without a breakout the date must still be -1 after the call, while the close receives
        // the default.
        platform::DateTime date = -1;
        float close = 0;
        bandbreakoutdaily(1100, 900, date, close, static_cast<int>(c.closes.size()), 0, -999);
        EXPECT_EQ(close, c.close) << c.name;
        EXPECT_EQ(date, c.bar ? store::dailybars[c.bar].date : -1) << c.name;
    }
}

}  // namespace
}  // namespace qarn::indicators
