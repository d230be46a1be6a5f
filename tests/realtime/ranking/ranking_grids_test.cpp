/*
 * Checks the last stretch of the ranking, from valued rows to grid lines: sorting on a key item,
 * finding the place a value takes, and cutting the result into pages of 20 lines. The rows are
 * made with codes 1 upwards, so a list of codes after a sort shows which row went where. The
 * search relies on rows already sorted by the same key item and order. Colours come from the stock
 * master and the settings, globals that the RankingDay fixture resets after each test.
 */
#include <gtest/gtest.h>

#include "ranking_fixture.h"
#include "realtime/ranking/live_ranking_order.h"
#include "realtime/ranking/ranking_grid_text.h"

namespace qarn::realtime {
namespace {

/// `count` ranked rows of master row 2 with codes 1 .. count and key values `value(i)`.
template <typename Value>
rankingtable rankedrows(int count, Value value)
{
    rankingtable rows;
    for (int i = 1; i <= count; ++i) {
        rankingstockrow row;
        row.code = i;
        row.masterindex = 2;
        row.inscope = true;
        // Item values are counted from 1. Place 0 is the spare value that a sort without a key
        // item goes by, so the key of these rows is item 1.
        row.itemvalues[1] = value(i);
        rows.push_back(row);
    }
    return rows;
}

std::vector<std::int32_t> codes(const rankingtable& rows)
{
    std::vector<std::int32_t> result;
    for (const auto& row : rows) {
        result.push_back(row.code);
    }
    return result;
}

using RankingOrderTest = testday::RankingDay;

TEST_F(RankingOrderTest, SortsByTheKeyTiesAsTheHeapSortLeavesThem)
{
    rankingtable rows = rankedrows(5, [](int i) { return std::array<float, 5>{30, 10, 50, 20, 40}[i - 1]; });
    receivedstocksort(rows, 1, 0);
    EXPECT_EQ(codes(rows), (std::vector<std::int32_t>{2, 4, 1, 5, 3}));
    receivedstocksort(rows, 1, 1);
    EXPECT_EQ(codes(rows), (std::vector<std::int32_t>{3, 5, 1, 4, 2}));
    rows = rankedrows(3, [](int) { return 7.0f; });
    // The order of equal keys is pinned as well, and it is not stable. The heap sort moves code 1
    // from the root to the last place, then 3 to the second, which leaves 2, 3, 1. The next sort
    // starts from there and turns it the same way into 3, 1, 2.
    receivedstocksort(rows, 1, 0);
    EXPECT_EQ(codes(rows), (std::vector<std::int32_t>{2, 3, 1}));
    receivedstocksort(rows, 0, 1);  // no key item: the spare value, all 0
    EXPECT_EQ(codes(rows), (std::vector<std::int32_t>{3, 1, 2}));
}

TEST_F(RankingOrderTest, RowsOutsideTheScopeFollowTheRankedOnesWhateverTheirValues)
{
    // Ascending volume with an in-scope value beyond the out-of-scope mark, and a table as
    // large as the stock master: both are ranked among the stocks in scope.
    rankingtable rows = rankedrows(6, [](int i) { return i == 2 ? 2e9f : static_cast<float>(10 - i); });
    // Codes 1 and 4 hold 1e9 but code 2, in scope, holds 2e9. By value alone code 2 would come
    // last, so the scope has to count before the key: 6 (4), 5 (5), 3 (7), 2 (2e9), then 1 and 4.
    rows[0].inscope = rows[3].inscope = false;
    rows[0].itemvalues[1] = rows[3].itemvalues[1] = 1e9f;
    ASSERT_GE(rows.size(), static_cast<std::size_t>(store::stockcount));
    receivedstocksort(rows, 1, 0);
    EXPECT_EQ(codes(rows), (std::vector<std::int32_t>{6, 5, 3, 2, 1, 4}));
    EXPECT_EQ(rankpositionsearch(rows, 4, 1, 0, 2e9f), 4);
}

TEST_F(RankingOrderTest, RankSearchFindsThePlaceOfAValue)
{
    const rankingtable ascending = rankedrows(5, [](int i) { return std::array<float, 5>{10, 20, 20, 20, 50}[i - 1]; });
    const rankingtable descending = rankedrows(4, [](int i) { return 50.0f - 10 * static_cast<float>(i); });
    const struct {
        const rankingtable& rows;
        std::int16_t order;
        float value;
        int place;
    } cases[] = {
        {ascending, 0, 10, 1}, {ascending, 0, 20, 3},  {ascending, 0, 50, 5}, {ascending, 0, 5, 1},
        {ascending, 0, 35, 4}, {ascending, 0, 99, 5},  {descending, 1, 40, 1}, {descending, 1, 25, 2},
        {descending, 1, 45, 1}, {descending, 1, 1, 4},
    };
    // Among equal values the search need not give the first: 20 in 10, 20, 20, 20, 50 is place 3,
    // the middle of the range. A value between two places takes the earlier one (35 gives 4, and
    // 25 in 40, 30, 20, 10 gives 2), and values beyond either end are held to the first or last
    // place.
    for (const auto& c : cases) {
        EXPECT_EQ(rankpositionsearch(c.rows, static_cast<int>(c.rows.size()), 1, c.order, c.value), c.place)
            << c.value << " order " << c.order;
    }
    EXPECT_EQ(rankpositionsearch(ascending, 0, 1, 0, 20), 0);
}

TEST_F(RankingOrderTest, PagesShowTheFirstHundredPlacesAndRegisteredPlacesBeyondThem)
{
    const auto items = std::array<std::string, rankingitemcount>{"出来高"};
    const struct {
        int rankedcount;
        std::array<int, 5> lines;
    } cases[] = {{45, {20, 20, 5, 0, 0}}, {130, {20, 20, 20, 20, 20}}, {0, {0, 0, 0, 0, 0}}};
    for (const auto& c : cases) {
        // At least one row is made, so with a count of 0 the pages are empty because of the count,
        // not because the table is.
        const rankingtable rows = rankedrows(std::max(c.rankedcount, 1), [](int i) { return 1000.0f - i; });
        for (int grid = 0; grid < 5; ++grid) {
            const auto page = rankinggridpage(grid, rows, c.rankedcount, items);
            ASSERT_EQ(static_cast<int>(page.size()), c.lines[static_cast<std::size_t>(grid)]) << c.rankedcount;
            if (!page.empty()) {
                EXPECT_EQ(page.front().texts[0], std::to_string(20 * grid + 1));
                EXPECT_EQ(page.front().texts[1], std::to_string(20 * grid + 1));
            }
        }
    }
    const rankingtable rows = rankedrows(130, [](int i) { return 1000.0f - i; });
    rankingtable registered = {rows[116], rows[0]};
    registered[1].itemvalues[1] = 2000;  // before the first place
    // Places are looked up by value: 1000 - 117 = 883 is place 117, past the 100 that the pages
    // show, and 2000 is held to place 1.
    EXPECT_EQ(registeredranksfill(registered, rows, 130, 1, 1), (std::vector<int>{117, 1}));
    EXPECT_TRUE(registeredranksfill({}, rows, 130, 1, 1).empty());
}

TEST_F(RankingOrderTest, RegisteredPageScrollsAndMarksStocksOutsideTheScope)
{
    const auto items = std::array<std::string, rankingitemcount>{"出来高"};
    rankingtable registered = rankedrows(25, [](int i) { return static_cast<float>(i); });
    registered[11].masterindex = 3;  // stock rank 2
    const std::vector<int> ranks(25, 4);
    const rankingscope rankone{3, 1, 10, 0, 0, 1};
    const struct {
        int scroll;
        std::size_t lines;
    } cases[] = {{0, 20}, {10, 15}, {25, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(registeredgridpage(c.scroll, registered, ranks, rankone, items).size(), c.lines) << c.scroll;
    }
    const auto page = registeredgridpage(10, registered, ranks, rankone, items);
    EXPECT_EQ(page[0].texts[0], "4");
    EXPECT_EQ(page[1].texts[0], "ﾗﾝｸ外");
    EXPECT_EQ(page[1].texts[1], "12");
    EXPECT_EQ(registeredgridpage(0, registered, ranks, {0, 1, 10}, items)[11].texts[0], "4");
    EXPECT_TRUE(registeredgridpage(0, registered, ranks, {0, -1, 10}, items).empty());
}

TEST_F(RankingOrderTest, LineTextsAndColours)
{
    const struct {
        float value;
        const char* text;
    } values[] = {{0, "0"}, {12, "12"}, {123.5f, "123.5"}, {-1.235f, "-1.24"}, {1.005f, "1.01"}, {-0.001f, "0"}};
    // The float nearest to 1.005 lies just below it, so plain formatting to two decimals would
    // give 1.00 instead of 1.01. A value that rounds to zero must not keep its minus sign.
    for (const auto& v : values) {
        EXPECT_EQ(gridvaluetext(v.value), v.text) << v.value;
    }
    settings::mnutousyou1_color = 11;
    settings::mnutousyou2_color = 12;
    settings::mnutentou_color = 13;
    settings::mnutaisyaku_color = 14;
    settings::mnunk225_color = 15;
    settings::mnuchar_color = 16;
    settings::chartup_color = 21;
    settings::chartdown_color = 22;
    settings::chartchar_color = 23;
    settings::dekidakachart_color = 24;
    rankingstockrow row;
    row.code = 1333;
    row.name = "マルハ ニチロ";
    row.masterindex = 4;  // listing 3, type 4
    row.itemvalues = {0, 0, 12, 123.5f, -1.235f, 3, 4, 5};
    const std::array<std::string, rankingitemcount> items = {"出来高", "前日比", "前日比", "現在値", "始値", "", "x"};
    const rankinggridline line = rankinggridlinefill("ﾗﾝｸ外", row, items);
    EXPECT_EQ(line.joined(), "ﾗﾝｸ外\t1333\tマルハ\t0 \t12 \t123.5 \t-1.24 \t3 \t4 \t5  \r");
    // The code takes the colour of the listing (3 gives 13) and the name that of the type (4 gives
    // 14). The value columns follow their items, and an empty or unknown item falls back to 23.
    EXPECT_EQ(line.colours, (std::array<std::int32_t, 10>{0, 13, 14, 24, 21, 21, 15, 23, 23, 23}));
    row.masterindex = 5;  // listing 1, type 5
    row.name = "ABCDEFGHIJKLMNOP";
    const rankinggridline other = rankinggridlinefill("1", row, items);
    EXPECT_EQ(other.texts[2], "ABCDEFGH");
    EXPECT_EQ(other.colours[1], 11);
    EXPECT_EQ(other.colours[2], 15);
    row.masterindex = 3;  // listing 2, type 1
    EXPECT_EQ(rankinggridlinefill("1", row, items).colours[1], 12);
    EXPECT_EQ(rankinggridlinefill("1", row, items).colours[2], 16);
}

}  // namespace
}  // namespace qarn::realtime
