/*
 * Checks the order in which the ranking tables come out of their sorts, for the loaded rows and
 * for the work rows of a run. The fixture gives the four loaded sets the same four rows, so a test
 * can tell which set a sort touched. The sorts take the key item and a direction flag as
 * arguments, but the market and the number of rows from globals that SetUp fills. Each row has a
 * one-letter name, and joining the names shows the order as a short string.
 */
#include <gtest/gtest.h>

#include <string>

#include "analysis/analysis_tables.h"
#include "analysis/ranking/ranking_sorts.h"

namespace qarn::analysis {
namespace {

rankingrecord rankingrow(std::int32_t code, double item1, const std::string& name)
{
    rankingrecord record;
    record.code = code;
    record.name = name;
    record.values[0] = code;
    record.values[1] = item1;
    // A tag derived from the code, such as 99 for 999, to show that ranks travel with their row.
    record.rankall[1] = static_cast<std::int16_t>(code % 100);
    return record;
}

// Rows are read from index 1, as the ranking tables count them.
std::string namesOf(const RankingRows& rows, int count)
{
    std::string names;
    for (int i = 1; i <= count; ++i) {
        names += rows[i].name;
    }
    return names;
}

class RankingSorts : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetanalysistables();
        store::resetsystemtables();
        store::stockcount = 10;
        currentrankingheader.rowcount = 4;
        rankingworkheader.rowcount = 3;
        for (RankingRows* rows : {&rankingrows, &rankingprimerows, &rankingstandardrows, &rankinggrowthrows}) {
            *rows = table({rankingrow(7203, 5, "A"), rankingrow(999, 5, "B"), rankingrow(1001, 5, "C"), rankingrow(1301, 9, "D")});
        }
        rankingworkrows = table({rankingrow(1, 5, "A"), rankingrow(2, 5, "B"), rankingrow(3, 5, "C")});
        // The counts belong to markets 1, 2, 3 and so on: market 2 has 3, fewer than its table's
        // four rows.
        rankingmarketcounts = {2, 3, 4, 4};
    }
    void TearDown() override
    {
        resetanalysistables();
        store::resetsystemtables();
    }
    static RankingRows table(std::initializer_list<rankingrecord> rows)
    {
        RankingRows result;
        for (const rankingrecord& record : rows) {
            result.push_back(record);
        }
        return result;
    }
};

TEST_F(RankingSorts, LoadedRowsByCodeAscendingMoveWholeRows)
{
    rankingrowsort(0, 0);
    EXPECT_EQ(namesOf(rankingrows, 4), "BCDA");  // 999, 1001, 1301, 7203: numbers, not texts
    EXPECT_EQ(rankingrows[1].rankall[1], 99);
    EXPECT_EQ(rankingrows[1].code, 999);
}

TEST_F(RankingSorts, EqualValuesOfADescendingItemEndAsTheHeapSortLeavesThem)
{
    rankingworksort(1, 1);
    // All three values are equal, so a stable sort would give ABC. The order matters because it
    // decides the ranks.
    EXPECT_EQ(namesOf(rankingworkrows, 3), "BCA");  // ranks 1, 2, 3 go to B, C, A
    rankingrowsort(1, 5);  // any non-zero flag is descending
    // Only the first letter is checked: D has 9 and leads, while the other three tie at 5.
    EXPECT_EQ(namesOf(rankingrows, 4).substr(0, 1), "D");
}

TEST_F(RankingSorts, OnlyTheChosenMarketsSetChanges)
{
    rankingmarketselect = 2;
    rankingrowsort(0, 0);
    // A, B and C are sorted to 999, 1001, 7203; D lies beyond the count of 3 and stays fourth
    // although 1301 is below 7203.
    EXPECT_EQ(namesOf(rankingstandardrows, 4), "BCAD");  // its first three rows only
    EXPECT_EQ(namesOf(rankingrows, 4), "ABCD");
    EXPECT_EQ(namesOf(rankingprimerows, 4), "ABCD");
    EXPECT_EQ(namesOf(rankinggrowthrows, 4), "ABCD");
    rankingmarketselect = 4;
    rankingrowsort(0, 0);
    rankingworksort(0, 0);
    EXPECT_EQ(namesOf(rankingstandardrows, 4), "BCAD");
}

TEST_F(RankingSorts, AFileOfAnOlderVersionIsNeverSortedButTheWorkRowsAre)
{
    // With this count the loaded rows keep their order, where SetUp's count of 4 lets the same
    // call sort them.
    currentrankingheader.rowcount = 10;
    rankingworkheader.rowcount = 10;
    rankingrowsort(0, 0);
    EXPECT_EQ(namesOf(rankingrows, 4), "ABCD");
    rankingworkheader.rowcount = 3;
    rankingworksort(0, 1);
    EXPECT_EQ(namesOf(rankingworkrows, 3), "CBA");
}

}  // namespace
}  // namespace qarn::analysis
