/*
 * Checks the midpoint line and the leading and lagging spans, which read bars at shifted offsets.
 * The fixture loads 80 scattered daily bars before each test, and some tests replace them with a
 * few bars of their own.
 */
#include "indicators/ichimoku.h"

#include "support/indicator_series.h"

#include <gtest/gtest.h>

namespace qarn::indicators {
namespace {

using tests::pricebar;

class Ichimoku : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::vector<store::dailybar> bars;
        for (int i = 0; i < 80; ++i) {
            // Multiples of 7 modulo 23 spread the bases over 100 .. 122 without a trend.
            float base = 100 + static_cast<float>((i * 7) % 23);
            bars.push_back(pricebar(base + 3, base - 2, base));
        }
        tests::loaddaily(tests::dated(bars));
    }
};

TEST_F(Ichimoku, LineIsTheMidpointOfHighestHighAndLowestLow)
{
    tests::loaddaily(tests::dated({pricebar(120, 105, 110), pricebar(115, 100, 112), pricebar(118, 101, 117)}));
    EXPECT_EQ(ichimokulinedaily(3, 0, -999), 110.0f);
    EXPECT_EQ(ichimokulinedaily(4, 0, -999), 110.0f);  // the window is cut at bar 1
    EXPECT_EQ(ichimokulinedaily(1, 1, -999), -999.0f);
}

TEST_F(Ichimoku, LeadingSpansAreLinesShiftedBack)
{
    // The shift of 26 counts the current bar, so the lines are read at offset 0 - (26 - 1) = -25,
    // which is bar 55.
    EXPECT_EQ(leadingspan1daily(9, 26, 26, 0, -999),
              (ichimokulinedaily(9, -25, -999) + ichimokulinedaily(26, -25, -999)) / 2);
    EXPECT_EQ(leadingspan2daily(52, 26, 0, -999), ichimokulinedaily(52, -25, -999));
}

TEST_F(Ichimoku, LaggingSpanIsTheCloseNMinusOneBarsLater)
{
    EXPECT_EQ(laggingspandaily(26, 0, -999), -999.0f);
    // From bar 55 the close 25 bars on is that of bar 80, the newest; from offset 0 it would be
    // bar 105, past the end.
    EXPECT_EQ(laggingspandaily(26, -25, -999), store::dailybars[80].close);
    // Bar 80 still has its close, but the bar at the offset must have data too.
    store::dailybars[55] = tests::emptybar();
    EXPECT_EQ(laggingspandaily(26, -25, -999), -999.0f);
}

TEST_F(Ichimoku, ZeroMidpointIsNoValueExceptOnTheMonthlySeries)
{
    // The bars without data lie at the end: the scan meets only them.
    std::vector<store::dailybar> bars = tests::dated({pricebar(10, 8, 9), tests::emptybar(), tests::emptybar()});
    tests::loaddaily(bars);
    tests::loadmonthly(bars);
    EXPECT_EQ(ichimokulinedaily(3, 0, -999), -999.0f);
    EXPECT_EQ(ichimokulinemonthly(3, 0, -999), 0.0f);
    // A shift of 1 moves nothing, so both lines are the zero midpoint above.
    EXPECT_EQ(leadingspan1monthly(3, 3, 1, 0, -999), 0.0f);
    EXPECT_EQ(leadingspan1daily(3, 3, 1, 0, -999), -999.0f);
}

}  // namespace
}  // namespace qarn::indicators
