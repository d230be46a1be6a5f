#include "indicators/averages.h"

#include "indicators/rounding.h"
#include "indicators/series.h"
#include "platform/dates.h"
#include "support/indicator_series.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace qarn::indicators {
namespace {

using tests::closebars;
using tests::loaddaily;
using tests::nodata;

TEST(MovingAverage, RoundsToThreeDecimalsBelowThousandAndTwoAbove)
{
    loaddaily(closebars({1000, 1001, 1002}));
    EXPECT_EQ(movingaveragedaily(3, 0, -999), 1001.0f);
    loaddaily(closebars({100.1f, 100.2f, 100.4f}));
    EXPECT_EQ(movingaveragedaily(3, 0, -999), 100.233f);
}

TEST(MovingAverage, NeedsTheWholeWindowAndDataOnItsFirstBar)
{
    loaddaily(closebars({nodata, 10, 20, 30, 40, 50}));
    EXPECT_EQ(movingaveragedaily(5, 0, -999), 30.0f);
    EXPECT_EQ(movingaveragedaily(6, 0, -999), -999.0f);  // first bar without data
    EXPECT_EQ(movingaveragedaily(7, 0, -999), -999.0f);  // before bar 1
    EXPECT_EQ(movingaveragedaily(2, -1, -7), 35.0f);
    EXPECT_EQ(movingaveragedaily(5, -1, -7), -7.0f);
    EXPECT_EQ(movingaveragedaily(1, 1, -7), -7.0f);      // after the last bar
    // A later bar without data counts with its close 0.
    loaddaily(closebars({10, 20, nodata, 40, 50}));
    EXPECT_EQ(movingaveragedaily(5, 0, -999), 24.0f);
    EXPECT_EQ(volumeaveragedaily(5, 0, -999), 799.8f);
}

TEST(MovingAverage, SecondStockTenthsAndMonthlyMembers)
{
    loaddaily(closebars({10, 20, 30}));
    tests::loadsecond(closebars({100.1f, 100.2f, 100.4f}));
    tests::loadmonthly(closebars({5, 7}));
    EXPECT_EQ(movingaveragesecond(3, 0, -999), 100.233f);
    EXPECT_EQ(movingaveragesecondtenths(3, 0, -999), 100.2f);
    EXPECT_EQ(movingaveragemonthly(2, 0, -999), 6.0f);
    EXPECT_EQ(movingaveragemonthly(3, 0, -999), -999.0f);
}

TEST(MovingAverage, WeeklyMembersWindowAndEnvelope)
{
    std::vector<float> closes(52, 100);
    tests::loadweekly(closebars(closes));
    EXPECT_EQ(movingaverageweekly(52, 0, -999), 100.0f);
    EXPECT_EQ(movingaverageweekly(52, -1, -999), -999.0f);  // would begin before week 1
    EXPECT_EQ(maenvelopeweekly(52, 0, 0, -999), 100.0f);
    EXPECT_EQ(maenvelopeweekly(52, 10, -1, 0), 0.0f);  // the caller's own default
    tests::loadweekly(closebars({nodata, 20, 30}));
    EXPECT_EQ(movingaverageweekly(3, 0, -999), -999.0f);  // the window's first week is empty
    tests::loadweekly(closebars({123.45f}));
    // The envelope adds 12.345, which rounds to 12.3 above and to -12.2 below.
    EXPECT_EQ(maenvelopeweekly(1, 10, 0, -999), 135.75f);
    EXPECT_EQ(maenvelopeweekly(1, -10, 0, -999), 111.25f);
}

TEST(ExpAverage, SeedsFromTheMeanThenSmoothsWithWeightTwoOverNPlusOne)
{
    loaddaily(closebars({5, 10, 20, 40}));
    // Seed (10 + 20) / 2 = 15, then 15 + 2/3 * (40 - 15).
    EXPECT_EQ(expaveragedaily(2, 0, -999), 31.667f);
    EXPECT_EQ(expaveragedaily(1, 0, -999), 40.0f);
    EXPECT_EQ(expaveragedaily(2, -1, -999), -999.0f);  // needs 2n bars
    loaddaily(closebars({nodata, 10, 20, 40}));
    EXPECT_EQ(expaveragedaily(2, 0, -999), -999.0f);  // first bar of the 2n window tested
    EXPECT_EQ(expaveragedaily(1, 0, -999), 40.0f);
}

// The exponential average as it is defined: the float sum of the seed's closes added in
// order, divided in double, then each step in double stored as a float.
float expaveragedefined(const std::vector<float>& window)
{
    const auto n = static_cast<int>(window.size() / 2);
    float seedsum = 0;
    for (int i = 1; i <= n; ++i) {
        seedsum += window[static_cast<std::size_t>(i)];
    }
    auto average = static_cast<float>(static_cast<double>(seedsum) / n);
    const double weight = 2.0 / (n + 1);
    for (std::size_t i = static_cast<std::size_t>(n) + 1; i < window.size(); ++i) {
        average = static_cast<float>(average + weight * (static_cast<double>(window[i]) - average));
    }
    return averageround(average);
}

TEST(ExpAverage, TheSeedAddsTheClosesInOrderWhereAnotherOrderWouldRoundOtherwise)
{
    // Whole seeds from zero up whose sum stays below 2^24 add alike in any order, four at a
    // time; the others take the float sum in order. Each window: the tested first bar, the
    // seed's n closes, its n - 1 steps.
    struct Case {
        const char* name;
        std::vector<float> window;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    const Case cases[] = {
        // 2^24 + 1 rounds to 2^24 three times (to 2^24 + 2 four at a time).
        {"a sum at 2^24", {1, 0x1p24F, 1, 1, 1, 2, 2, 2}},
        {"a sum just below 2^24", {1, 0x1p23F, 0x1p23F - 5, 1, 1, 7, 7, 7}},
        // 2^23 + 0.5 rounds to 2^23 twice (to 2^23 + 1 with the halves first).
        {"a close off the whole numbers", {1, 0.5F, 0x1p23F, 0.5F, 0, 3, 3, 3}},
        // Whole closes whose sums in order round above 2^24, then come back below it with the
        // closes below zero: 370 in order, 364 four at a time.
        {"closes below zero",
         {1, 10593482, 13589824, 12122172, 12908022, -10593421, -13589741, -12122125, -12907849, 50, 50, 50, 50,
          50, 50, 50}},
        {"a close of -0", {1, -0.0F, 1500, 1510, 1490, 1500, 1500, 1500}},
        {"a close that is not a number", {1, 1500, nan, 1510, 1490, 1500, 1500, 1500}},
        {"an infinite close", {1, 1500, infinity, 1, 1, 1, 1, 1}},
        {"closes that make no number", {1, infinity, -infinity, 1, 1, 1, 1, 1}},
        {"fewer closes than lanes", {1, 0x1p24F, 1, 1, 2, 2}},
    };
    for (const Case& c : cases) {
        std::vector<float> bars = c.window;
        bars.insert(bars.begin(), 7);  // a bar before the window
        loaddaily(closebars(bars));
        const int n = static_cast<int>(c.window.size() / 2);
        const float defined = expaveragedefined(c.window);
        const float value = expaveragedaily(n, 0, -999);
        if (std::isnan(defined)) {
            EXPECT_TRUE(std::isnan(value)) << c.name;
        } else {
            EXPECT_EQ(std::bit_cast<std::uint32_t>(value), std::bit_cast<std::uint32_t>(defined)) << c.name;
        }
    }
    // Whole closes of every window the lanes take, and one past it, the seed's sum growing
    // through 2^24 with the price.
    std::mt19937 random(31);
    for (const double price : {1500.0, 250000.0, 600000.0}) {
        for (int n = 3; n <= 66; ++n) {
            const std::vector<float> window = tests::floatsbetween(random, price, 1.05 * price, 2 * n, true);
            loaddaily(closebars(window));
            EXPECT_EQ(expaveragedaily(n, 0, -999), expaveragedefined(window)) << n << " closes around " << price;
        }
    }
}

TEST(ExpAverage, TheSeedsFloatDivisionIsTheDoubleDivisionStoredAsAFloat)
{
    std::mt19937 random(32);
    std::uniform_int_distribution<std::uint32_t> anyfloat(0, 0x7f7fffffU);
    for (const long long n : {1LL, 2LL, 3LL, 7LL, 12LL, 25LL, 26LL, 75LL, 200LL, 65535LL, (1LL << 24) - 1, -25LL}) {
        for (int round = 0; round < 2000; ++round) {
            const auto sum = std::bit_cast<float>(anyfloat(random));
            const auto expected = static_cast<float>(static_cast<double>(sum) / static_cast<double>(n));
            EXPECT_EQ(std::bit_cast<std::uint32_t>(windowquotient(sum, n)), std::bit_cast<std::uint32_t>(expected))
                << sum << " / " << n;
        }
    }
}

TEST(Macd, NeedsTwiceTheLongPeriod)
{
    std::vector<float> closes;
    for (int i = 0; i < 52; ++i) {
        closes.push_back(100 + static_cast<float>(i));
    }
    loaddaily(closebars(closes));
    float value = macddaily(12, 26, 0, -999);
    EXPECT_EQ(value, expaveragedaily(12, 0, -999) - expaveragedaily(26, 0, -999));
    EXPECT_GT(value, 0);
    EXPECT_EQ(macddaily(12, 26, -1, -999), -999.0f);
}

TEST(Bollinger, CentreIsTheRoundedAverageAndBandsLieAtEqualDistance)
{
    loaddaily(closebars({10, 20, 30}));
    EXPECT_EQ(bollingerbanddaily(3, 0, 0, -999), 20.0f);
    // sigma = sqrt(200 / 3) = 8.1649...
    EXPECT_EQ(bollingerbanddaily(3, 2, 0, -999), 36.3f);
    EXPECT_EQ(bollingerbanddaily(3, -2, 0, -999), 3.7f);
    EXPECT_EQ(bollingerbanddaily(4, 2, 0, -5), -5.0f);
    // Both sides in one call.
    const bandpair pair = bollingerbandpairdaily(3, 2, 0, -999);
    EXPECT_EQ(pair.above, 36.3f);
    EXPECT_EQ(pair.below, 3.7f);
    const bandpair none = bollingerbandpairdaily(4, 2, 0, -5);
    EXPECT_EQ(none.above, -5.0f);
    EXPECT_EQ(none.below, -5.0f);
}

TEST(Bollinger, TheOtherBandsOfAWindowFollowItsClosesAsTheyAreNow)
{
    loaddaily(closebars({10, 20, 30}));
    EXPECT_EQ(bollingerbanddaily(3, 2, 0, -999), 36.3f);
    // The newest close changes where it lies, as a quote does: average 30, sigma
    // sqrt(1400 / 3) = 21.602...
    store::dailybars[3].close = 60;
    EXPECT_EQ(bollingerbanddaily(3, -2, 0, -999), -13.1f);
    EXPECT_EQ(bollingerbanddaily(3, 1, 0, -999), 51.6f);
    // An average that is the default gives the default, whatever the band asked before.
    loaddaily(closebars({0, 0, 0}));
    EXPECT_EQ(bollingerbanddaily(3, 2, 0, -999), 0.0f);
    EXPECT_EQ(bollingerbanddaily(3, -2, 0, 0), 0.0f);
    EXPECT_EQ(bollingerbanddaily(3, 2, 0, -999), 0.0f);
}

// The band of the newest window of n bars as the series form gives it, which takes no kept
// window.
float bandfromseries(int n, int k)
{
    return bollingerbandseries(dailyseries(), n, k, -999).back();
}

TEST(Bollinger, TheOtherBandsOfAKeptWindowFollowEachCloseChangedBetweenTheCalls)
{
    // Windows of 4 to 64 bars are kept, read four closes at a time, the last four ending at
    // the window's end; 3 and 65 are not.
    std::mt19937 random(21);
    for (const int n : {3, 4, 5, 6, 7, 8, 25, 63, 64, 65}) {
        for (const int changed : {0, 1, n / 2, n - 3, n - 2, n - 1}) {
            loaddaily(closebars(tests::floatsbetween(random, 1400, 1600, n + 2, true)));
            const float upper = bandfromseries(n, 2);
            EXPECT_EQ(bollingerbanddaily(n, 2, 0, -999), upper) << n << " bars";
            EXPECT_EQ(bollingerbanddaily(n, 2, 0, -999), upper) << n << " bars, again";
            EXPECT_EQ(bollingerbandpairdaily(n, 2, 0, -999).below, bandfromseries(n, -2)) << n << " bars, the pair";
            store::dailybars[store::newestdayindex - n + 1 + changed].close += 37;
            const bandpair pair = bollingerbandpairdaily(n, 2, 0, -999);
            EXPECT_EQ(pair.above, bandfromseries(n, 2)) << n << " bars, the pair, close " << changed << " changed";
            EXPECT_EQ(pair.below, bandfromseries(n, -2)) << n << " bars, the pair, close " << changed << " changed";
            store::dailybars[store::newestdayindex - n + 1 + changed].close += 37;
            EXPECT_EQ(bollingerbanddaily(n, -2, 0, -999), bandfromseries(n, -2)) << n << " bars, close " << changed << " changed";
            EXPECT_EQ(bollingerbanddaily(n, 2, 0, -999), bandfromseries(n, 2)) << n << " bars, close " << changed << " changed";
            // The window one bar before is another one.
            EXPECT_EQ(bollingerbanddaily(n, 1, -1, -999), bollingerbandseries(dailyseries(), n, 1, -999).end()[-2]);
        }
    }
}

// A window's closes and the centre (k = 0) of their band, the rounded average to 0.1.
struct CentreCase {
    const char* name;
    std::vector<float> closes;
    float centre;
};

// The case's centre, then from the kept window the centre again and the bands 2 above and
// below it, as the series form, which keeps no window, gives them.
void expectcentreandbands(const CentreCase& c)
{
    loaddaily(closebars(c.closes));
    const int n = static_cast<int>(c.closes.size());
    EXPECT_EQ(bollingerbanddaily(n, 0, 0, -999), c.centre) << c.name;
    for (const int k : {0, 2, -2}) {
        EXPECT_EQ(bollingerbanddaily(n, k, 0, -999), bandfromseries(n, k)) << c.name << ", k = " << k;
    }
}

TEST(Bollinger, TheMeanAddsTheClosesInOrderWhereAnotherOrderWouldRoundOtherwise)
{
    // Whole closes from zero up whose sum stays below 2^24 add alike in any order; these do
    // not, and take the float sum in order.
    const CentreCase cases[] = {
        // 2^24 + 1 rounds to 2^24 three times (to 2^24 + 2 pairwise, a centre of 4194304.5).
        {"a sum at 2^24", {0x1p24F, 1, 1, 1}, 4194304.0F},
        // 2^23 + 0.5 rounds to 2^23 twice (to 2^23 + 1 with the halves first: 2097152.3).
        {"closes off the whole numbers", {0.5F, 0x1p23F, 0.5F, 0}, 2097152.0F},
        // 8388607 twice and 3 make 2^24 + 1, which rounds to 2^24, less 3 (2^24 - 2 with the
        // 3 and -3 first: 4194303.5).
        {"a close below zero", {8388607, 8388607, 3, -3}, 4194303.3F},
        {"whole closes", {1024, 1023, 1025, 2048, 2047}, 1433.4F},
    };
    for (const CentreCase& c : cases) {
        expectcentreandbands(c);
    }
}

TEST(Bollinger, AKeptWindowWhoseAverageTakesTheRoundingsDoubleStepsGivesTheirBands)
{
    // Means the rounding's shortcut leaves to its double steps: at a half step below 1000 and
    // from 1000 up (the rounded average, a half step up, takes the centre to 0.1 across its
    // own half, where the mean would not), below zero, and from 10^6 up; and one just inside
    // its margin.
    const CentreCase cases[] = {
        {"a half step below 1000", {100.198F, 100, 100, 100}, 100.1F},
        {"a half step from 1000 up", {1000.58F, 1000, 1000, 1000}, 1000.2F},
        {"below zero", {-5, -3, -4, -6}, -4.4F},
        {"from 10^6 up", {1250000, 1250003, 1250001, 1250002, 1250000}, 1250001.3F},
        {"inside the margin", {100.197F, 100, 100, 100}, 100.0F},
    };
    for (const CentreCase& c : cases) {
        expectcentreandbands(c);
    }
}

TEST(Bollinger, ABandBesideAnAverageThatIsOneCallsDefaultTakesTheKeptDeviationInAnother)
{
    // Average 0, deviation 1: the default 0 gives 0; the default -999 gives the band.
    loaddaily(closebars({5, 1, 5, 1}));
    store::dailybars[1].close = -1;
    store::dailybars[3].close = -1;
    EXPECT_EQ(bollingerbanddaily(4, 2, 0, 0), 0.0F);
    EXPECT_EQ(bollingerbanddaily(4, 2, 0, -999), 2.0F);
    EXPECT_EQ(bollingerbanddaily(4, -2, 0, -999), -1.9F);  // -2 to 0.1 toward zero from its half
}

struct DivergenceCase {
    const char* name;
    float before;
    float close;
    float expected;
};

TEST(Divergence, HalfAwayFromZeroToATenth)
{
    const DivergenceCase cases[] = {
        {"above", 896, 1104, 10.4f},
        {"below", 1044, 956, -4.4f},
        {"below, rounding away", 1044.6f, 955.4f, -4.5f},
    };
    for (const auto& c : cases) {
        loaddaily(closebars({c.before, c.close}));
        EXPECT_EQ(madivergencedaily(2, 0, -999), c.expected) << c.name;
    }
    EXPECT_EQ(madivergencedaily(3, 0, -1), -1.0f);
}

TEST(Divergence, RelativeSubtractsTheSecondStocksDivergence)
{
    loaddaily(closebars({896, 1104}));
    tests::loadsecond(closebars({100, 110}));
    // 10.4 % less (110 - 105) / 105 = 4.7619 %.
    EXPECT_EQ(madivergencerelative(2, 0, -999), 5.6f);
    tests::loadsecond(closebars({nodata, 110}));
    EXPECT_EQ(madivergencerelative(2, 0, -999), -999.0f);
}

TEST(Divergence, RelativePairsTheSecondStockByDayIndex)
{
    // A second series shorter than the chart stock's: its rows are the first days only.
    loaddaily(closebars({896, 1104, 1000}));
    tests::loadsecond(closebars({100, 110}));
    EXPECT_EQ(madivergencerelative(2, -1, -999), 5.6f) << "day 2 against day 2";
    EXPECT_EQ(madivergencerelative(2, 0, -999), -999.0f) << "day 3 lies beyond the second series";
}

TEST(Divergence, WeeklyMembersReadTheWeeklyBars)
{
    loaddaily(closebars({1, 2}));
    tests::loadweekly(closebars({896, 1104}));
    tests::loadsecondweekly(closebars({1044, 956}));
    EXPECT_EQ(madivergenceweekly(2, 0, -999), 10.4f);
    EXPECT_EQ(madivergencesecondweekly(2, 0, -999), -4.4f);
}

TEST(Envelope, AddedPartFollowsFixroundSoTheLinesAreNotSymmetric)
{
    loaddaily(closebars({234, 235}));
    EXPECT_EQ(maenvelopedaily(2, 5, 0, -999), 246.2f);
    EXPECT_EQ(maenvelopedaily(2, -5, 0, -999), 222.9f);
    EXPECT_EQ(maenvelopedaily(3, 5, 0, -999), -999.0f);
}

TEST(PriceRatio, PercentOfTheBaseBarClose)
{
    loaddaily(closebars({200, 250, 300}));
    store::displayendindex = 3;
    EXPECT_EQ(priceratiodaily(3, 0, -999), 150.0f);
    EXPECT_EQ(priceratiodaily(1, 0, -999), 100.0f);
    EXPECT_EQ(priceratiodaily(2, -1, -999), 100.0f);
    loaddaily(closebars({nodata, 250, 300}));
    EXPECT_EQ(priceratiodaily(3, 0, -999), -999.0f);
}

class CloseAverageInMonth : public ::testing::Test {
protected:
    void SetUp() override
    {
        // 2024-01-29 .. 2024-02-07: three January days then six of February.
        std::vector<store::dailybar> days = tests::dated(
            {tests::pricebar(10, 10, 10), tests::pricebar(20, 20, 20), tests::pricebar(30, 30, 30),
             tests::emptybar(), tests::pricebar(40, 40, 40), tests::pricebar(50, 50, 50),
             tests::emptybar(), tests::pricebar(70, 70, 70)},
            platform::dateSerial(2024, 1, 29));
        loaddaily(days);
        tests::loadmonthly({days[0], days[3]});
    }
};

TEST_F(CloseAverageInMonth, PreviousMonthNewestMonthAndLeadingDaysWithoutData)
{
    EXPECT_EQ(closeaverageinmonth(-1, -999), 20.0f);
    // February: the leading empty day is skipped, the one in the middle counts as 0.
    EXPECT_EQ(closeaverageinmonth(0, -999), 40.0f);
    EXPECT_EQ(closeaverageinmonth(1, -999), 40.0f);
    EXPECT_EQ(closeaverageinmonth(-2, -999), -999.0f);
    store::newestdayindex = 7;  // the newest day has no data
    EXPECT_EQ(closeaverageinmonth(0, -999), -999.0f);
}

}  // namespace
}  // namespace qarn::indicators
