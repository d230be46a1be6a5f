/*
 * Checks the arithmetic behind the chart's scales and the texts and colours of its labels, calling
 * plain functions with no window or stock data. The two step tests run tables of ranges, first
 * with the default start and then with a start of -1, where prices and volumes can part. The
 * others compare exact numbers, strings and colours.
 */
#include "chart/chart_frame.h"

#include <gtest/gtest.h>

namespace qarn::chart {
namespace {

TEST(PriceGrid, StepFollowsTheRangeInTwoFiveTenSteps)
{
    struct Case {
        const char* name;
        double range;
        double step;
    };
    // With the default start, ranges of 4 and 0.5 both get the step 10, which is wider than the
    // range itself. A range of exactly 50 falls in with 60 and gets 20.
    const Case cases[] = {{"700", 700, 200},   {"2000", 2000, 500}, {"4000", 4000, 1000},
                          {"300", 300, 100},   {"60", 60, 20},      {"below 5", 4, 10},
                          {"exactly 50", 50, 20}, {"0.5", 0.5, 10}, {"120000", 120000, 20000}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(pricegridstep(c.range), c.step) << c.name;
    }
}

TEST(PriceGrid, MinuteRuleStartsLowerAndVolumesBelowOneStepFiner)
{
    struct Case {
        const char* name;
        double range;
        double price;   // the step from 10^-1 up
        double volume;  // the volume scale's step for a top equal to the range
    };
    // The two rules part at small ranges: 0.05 gives 0.02 for both, but 0.03 gives a price step of
    // 0.1 and a volume step of 0.01. A range of 0 still gives a step above zero.
    const Case cases[] = {{"0.6", 0.6, 0.2, 0.2},       {"3", 3, 1, 1},         {"2.5", 2.5, 1, 1},
                          {"0.3", 0.3, 0.1, 0.1},       {"0.05", 0.05, 0.02, 0.02}, {"0.03", 0.03, 0.1, 0.01},
                          {"0.003", 0.003, 0.1, 0.001}, {"700", 700, 200, 200}, {"0", 0, 0.1, 0.001}};
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(pricegridstep(c.range, -1), c.price) << c.name;
        EXPECT_DOUBLE_EQ(volumegridstep(c.range, c.range, -1), c.volume) << c.name;
    }
    EXPECT_DOUBLE_EQ(volumegridstep(0.5, 0.5), 0.1) << "from the price rule's start too";
}

TEST(PriceGrid, FirstGridPriceLiesAboveTheLow)
{
    EXPECT_DOUBLE_EQ(firstgridprice(980, 200), 1000);
    // A low that lies on a grid line is passed over, so 1000 gives 1200.
    EXPECT_DOUBLE_EQ(firstgridprice(1000, 200), 1200);
}

TEST(ChartLabels, TextsOfPricesAndDates)
{
    EXPECT_EQ(pricelabel(moneyof(1234.567), 3), "1234.57");
    EXPECT_EQ(rightaligned("980", 8), "     980");
    // A text longer than the width comes back whole, not cut.
    EXPECT_EQ(rightaligned("123456789", 8), "123456789");
    EXPECT_EQ(yearmonthlabel(platform::dateSerial(2023, 6, 14)), "2306");
    EXPECT_EQ(shortdatelabel(platform::dateSerial(2023, 1, 5)), "23/01/05");
}

TEST(ChartLabels, PrintColoursTurnWhiteAndMonochromeToBlack)
{
    const auto red = static_cast<std::int32_t>(platform::rgb(255, 0, 0));
    const auto white = static_cast<std::int32_t>(platform::rgb(255, 255, 255));
    EXPECT_EQ(printcolourof(red, true), platform::rgb(255, 0, 0));
    EXPECT_EQ(printcolourof(red, false), platform::rgb(0, 0, 0));
    EXPECT_EQ(printcolourof(white, true), platform::rgb(0, 0, 0));
    // With a gate it is the gate's whiteness that sends the colour to black.
    EXPECT_EQ(printcolourof(red, true, white), platform::rgb(0, 0, 0));
    EXPECT_EQ(printcolourof(white, true, red), platform::rgb(255, 255, 255));
    EXPECT_EQ(printcolourof(white, false, red), platform::rgb(0, 0, 0));
}

}  // namespace
}  // namespace qarn::chart
