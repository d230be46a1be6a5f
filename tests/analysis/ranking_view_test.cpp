/*
 * Checks what the ranking window and the chart caption show of a ranking file. The fixture writes
 * a small file of twelve rows as the newest generation and loads it back, so the tests work on
 * rows that have been through the file. Sorting, paging and scrolling then use the loaded rows,
 * with the sort key and order taken from the settings. The chart's lookup differs in that it loads
 * the newest generation itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis_tables.h"
#include "analysis/ranking/ranking_file.h"
#include "analysis/ranking/ranking_items.h"
#include "analysis/ranking/ranking_place.h"
#include "analysis/ranking/ranking_view.h"
#include "platform/notifier.h"
#include "settings/ini_sections.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"
#include "support/temp_folder.h"

namespace qarn::analysis {
namespace {

// Twelve stocks: eleven in プライム and one in スタンダード, item 1 their code's last digits
// and item 3 a fraction.
class RankingView : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        resetanalysistables();
        settings::settingsfolder = testing::folderOf(folder);
        (void)settings::rankinginiload();
        std::vector<testing::MasterRow> master;
        for (int i = 1; i <= 12; ++i) {
            // Stock 12 alone gets market code 2, which later decides which of its section ranks is
            // used.
            master.push_back({1300 + i, static_cast<std::int16_t>(i == 12 ? 2 : 1), 10, "銘柄 " + std::to_string(i), 0});
        }
        testing::stockmasterset(master);
        rankingheader header;
        header.rowcount = 12;
        header.analysisdate = 45000;
        header.period = 2;
        // Items 1 and 3 are active, marked by -1; the array counts from 0.
        header.itemactive = {-1, 0, -1, 0, 0, 0, 0};
        header.itemtitle[0] = "出来高";
        header.itemtitle[2] = "乖離率";
        // One more than the stocks, because row 0 is unused and the rows count from 1.
        RankingRows rows(13);
        for (int i = 1; i <= 12; ++i) {
            rankingrecord& row = rows[i];
            row.code = 1300 + i;
            row.rownumber = static_cast<std::int16_t>(i);
            row.name = "銘柄 " + std::to_string(i);
            // Slot 0 holds the code, so sorting by key 0 sorts by code. Slot 3 gets a third
            // decimal to show rounding.
            row.values = {static_cast<double>(row.code), static_cast<double>(i), 0, i + 0.126, 0, 0, 0, 0};
            row.rankall = {0, static_cast<std::int16_t>(13 - i), 0, 0, 0, 0, 0, 0};
            // Stock 11 gets rank 1 and stock 12 gets 0, as it is not in this market.
            row.rankprime = {0, static_cast<std::int16_t>(12 - i), 0, 0, 0, 0, 0, 0};
            // Set to 1 in all rows, so a lookup that took this rank for a プライム stock would show 1
            // instead of the expected rank.
            row.rankstandard = {0, 1, 0, 0, 0, 0, 0, 0};
        }
        rankingfilereplace(rankgenerationname(0), header, rows);
        rankingfileload(rankgenerationname(0));
    }
    void TearDown() override
    {
        resetanalysistables();
        store::resetsystemtables();
        settings::resetsettings();
    }

    testing::TempFolder folder;
    platform::ScriptedNotifier shown;
    platform::NotifierScope scope{shown};
};

TEST_F(RankingView, CaptionsFilesAndKeysFollowTheHeader)
{
    EXPECT_EQ(rankingviewcaption(currentrankingheader, 0, true), "株ぽるてむ（月間株価ランキング（銘柄コード：降順））");
    // The title is padded with two spaces, in the caption as in the key list.
    EXPECT_EQ(rankingviewcaption(currentrankingheader, 3, false), "株ぽるてむ（月間株価ランキング（乖離率  ：昇順））");
    // Key 0 is the code and 1 to 7 are the items, so 8 has no caption.
    EXPECT_FALSE(rankingviewcaption(currentrankingheader, 8, false));
    lastrankfilenumber = 2;
    // Only generation 0 exists on disk; the list is built from the last number, 0 to 2, with the
    // current file at the end as position 3.
    EXPECT_EQ(rankingfilelist(), (std::vector<std::string>{"qarnm000.rnk", "qarnm001.rnk", "qarnm002.rnk", "qarn.rnk"}));
    EXPECT_EQ(rankingfileat(1), "qarnm001.rnk");
    EXPECT_EQ(rankingfileat(3), "qarn.rnk");
    EXPECT_EQ(rankingkeylist(currentrankingheader)[1], "出来高  ");
}

TEST_F(RankingView, PagesStopAtTheMarketsLastRowAndScrollKeepsTheLastPageFull)
{
    settings::rankviewsortkey = 1;
    settings::rankviewsortorder = 1;
    rankingviewsort(0);
    // The arguments are the market, 0 for all, and the first row to show. A page holds at most ten
    // rows.
    const std::vector<rankingpagerow> top = rankingpage(0, 1);
    ASSERT_EQ(top.size(), 10U);
    EXPECT_EQ(top[0].code, 1312);
    // The stored name is "銘柄 12"; the page shows the part before the blank.
    EXPECT_EQ(top[0].name, "銘柄");
    EXPECT_EQ(top[0].values[0], "12");
    // A page row counts items from 0, so values[2] is item 3: 12.126 rounded to two decimals.
    EXPECT_EQ(top[0].values[2], "12.13");
    // Twelve rows in pages of ten leave 12 - 10 + 1 = 3 as the last start, and 99 is pulled back
    // to it.
    EXPECT_EQ(rankingscrollat(0, 99).position, 3);
    EXPECT_EQ(rankingscrollat(0, 99).maximum, 3);
    EXPECT_EQ(rankingpage(0, 3).back().position, 12);

    // The one スタンダード row; an item without a formula shows nothing there.
    const_cast<std::string&>(rankingitem(3).formula).clear();
    rankingviewsort(2);
    const std::vector<rankingpagerow> standard = rankingpage(2, 1);
    ASSERT_EQ(standard.size(), 1U);
    EXPECT_EQ(standard[0].listingcode, 2);
    EXPECT_EQ(standard[0].values[2], "");
    // With fewer rows than a page the maximum stays at 1, so the position does not fall to 0.
    EXPECT_EQ(rankingscrollat(2, 5).position, 1);
    EXPECT_EQ(rankingscrollat(2, 5).maximum, 1);

    // A refused file holds no rows to page through.
    currentrankingheader.rowcount = 13;
    EXPECT_TRUE(rankingpage(0, 1).empty());
    EXPECT_TRUE(rankingpage(1, 1).empty());
}

TEST_F(RankingView, TheChartCaptionReadsTheNewestGeneration)
{
    rankingfileload(currentrankingfile);  // another file loaded: missing, no rows
    const std::optional<chart::rankingplace> place = rankingplaceof(1303);
    ASSERT_TRUE(place);
    EXPECT_EQ(rankingloadedfile, "qarnm000.rnk");
    EXPECT_EQ(place->period, 2);
    EXPECT_TRUE(place->items[0].ranked);
    EXPECT_FALSE(place->items[1].ranked);
    EXPECT_EQ(place->items[0].value, 3);
    // Stock 3 has rank 13 - 3 = 10 of all and 12 - 3 = 9 in its section.
    EXPECT_EQ(place->items[0].marketrank, 10);
    EXPECT_EQ(place->items[0].sectionrank, 9);
    EXPECT_EQ(rankingplaceof(1312)->items[0].sectionrank, 1);  // スタンダード
    // A code without a row gives an empty result.
    EXPECT_FALSE(rankingplaceof(9999));
}

}  // namespace
}  // namespace qarn::analysis
