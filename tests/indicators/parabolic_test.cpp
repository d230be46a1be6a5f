#include "indicators/parabolic.h"

#include "indicators/indicator_tables.h"
#include "settings/settings.h"
#include "support/indicator_series.h"

#include <gtest/gtest.h>

namespace qarn::indicators {
namespace {

using tests::pricebar;

/// Bars whose high and low rise by one a bar: (10, 9), (11, 10), ...
std::vector<store::dailybar> rising(int count)
{
    std::vector<store::dailybar> bars;
    for (int i = 0; i < count; ++i) {
        auto low = static_cast<float>(9 + i);
        bars.push_back(pricebar(low + 1, low, low));
    }
    return tests::dated(bars);
}

class Parabolic : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::sarafinitial = 0.02f;
        settings::sarafupcount = 0.01f;
        settings::sarafmax = 0.2f;
    }
    void TearDown() override { settings::resetsettings(); }
};

TEST_F(Parabolic, ShortRunIsTheSeedThenReversesLongOnTheFirstHigherHigh)
{
    tests::loaddaily(rising(7));
    // T = 5: a run of one bar gives the highest high of bars 2 .. 4.
    EXPECT_EQ(sardaily(-2, -999), 13.0f);
    EXPECT_EQ(sardaily(-1, -999), 13.0f);
    // T = 6 reversed long at the lowest low of the short side; T = 7 moves toward the high.
    EXPECT_EQ(sardaily(-1, -999), 13.0f);
    EXPECT_EQ(sardaily(0, -999), static_cast<float>(13.0 + static_cast<double>(0.02f) * (15.0 - 13.0)));
}

TEST_F(Parabolic, AccelerationComesFromTheSettings)
{
    tests::loaddaily(rising(7));
    settings::sarafinitial = 0.1f;
    EXPECT_EQ(sardaily(0, -999), static_cast<float>(13.0 + static_cast<double>(0.1f) * 2.0));
}

TEST_F(Parabolic, FactorGrowsAtEachNewHighUpToItsCap)
{
    tests::loaddaily(rising(9));
    settings::sarafmax = 0.03f;
    // Long from bar 6 at 13 with the extreme 15; bars 7 and 8 make new highs 16 and 17.
    auto bar7 = static_cast<float>(13 + static_cast<double>(0.02f) * (15 - 13));
    auto bar8 = static_cast<float>(bar7 + static_cast<double>(0.03f) * (16 - static_cast<double>(bar7)));
    auto capped = static_cast<float>(bar8 + static_cast<double>(0.03f) * (17 - static_cast<double>(bar8)));
    EXPECT_EQ(sardaily(0, -999), capped);
    settings::sarafmax = 0.2f;
    float growing = 0.03f + 0.01f;
    EXPECT_EQ(sardaily(0, -999),
              static_cast<float>(bar8 + static_cast<double>(growing) * (17 - static_cast<double>(bar8))));
}

TEST_F(Parabolic, TooFewBarsOrNoDataOnTheTestedBarGiveTheDefault)
{
    tests::loaddaily(rising(3));
    EXPECT_EQ(sardaily(0, -999), -999.0f);
    tests::loadmonthly(rising(3));
    EXPECT_EQ(sarmonthly(0, -999), -999.0f);
    // A missing day right after the first day with data.
    auto bars = rising(20);
    bars[1] = tests::emptybar();
    tests::loaddaily(bars);
    EXPECT_EQ(sardaily(0, -999), -999.0f);
    EXPECT_EQ(sardaily(-16, -999), 12.0f);  // T = f + 3: the seed of bars f .. f + 2
}

TEST_F(Parabolic, OnlyTheLast303BarsCount)
{
    auto bars = rising(400);
    tests::loaddaily(bars);
    float value = sardaily(0, -999);
    for (int i = 0; i < 97; ++i) {
        bars[static_cast<std::size_t>(i)] = pricebar(500, 1, 250);
    }
    tests::loaddaily(bars);
    EXPECT_EQ(sardaily(0, -999), value);
    bars[97] = pricebar(500, 1, 250);
    tests::loaddaily(bars);
    EXPECT_NE(sardaily(0, -999), value);
}

TEST_F(Parabolic, TheSecondStocksRunReadsItsOwnBars)
{
    tests::loaddaily(rising(5));
    tests::loadsecond(rising(5));
    EXPECT_EQ(sarsecond(0, -999), 13.0f);
}

}  // namespace
}  // namespace qarn::indicators
