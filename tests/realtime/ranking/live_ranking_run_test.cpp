/*
 * Checks the pieces of a ranking run: the fallback stock, the date that decides whether a day runs
 * live, and the grids. For the grids, trades are written to the day's file, rankinggridsfill ranks
 * the received stocks into the shared tables, and registeredgridfill then gives the registered
 * stocks their places, so it is called after a fill.
 */
#include <gtest/gtest.h>

#include "ranking_fixture.h"
#include "realtime/ranking/live_ranking_run.h"

namespace qarn::realtime {
namespace {

using RankingRunTest = testday::RankingDay;

TEST_F(RankingRunTest, TheDesignatedStockFallsBackTo1001)
{
    testing::stockmasterset({{1001, 1, 0, "日経平均", 0}, {1301, 1, 10, "極洋", 0}, {1332, 2, 20, "日本水産", 4}});
    // Master rows start at 2, so row 2 is 1001 and row 4 is 1332; these ranks come back as 3 and 2
    // in the cases below.
    store::stockmaster[2].stockrank = 3;
    store::stockmaster[4].stockrank = 2;
    const struct {
        const char* typed;
        const char* shown;
        std::int16_t listingtype, sector, rank;
    } cases[] = {
        {"1332", "1332", 4, 20, 2}, {"", "1001", 0, 0, 3},  {"abc", "1001", 0, 0, 3},
        {"9999", "1001", 0, 0, 3},  {"1", "1001", 0, 0, 3}, {"1001", "1001", 0, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const rankingdesignated stock = rankingdesignatedstock(c.typed);
        EXPECT_EQ(stock.code, c.shown);
        EXPECT_EQ(stock.listingtype, c.listingtype);
        EXPECT_EQ(stock.sector, c.sector);
        EXPECT_EQ(stock.stockrank, c.rank);
    }
}

TEST_F(RankingRunTest, ADayShowsItsDateAndOnlyTodaysAppendedDayRunsToTheClock)
{
    files.write();
    const platform::DateTime day = platform::dateSerial(2026, 12, 16);
    EXPECT_EQ(rankingdaydate(files.folder() + "qarnt0001.dat"), day + platform::timeSerial(9, 0, 0));
    EXPECT_EQ(rankingdaydate(files.folder() + "qarnt0002.dat"), std::nullopt);
    // Asking for the date of a missing day must not create its file.
    EXPECT_FALSE(std::filesystem::exists(temp / "qarnt0002.dat"));
    testing::writeBytes(temp / "qarnt0003.dat", std::string(100, '\0'));
    EXPECT_EQ(rankingdaydate(files.folder() + "qarnt0003.dat"), std::nullopt);
    EXPECT_EQ(rankingsummarypath("qarnt0003.dat"), files.folder() + "qarnt0003.adm");

    // The date is compared without its time: 0.375 of a day is 9:00, yet it matches the newest day
    // at midnight. A matching date still needs the appended flag.
    const struct {
        const char* name;
        std::optional<platform::DateTime> file;
        bool appended;
        platform::DateTime newest;
        bool live;
    } cases[] = {
        {"today, appended in this run", day + 0.375, true, day, true},
        {"today, already stored at the start", day + 0.375, false, day, false},
        {"an earlier day", day - 1 + 0.375, true, day, false},
        {"no date", std::nullopt, true, day, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rankingdayislive(c.file, c.appended, c.newest), c.live);
    }
}

TEST_F(RankingRunTest, RegisteredPlacesFollowTheLastRunsOrder)
{
    // Current prices 300, 100, 400, 200 for master rows 2 .. 5.
    const float prices[] = {300, 100, 400, 200};
    for (int row = 2; row <= 5; ++row) {
        files.trade(1, row, 1, prices[row - 2], 10);
    }
    files.write();
    rankingtables tables;
    tables.received = received();
    // Received stocks stand in master row order, so 1332 is row 3 at 100 and 1334 is row 5 at 200.
    // By price the order is 400, 300, 200, 100, which puts them fourth and third.
    tables.registered = {tables.received[1], tables.received[3]};  // 1332, 1334
    rankingchoices choices = wholeday({"現在値", "出来高"});
    auto pages = rankinggridsfill(tables, choices, 1, 1);
    EXPECT_EQ(tables.rankedcount, 4);
    ASSERT_EQ(pages[0].size(), 4u);
    EXPECT_EQ(pages[0][0].texts[1], "1333");
    EXPECT_EQ(pages[0][3].texts[1], "1332");
    EXPECT_TRUE(pages[1].empty());
    std::vector<rankinggridline> registered = registeredgridfill(tables, choices, 1, 1, 0);
    ASSERT_EQ(registered.size(), 2u);
    EXPECT_EQ(registered[0].texts[0], "4");
    EXPECT_EQ(registered[1].texts[0], "3");
    EXPECT_EQ(registeredgridfill(tables, choices, 1, 1, 1).at(0).texts[1], "1334");

    choices.scope.option = 2;  // 業種 30: only 1334
    choices.scope.industry = 30;
    pages = rankinggridsfill(tables, choices, 1, 1);
    ASSERT_EQ(pages[0].size(), 1u);
    EXPECT_EQ(pages[0][0].texts[1], "1334");
    // 1334 is now the one ranked stock, so its place moves from 3 to 1, while 1332 stays in the
    // list with a mark instead of a place.
    registered = registeredgridfill(tables, choices, 1, 1, 0);
    EXPECT_EQ(registered[0].texts[0], "ﾗﾝｸ外");
    EXPECT_EQ(registered[0].texts[3], "100 ");  // valued all the same
    EXPECT_EQ(registered[1].texts[0], "1");
}

}  // namespace
}  // namespace qarn::realtime
