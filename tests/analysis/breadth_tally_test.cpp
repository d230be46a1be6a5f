/*
 * Checks the market breadth tallies, which count rises and falls and add up volume and turnover by
 * section, industry and price band. A tally call takes a row of the stock master, compares the two
 * newest bars of the loaded table and adds to the global analysisstate. A test therefore loads its
 * bars first, then tallies, then reads the slots. Repeated calls accumulate until the state is
 * cleared.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "analysis/breadth_tally.h"
#include "store/price_tables.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"

namespace qarn::analysis {
namespace {

using store::analysisstate;
constexpr platform::Money yen = platform::moneyScale;

// The high and low default to 0 for the cases that do not look at turnover.
struct Bar {
    float close;
    float volume;
    float high = 0;
    float low = 0;
};

class BreadthTally : public ::testing::Test {
protected:
    void SetUp() override
    {
        store::resetsystemtables();
        store::resetpricetables();
        // Row 2: プライム, industry 1; row 3: sector 330; row 4: 未登録 (500); row 5: listing
        // code 7 and sector 600, outside the tables.
        testing::stockmasterset({{1301, 1, 10}, {1302, 2, 330}, {1303, 3, 500}, {1304, 7, 600}});
    }
    void TearDown() override
    {
        store::resetpricetables();
        store::resetsystemtables();
    }

    // Fills slots 1 to n and sets newest to n, so slot 0 never holds a bar of the series. An empty
    // series gives newest = 0, the "no bar" case.
    static void load(store::BarTable& bars, int& newest, const std::vector<Bar>& series)
    {
        bars.reset(series.size() + 2);
        newest = static_cast<int>(series.size());
        for (std::size_t i = 0; i < series.size(); ++i) {
            const Bar& b = series[i];
            bars[static_cast<long long>(i) + 1] = {0, b.close, b.high, b.low, b.close, b.volume};
        }
    }
    static void daily(const std::vector<Bar>& series) { load(store::dailybars, store::newestdayindex, series); }
};

TEST_F(BreadthTally, RiseCountsInItsSectionIndustryAndBandWithVolumeAndTurnover)
{
    // 118 to 120 is a rise, and a close of 120 lies in band 2. The turnover takes the middle of
    // high and low: (125 + 115) / 2 = 120, times 5000 shares gives 600000.
    daily({{118, 4000}, {120, 5000, 125, 115}});
    breadthtallydaily(2);
    EXPECT_EQ(analysisstate.sectionrise[1], 1);
    EXPECT_EQ(analysisstate.industryrise[1], 1);
    EXPECT_EQ(analysisstate.bandrise[2], 1);
    for (const platform::Money volume : {analysisstate.sectionvolume[1], analysisstate.industryvolume[1], analysisstate.bandvolume[2]}) {
        EXPECT_EQ(volume, 5000 * yen);
    }
    for (const platform::Money value : {analysisstate.sectionvalue[1], analysisstate.industryvalue[1], analysisstate.bandvalue[2]}) {
        EXPECT_EQ(value, 600000 * yen);
    }
    EXPECT_EQ(analysisstate.sectionfall[1], 0);
}

TEST_F(BreadthTally, BarsWithoutDataAndEqualClosesCountNoDirection)
{
    struct Case {
        const char* name;
        std::vector<Bar> series;
        int rises, falls;
        platform::Money volume;
    };
    // A close of 0 with volume -1 marks a bar without data. When it is the previous bar, the
    // newest volume still counts but no direction does; when it is the newest, nothing is added,
    // not even the -1. A single bar has nothing to be compared with.
    const std::vector<Case> cases = {
        {"fall", {{120, 10}, {110, 1000, 110, 100}}, 0, 1, 1000},
        {"previous without data", {{0, -1}, {110, 1000, 110, 100}}, 0, 0, 1000},
        {"equal closes", {{110, 5}, {110, 1000, 110, 100}}, 0, 0, 1000},
        {"newest without data", {{120, 10}, {0, -1}}, 0, 0, 0},
        {"one bar only", {{110, 1000, 110, 100}}, 0, 0, 1000},
        {"no bar", {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tallies add to what is there, so without this the volumes of the earlier cases would
        // show up in the later ones.
        analysisstate = {};
        daily(c.series);
        breadthtallydaily(2);
        EXPECT_EQ(analysisstate.sectionrise[1], c.rises);
        EXPECT_EQ(analysisstate.sectionfall[1], c.falls);
        EXPECT_EQ(analysisstate.industryfall[1], c.falls);
        EXPECT_EQ(analysisstate.sectionvolume[1], c.volume * yen);
        // High 110, low 100: 105 a share.
        EXPECT_EQ(analysisstate.bandvalue[2], c.volume * 105 * yen);
    }
}

TEST_F(BreadthTally, PriceBandsHoldTheirBoundsAndEverythingElseFallsInBand21)
{
    // Bands run between whole prices, such as 0 to 99 and 100 to 199. A price in the gap between
    // two of them, like 99.5, belongs to neither and lands in band 21, together with negative
    // prices and those from 10000000 up.
    const std::vector<std::pair<float, int>> cases = {{0, 1},           {99, 1},          {100, 2},  {199, 2},
                                                      {200, 3},         {9999, 9},        {10000, 10}, {9999999, 20},
                                                      {10000000, 21},   {99.5F, 21},      {199.5F, 21}, {-1, 21}};
    for (const auto& [close, band] : cases) {
        EXPECT_EQ(breadthband(close), band) << close;
    }
}

TEST_F(BreadthTally, IndustriesAreTheSectorCodeByTenAndKeysOutsideTheTablesAreLeftOut)
{
    daily({{100, 1}, {101, 10, 101, 101}});
    breadthtallydaily(3);  // sector 330
    breadthtallydaily(4);  // sector 500
    breadthtallydaily(5);  // listing code 7, sector 600
    // Sector 330 / 10 = 33 and 500 / 10 = 50 are both counted, whereas 600 / 10 = 60 lies beyond
    // the table.
    EXPECT_EQ(analysisstate.industryrise[33], 1);
    EXPECT_EQ(analysisstate.industryrise[50], 1);
    EXPECT_EQ(analysisstate.sectionrise[2], 1);
    EXPECT_EQ(analysisstate.sectionrise[3], 1);
    // The stock outside the section and industry tables still counts in its band.
    EXPECT_EQ(analysisstate.bandrise[2], 3);
    // Adding up the whole table also catches a count that went to a wrong slot. Three stocks were
    // tallied but only two are expected, as row 5 must leave no trace in either table.
    const auto sum = [](const auto& table) { return std::accumulate(table.begin(), table.end(), 0); };
    EXPECT_EQ(sum(analysisstate.sectionrise), 2);
    EXPECT_EQ(sum(analysisstate.industryrise), 2);
}

TEST_F(BreadthTally, CountsStopAt32767)
{
    // Starts the counter at the largest signed 16-bit value: one more rise has to leave it there
    // and not wrap to a negative number. The industry counter of the same call still goes up.
    analysisstate.sectionrise[1] = 32767;
    daily({{100, 1}, {101, 1}});
    breadthtallydaily(2);
    EXPECT_EQ(analysisstate.sectionrise[1], 32767);
    EXPECT_EQ(analysisstate.industryrise[1], 1);
}

TEST_F(BreadthTally, WeeklyAndMonthlyCompareTheirOwnBars)
{
    daily({{100, 1}, {200, 1}});  // a daily rise the weekly and monthly tallies do not see
    // The week falls from 130 to 120, and its turnover is 700 shares at (130 + 110) / 2 = 120.
    load(store::weeklybars, store::weeklycount, {{130, 10}, {120, 700, 130, 110}});
    load(store::monthlybars, store::monthlycount, {{100, 10}, {100, 900, 100, 100}});
    breadthtallyweekly(2);
    EXPECT_EQ(analysisstate.sectionfall[1], 1);
    EXPECT_EQ(analysisstate.sectionvolume[1], 700 * yen);
    EXPECT_EQ(analysisstate.sectionvalue[1], 700 * 120 * yen);
    breadthtallymonthly(2);
    // The months close equal, so this is still the weekly fall. The state is not cleared between
    // the calls, which is why the volume becomes 700 + 900 = 1600.
    EXPECT_EQ(analysisstate.sectionfall[1], 1);
    EXPECT_EQ(analysisstate.sectionrise[1], 0);
    EXPECT_EQ(analysisstate.sectionvolume[1], 1600 * yen);
}

TEST_F(BreadthTally, ClearingZeroesTheShownSlotsOnly)
{
    // Different fill values show which slots were left alone: slot 0 and industry 34 keep theirs,
    // while industry 33 and band 21, the last ones cleared, become 0.
    analysisstate.sectionrise.fill(5);
    analysisstate.industryvolume.fill(7);
    analysisstate.bandfall.fill(9);
    breadthtablesclear();
    EXPECT_EQ(analysisstate.sectionrise[0], 5);
    EXPECT_EQ(analysisstate.sectionrise[3], 0);
    EXPECT_EQ(analysisstate.industryvolume[0], 7);
    EXPECT_EQ(analysisstate.industryvolume[33], 0);
    EXPECT_EQ(analysisstate.industryvolume[34], 7);
    EXPECT_EQ(analysisstate.bandfall[0], 9);
    EXPECT_EQ(analysisstate.bandfall[21], 0);
}

TEST_F(BreadthTally, IndexCodesAreExcludedBut1003And1020Count)
{
    // 1003 and 1020 lie between excluded codes, so a plain range test from 1001 to 1073 would
    // leave out too much.
    for (const std::int32_t code : {1001, 1002, 1009, 1051, 1073}) {
        EXPECT_TRUE(breadthexcluded(code)) << code;
    }
    for (const std::int32_t code : {1003, 1020, 1301}) {
        EXPECT_FALSE(breadthexcluded(code)) << code;
    }
}

}  // namespace
}  // namespace qarn::analysis
