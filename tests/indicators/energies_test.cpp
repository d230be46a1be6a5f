#include "indicators/energies.h"

#include "support/indicator_series.h"

#include <gtest/gtest.h>

#include <vector>

namespace qarn::indicators {
namespace {

using M = EnergyMeasure;
using store::dailybar;
using tests::emptybar;
using tests::pricebar;

// Ten bars: high 110, low 100, open 104, close 106, except where a case changes one.
std::vector<dailybar> tenbars() { return std::vector<dailybar>(10, pricebar(110, 100, 106, 1000, 104)); }

struct EnergySeriesCase {
    const char* name;
    EnergySeries series;
    void (*load)(const std::vector<dailybar>& bars);
};

void loadsecondoverflatdaily(const std::vector<dailybar>& bars)
{
    tests::loaddaily(std::vector<dailybar>(bars.size(), pricebar(1, 1, 1)));
    tests::loadsecond(bars);
}

const EnergySeriesCase everyseries[] = {
    {"daily", EnergySeries::daily, tests::loaddaily},
    {"monthly", EnergySeries::monthly, tests::loadmonthly},
    {"second", EnergySeries::second, loadsecondoverflatdaily},
};

TEST(Energies, TermsOfEachMeasureAndTheBarsTheyNeed)
{
    struct Case {
        const char* name;
        M measure;
        int n;
        float value;
    };
    const Case cases[] = {
        {"strong energy over every bar", M::strongenergy, 10, 60},   // 10 x (110 - 104)
        {"weak energy", M::weakenergy, 3, 12},                        // 3 x (104 - 100)
        {"strong popularity needs the bar before", M::strongpopularity, 10, -999},
        {"strong popularity over 9", M::strongpopularity, 9, 36},     // 9 x (110 - 106)
        {"weak popularity", M::weakpopularity, 2, 12},                // 2 x (106 - 100)
        {"plus energy", M::plusenergy, 4, 20},                        // 4 x (110 - 105)
        {"minus energy", M::minusenergy, 4, 20},                      // 4 x (105 - 100)
        {"n = 0", M::plusenergy, 0, 0},
        {"too many bars", M::weakenergy, 11, -999},
    };
    for (const EnergySeriesCase& s : everyseries) {
        s.load(tenbars());
        for (const Case& c : cases) {
            EXPECT_EQ(energy(c.measure, s.series, c.n, 0, -999), c.value) << s.name << ": " << c.name;
        }
    }
}

TEST(Energies, TheMidpointOfTheBarBefore)
{
    for (const EnergySeriesCase& s : everyseries) {
        s.load({pricebar(110, 100, 104), pricebar(112, 103, 108)});
        EXPECT_EQ(energy(M::plusenergy, s.series, 1, 0, -999), 7.0f) << s.name;
        EXPECT_EQ(energy(M::minusenergy, s.series, 1, 0, -999), 2.0f) << s.name;
    }
}

TEST(Energies, BarsWithoutData)
{
    struct Case {
        const char* name;
        int empty;  // index (from 0) of the bar without data
        M measure;
        float value;
    };
    // Windows of 3 bars ending at the newest (bars 7 to 9), bar 6 before them.
    const Case cases[] = {
        {"the bar before, for weak popularity", 6, M::weakpopularity, -999},
        {"the bar before, for plus energy", 6, M::plusenergy, -999},
        {"the bar before, for minus energy", 6, M::minusenergy, -999},
        {"the bar before does not matter to the energy pair", 6, M::strongenergy, 18},
        {"the first bar, for strong energy", 7, M::strongenergy, -999},
        {"the first bar, for weak energy", 7, M::weakenergy, -999},
        // An empty bar later in the window enters with its zero prices.
        {"inside, energy", 8, M::strongenergy, 12},
        // 0 - 106, then 110 - 0: the bar after reads the empty close 0.
        {"inside, popularity", 8, M::strongpopularity, 4 - 106 + 110},
    };
    for (const Case& c : cases) {
        std::vector<dailybar> bars = tenbars();
        bars[static_cast<std::size_t>(c.empty)] = emptybar();
        tests::loaddaily(bars);
        EXPECT_EQ(energy(c.measure, EnergySeries::daily, 3, 0, -999), c.value) << c.name;
    }
}

TEST(Energies, NoWindowOutsideTheLoadedBars)
{
    std::vector<dailybar> bars = tenbars();
    tests::loaddaily(bars);
    // n = 0: the popularity members test the bar at the offset, the energy pair the bar
    // after it, which at offset 0 lies past the newest bar: no value.
    EXPECT_EQ(energy(M::strongpopularity, EnergySeries::daily, 0, 0, -999), 0.0f);
    EXPECT_EQ(energy(M::strongenergy, EnergySeries::daily, 0, 0, -999), -999.0f);
    EXPECT_EQ(energy(M::strongenergy, EnergySeries::daily, 0, -1, -999), 0.0f);
    EXPECT_EQ(energy(M::strongenergy, EnergySeries::daily, 2, 1, -999), -999.0f);
    EXPECT_EQ(energy(M::strongenergy, EnergySeries::daily, -5, 0, -999), -999.0f);

    // Loaded up to an earlier day: the rows after the newest day are read.
    bars.push_back(pricebar(120, 100, 106, 1000, 104));
    tests::loaddaily(bars);
    store::newestdayindex = 10;
    EXPECT_EQ(energy(M::strongenergy, EnergySeries::daily, 2, 1, -999), 6.0f + 16.0f);
    EXPECT_EQ(energy(M::strongenergy, EnergySeries::daily, 2, 2, -999), -999.0f);
}

}  // namespace
}  // namespace qarn::indicators
