/*
 * Checks how registered stocks are ranked by one display item: screeningrowsort() puts a copy in
 * order, then screeningrowrank() looks up each stock's value in that copy and keeps the row found
 * as its rank. The sort has to run first, and in the same order as the search. Everything works on
 * the shared screeningwindow, which the fixture resets around each test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "realtime/screening/engine/row_rank.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/binary_search.h"
#include "store/system_tables.h"

namespace qarn::realtime {
namespace {

class ScreeningRank : public ::testing::Test {
protected:
    void SetUp() override
    {
        screeningwindowreset();
        settings::resetsettings();
        // The sort runs only while fewer stocks are registered than the master has records; 100
        // leaves room for the small tables here.
        store::stockcount = 100;
    }
    void TearDown() override
    {
        screeningwindowreset();
        settings::resetsettings();
        store::stockcount = 0;
    }

    /// Registered stocks 1001, 1002 … whose display item 2 holds the values.
    void registered(const std::vector<float>& values)
    {
        std::int32_t code = 1001;
        for (float value : values) {
            screenstockrecord row;
            row.code = code++;
            row.itemvalues[2] = value;
            screeningwindow.registeredstocks.push_back(row);
        }
        screeningwindow.registeredcopy = screeningwindow.registeredstocks;
    }

    std::vector<float> copyvalues() const
    {
        std::vector<float> values;
        for (int i = 1; i <= screeningwindow.registeredcount(); ++i) {
            values.push_back(screeningwindow.registeredcopy[i].itemvalues[2]);
        }
        return values;
    }

    std::vector<std::int32_t> ranks(std::int16_t order)
    {
        settings::realtimesettings.RealScreening[0] = 1;  // display item 2
        // screeningrowrank() takes no order of its own, so the one used for the sort has to be
        // stored here or the search would run the wrong way.
        screeningwindow.rankingorder = order;
        screeningrowsort(2, order);
        screeningrowrank();
        return screeningwindow.rankposition.rows();
    }
};

TEST_F(ScreeningRank, SortsTheCopyAndRanksInFileOrder)
{
    struct rankcase {
        std::vector<float> values;
        std::int16_t order;
        std::vector<float> sorted;
        std::vector<std::int32_t> positions;
    };
    // Ranks are listed in registration order: 5, 3, 9 ascending gives 2, 1, 3. Equal values share
    // a rank, and it is the row where the search stops, not the first of the run: three zeros are
    // all 2, the middle of rows 1 to 3.
    const std::vector<rankcase> cases = {
        {{5, 3, 9}, 0, {3, 5, 9}, {2, 1, 3}},
        {{5, 3, 9}, 1, {9, 5, 3}, {2, 3, 1}},
        {{4, 4, 1}, 0, {1, 4, 4}, {2, 2, 1}},
        {{0, 0, 0}, 0, {0, 0, 0}, {2, 2, 2}},
        {{7}, 0, {7}, {1}},
    };
    for (const rankcase& c : cases) {
        // registered() appends, so without this the rows of the case before would stay.
        screeningwindowreset();
        registered(c.values);
        EXPECT_EQ(ranks(c.order), c.positions);
        EXPECT_EQ(copyvalues(), c.sorted);
        EXPECT_EQ(screeningwindow.registeredcopy.size(), c.values.size() + 1);  // the spare row
        // The registered table itself keeps the file order.
        EXPECT_EQ(screeningwindow.registeredstocks[1].code, 1001);
    }
}

TEST_F(ScreeningRank, RowsMoveWholeAndEqualKeysEndWhereTheHeapLeavesThem)
{
    registered({1, 1, 1});
    // The keys are equal, so only the codes show where the rows went. A stable sort would leave
    // 1001 first and fail here.
    screeningrowsort(2, 0);
    // The one heap sort leaves three equal rows A, B, C as B, C, A.
    EXPECT_EQ(screeningwindow.registeredcopy[1].code, 1002);
    EXPECT_EQ(screeningwindow.registeredcopy[2].code, 1003);
    EXPECT_EQ(screeningwindow.registeredcopy[3].code, 1001);
}

TEST_F(ScreeningRank, SearchOfValuesTheTableDoesNotHold)
{
    registered({10, 20, 30, 40});
    screeningrowsort(2, 0);
    // 25 lies between rows 2 and 3 and gives the lower one, 99 stops at the last row, and a value
    // below all rows still gives 1.
    EXPECT_EQ(screeningrowrankfind(2, 0, 25), 2);
    EXPECT_EQ(screeningrowrankfind(2, 0, 99), 4);
    EXPECT_EQ(screeningrowrankfind(2, 0, 1), 1);  // the search stops at hi 0
    screeningrowsort(2, 1);
    EXPECT_EQ(screeningrowrankfind(2, 1, 99), 1);
    EXPECT_EQ(screeningrowrankfind(2, 1, 1), 4);
}

TEST_F(ScreeningRank, SearchStopsWhereTheStoresBinarySearchStops)
{
    // The rank search is the stores' binary search over the sorted copy: for every value,
    // held or not, below, between or above the rows, with runs of equal rows, both orders.
    const std::vector<std::vector<float>> tables = {
        {7}, {10, 20}, {10, 20, 30, 40}, {1, 1, 2, 2, 2, 5}, {3, 3, 3, 3, 3}, {-5, 0, 0.5f, 8, 9, 12, 40}};
    const std::vector<float> probes = {-99, -5, -1, 0, 0.25f, 0.5f, 1, 1.5f, 2, 3, 4, 5, 7, 8, 10, 15, 20,
                                       25, 30, 40, 41, 99};
    for (const std::vector<float>& values : tables) {
        for (const std::int16_t order : {std::int16_t{0}, std::int16_t{1}}) {
            screeningwindowreset();
            registered(values);
            screeningrowsort(2, order);
            const auto& copy = screeningwindow.registeredcopy;
            const int count = static_cast<int>(values.size());
            for (const float probe : probes) {
                // The row found becomes the rank, so finding an equal value is not enough: within
                // a run such as 2, 2, 2 both searches must stop at the same row.
                const int expected = store::binarystoprow(
                    count, probe, [&copy](int row) { return copy[row].itemvalues[2]; }, order != 0);
                EXPECT_EQ(screeningrowrankfind(2, order, probe), expected)
                    << "rows " << count << " order " << order << " value " << probe;
            }
        }
    }
}

TEST_F(ScreeningRank, NothingToRank)
{
    // With no rows the answer is 0, which is no row of a table counted from 1.
    EXPECT_EQ(screeningrowrankfind(2, 0, 5), 0);
    screeningrowrank();
    EXPECT_TRUE(screeningwindow.rankposition.empty());
    // As many registered stocks as master records: the copy grows but is not sorted.
    store::stockcount = 3;
    registered({5, 3, 9});
    screeningrowsort(2, 0);
    EXPECT_EQ(copyvalues(), (std::vector<float>{5, 3, 9}));
}

}  // namespace
}  // namespace qarn::realtime
