/*
 * Checks the heap sort over one-based tables: order in both directions, the exact arrangement of
 * equal keys, and rows outside the count. Rows carry a tag beside the key, so tests can tell equal
 * keys apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "common/heapsort.h"
#include "platform/table.h"

namespace qarn::common {
namespace {

struct Row {
    int key = 0;
    std::string tag;
};

platform::Table<Row> tableOf(const std::vector<Row>& rows)
{
    platform::Table<Row> table;
    for (const Row& row : rows) {
        table.push_back(row);
    }
    return table;
}

std::string tagsOf(const platform::Table<Row>& table)
{
    std::string tags;
    for (const Row& row : table) {
        tags += row.tag;
    }
    return tags;
}

void sortByKey(platform::Table<Row>& table, long long count, bool descending)
{
    heapsortby(table, count, [](const Row& row) { return row.key; }, descending);
}

TEST(HeapSort, EqualKeysEndInTheHeapsArrangementNotTheirOldOrder)
{
    for (bool descending : {false, true}) {
        // A leaves the top of the heap first and takes row 3, C moves up and takes row 2, B is
        // left for row 1. Equal keys never swap in either direction, so both give BCA.
        auto table = tableOf({{5, "A"}, {5, "B"}, {5, "C"}});
        sortByKey(table, 3, descending);
        EXPECT_EQ(tagsOf(table), "BCA") << descending;
    }
    // Duplicates among other keys: worked through the heap by hand.
    auto table = tableOf({{2, "a"}, {1, "b"}, {2, "c"}, {1, "d"}, {2, "e"}});
    sortByKey(table, 5, false);
    EXPECT_EQ(tagsOf(table), "bdcea");
}

TEST(HeapSort, OrdersAscendingAndDescendingAndLeavesRowsPastTheCount)
{
    // The fixed seed gives the same rows on every run; 500 rows over 100 keys are sure to hold
    // duplicates.
    std::mt19937 random(7);
    std::vector<Row> rows;
    for (int i = 0; i < 500; ++i) {
        rows.push_back({static_cast<int>(random() % 100), std::to_string(i)});
    }
    // Key -1 would come first in ascending order, so the row shows if the sort reaches past its
    // count.
    rows.push_back({-1, "beyond"});
    for (bool descending : {false, true}) {
        auto table = tableOf(rows);
        sortByKey(table, 500, descending);
        std::vector<int> keys;
        for (long long i = 1; i <= 500; ++i) {
            keys.push_back(table[i].key);
        }
        if (descending) {
            // Read backwards, a descending list is ascending, and equal neighbours are still
            // allowed.
            EXPECT_TRUE(std::is_sorted(keys.rbegin(), keys.rend()));
        } else {
            EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
        }
        EXPECT_EQ(table[501].tag, "beyond");
    }
}

TEST(HeapSort, FewerThanTwoRowsAreLeftAlone)
{
    for (long long count : {-1LL, 0LL, 1LL}) {
        auto table = tableOf({{3, "x"}, {1, "y"}});
        sortByKey(table, count, false);
        EXPECT_EQ(tagsOf(table), "xy") << count;
    }
}

TEST(HeapSort, SpareRowGrowsButNeverShrinks)
{
    auto table = tableOf({{1, "x"}});
    // The count asks for one row more than itself: 1 gives two rows, while 0 and -1 need fewer
    // than there are.
    ensuresparerow(table, 1);
    EXPECT_EQ(table.size(), 2u);
    ensuresparerow(table, 0);
    EXPECT_EQ(table.size(), 2u);
    ensuresparerow(table, -1);
    EXPECT_EQ(table.size(), 2u);
}

}  // namespace
}  // namespace qarn::common
