/*
 * Checks how the time choices become a range of minute slots and how that range fills the values
 * of each stock. A day has 1440 slots counted from 09:00, so slot 1 is 09:00 and slot 901 is
 * midnight. The value tests write prices into day file 1, take the received rows and have their
 * itemvalues filled, where place n belongs to the nth chosen item. The day file must be written
 * before the values are taken, while the previous day comes with the row.
 */
#include <gtest/gtest.h>

#include "ranking_fixture.h"
#include "realtime/ranking/ranking_period.h"
#include "realtime/ranking/ranking_rows.h"

namespace qarn::realtime {
namespace {

constexpr int secondsat(int hour, int minute, int second) { return hour * 3600 + minute * 60 + second; }

TEST(RankingPeriodTest, ListsHoldTheSlotTimesAndTheClockEntries)
{
    const auto starts = rankstartentries();
    const auto ends = rankendentries();
    // One session entry, 1440 slots and ten clock entries make 1451. Slot n sits at position n in
    // both lists, so a position converts to a slot directly.
    ASSERT_EQ(starts.size(), 1451u);
    ASSERT_EQ(ends.size(), 1451u);
    EXPECT_EQ(starts[0], "取引開始時刻");
    EXPECT_EQ(starts[1], "09:00:00");
    EXPECT_EQ(starts[901], "00:00:00");
    EXPECT_EQ(starts[1440], "08:59:00");
    EXPECT_EQ(starts[1441], "現在時刻 - 60");
    EXPECT_EQ(starts[1449], "現在時刻 - 1");
    EXPECT_EQ(starts[1450], "現在時刻");
    EXPECT_EQ(ends[0], "現在時刻");
    EXPECT_EQ(ends[1], "09:00:59");
    EXPECT_EQ(ends[1442], "現在時刻 - 30");
    EXPECT_EQ(ends[1450], "取引終了時刻");
}

TEST(RankingPeriodTest, ChoicesGiveTheirSlots)
{
    const struct {
        int startposition;
        const char* start;
        int endposition;
        const char* end;
        int clock;
        int first, last;
        bool fromsessionstart;
    } cases[] = {
        {0, "取引開始時刻", 1450, "取引終了時刻", secondsat(10, 0, 0), 1, 1440, true},
        {1, "09:00:00", 1450, "取引終了時刻", secondsat(10, 0, 0), 1, 1440, false},
        {101, "10:40:00", 50, "09:49:59", secondsat(10, 0, 0), 50, 101, false},  // swapped
        {1441, "現在時刻 - 60", 0, "現在時刻", secondsat(9, 30, 20), 31, 1411, false},
        {1450, "現在時刻", 1450, "取引終了時刻", secondsat(8, 59, 30), 1440, 1440, false},
        {1445, "現在時刻 - 5", 0, "現在時刻", secondsat(0, 2, 0), 898, 903, false},  // wraps before midnight
        {-1, "", -1, "", secondsat(10, 0, 0), 1, 1440, false},
        {-1, "12:00:00", -1, "13:00:59", secondsat(10, 0, 0), 1, 1440, false},  // outside the lists: whole day
    };
    // At 09:30 the clock is in slot 31, and 60 slots earlier is 31 - 60 + 1440 = 1411. That start
    // lies behind the end, so the two are swapped into 31 .. 1411. The first two cases have the
    // same slots and differ in fromsessionstart, which decides the base of the price change.
    for (const auto& c : cases) {
        const rankperiod period = rankperiodslots(c.startposition, c.start, c.endposition, c.end, c.clock);
        EXPECT_EQ(period.first, c.first) << c.start << " .. " << c.end;
        EXPECT_EQ(period.last, c.last) << c.start << " .. " << c.end;
        EXPECT_EQ(period.fromsessionstart, c.fromsessionstart) << c.start;
    }
}

using RankingValuesTest = testday::RankingDay;

TEST_F(RankingValuesTest, AStockWithoutTradesTakesThePreviousCloseOnlyWhenSlotOneHasNone)
{
    files.price(1, 3, 1, 0, 0, 0, 50, -1);  // the second stock's slot 1 carries a close
    files.write();
    rankingtable rows = received();
    const auto choices = testday::RankingDay::wholeday({"始値", "高値", "出来高", "現在値", "前日比", "上ひげ率", "下窓あけ率"});
    ASSERT_EQ(receivedstockvalues(rows, choices, 1), 4);
    // Without trades the current price becomes the previous close 100 and the change 0. The close
    // of 50 in slot 1 prevents that for the second stock: its price stays 0 and its change is 0 -
    // 100 = -100.
    EXPECT_EQ(rows[0].itemvalues, (rowitemvalues{0, 0, 0, 0, 100, 0, -100, 80}));
    EXPECT_EQ(rows[1].itemvalues, (rowitemvalues{0, 0, 0, 0, 0, -100, 0, 0}));
}

TEST_F(RankingValuesTest, ItemsFollowThePeriodAndItsStart)
{
    files.price(1, 2, 1, 104, 106, 103, 105, 300);
    files.extra(1, 2, 1, 0, 4, 2, 106, 104);
    files.price(1, 2, 5, 108, 112, 107, 110, 200);
    files.extra(1, 2, 5, 0, 3, 1, 111, 109);
    files.write();
    const std::array<std::string, rankingitemcount> items = {"始値", "高値", "安値", "出来高", "価格ﾃｨｯｸ", "前日比", "売気配値"};
    const struct {
        rankperiod period;
        rowitemvalues values;
    } cases[] = {
        {{1, 1440, true}, {0, 104, 112, 103, 500, 7, 10, 111}},
        {{1, 1440, false}, {0, 104, 112, 103, 500, 7, 5, 111}},  // the 09:00 entry: base is the first trade
        {{10, 20, false}, {0, 108, 112, 107, 0, 0, 0, 111}},     // after the last trade: looks back
        {{1, 3, true}, {0, 104, 106, 103, 300, 4, 5, 106}},
    };
    // Over the whole day the change is 110 - 100 against the previous close, but from the 09:00
    // entry it is 110 - 105, against the close of the first traded slot. Slots 10 .. 20 have no
    // trades, so prices and quote come from slot 5 while volume and ticks stay 0.
    for (const auto& c : cases) {
        rankingtable rows = received();
        auto choices = wholeday(items);
        choices.period = c.period;
        receivedstockvalues(rows, choices, 0);
        EXPECT_EQ(rows[0].itemvalues, c.values) << c.period.first << " .. " << c.period.last;
    }
}

TEST_F(RankingValuesTest, AStockWhoseDayCannotBeReadShowsBlankValues)
{
    rankingtable rows = received();  // no day files at all
    receivedstockvalues(rows, wholeday({"現在値", "前日終値"}), 0);
    // Even the previous close is blank, although the row itself carries it as 100.
    EXPECT_EQ(rows[0].itemvalues, rowitemvalues{});
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "qarnt0001.dat"));
    files.write();
    rows = received();
    rows[0].masterindex = 99;  // a row beyond the master
    registeredstockvalues(rows, wholeday({"現在値"}));
    EXPECT_EQ(rows[0].itemvalues[1], 0);
    EXPECT_EQ(rows[1].itemvalues[1], 100);
}

TEST_F(RankingValuesTest, TheScopeChoosesTheRankedStocks)
{
    // Master rows 2 .. 5: listing 1/2/3/1, type 0/1/4/5, sector 10/20/20/30, rank 1/2/1/2.
    files.write();
    const struct {
        rankingscope scope;
        std::array<bool, 4> inscope;
    } cases[] = {
        {{0, 1, 10}, {true, true, true, true}},
        {{1, 1, 10}, {true, true, false, true}},  // 東証一部: listing code 1 or type 1
        {{1, 2, 10}, {false, true, false, false}},
        {{1, 4, 10}, {false, false, true, true}},  // 貸借銘柄: types 4 and 5
        {{1, 5, 10}, {false, false, false, true}},
        {{1, 500, 10, 4}, {false, false, true, false}},
        {{2, 1, 20}, {false, true, true, false}},
        {{2, 1, 500, 0, 30}, {false, false, false, true}},
        {{3, 1, 10, 0, 0, 2}, {false, true, false, true}},
    };
    // A kind or industry of 500 hands the choice to a later field: {1, 500, 10, 4} takes type 4
    // and {2, 1, 500, 0, 30} takes sector 30.
    for (const auto& c : cases) {
        rankingtable rows = received();
        auto choices = wholeday({"前日終値"});
        choices.scope = c.scope;
        const int ranked = receivedstockvalues(rows, choices, 1);
        int expected = 0;
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(rankinginscope(c.scope, rows[i]), c.inscope[i]) << c.scope.option << "/" << i;
            // Stocks outside the scope get a mark that sorts to the end: -1e9 here in descending
            // order, 1e9 in ascending order.
            EXPECT_EQ(rows[i].itemvalues[1], c.inscope[i] ? 100.0f : -1e9f) << c.scope.option << "/" << i;
            EXPECT_EQ(rows[i].itemvalues[7], c.inscope[i] ? 0.0f : -1e9f);
            expected += c.inscope[i] ? 1 : 0;
        }
        EXPECT_EQ(ranked, expected);
    }
}

TEST_F(RankingValuesTest, NoKindOrIndustryWritesNothingAndRegisteredStocksAreAlwaysValued)
{
    files.write();
    rankingtable rows = received();
    rows[0].itemvalues[1] = 7;
    auto choices = wholeday({"前日終値"});
    choices.scope.industry = -1;
    EXPECT_EQ(receivedstockvalues(rows, choices, 0), 0);
    registeredstockvalues(rows, choices);
    // The 7 set beforehand is still there, so neither call has written to the row.
    EXPECT_EQ(rows[0].itemvalues[1], 7);
    choices.scope = {3, 1, 10, 0, 0, 9};  // no stock of rank 9
    EXPECT_EQ(receivedstockvalues(rows, choices, 0), 0);
    EXPECT_EQ(rows[0].itemvalues[1], 1e9f);
    registeredstockvalues(rows, choices);
    EXPECT_EQ(rows[0].itemvalues[1], 100);
}

}  // namespace
}  // namespace qarn::realtime
