#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis_tables.h"
#include "analysis/ranking/ranking_file.h"
#include "analysis/ranking/ranking_order.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"
#include "support/temp_folder.h"

namespace qarn::analysis {
namespace {

struct Stock {
    std::int32_t code;
    std::int16_t listing;
    double item1;
    double item2 = 0;
};

class RankingOrder : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        resetanalysistables();
        settings::settingsfolder = testing::folderOf(folder);
    }
    void TearDown() override
    {
        resetanalysistables();
        store::resetsystemtables();
        settings::resetsettings();
    }

    /// The master of the stocks and an unranked qarn.rnk of their values (items 1 and 2
    /// active as asked), with the master's slots doubled so rows and slots differ.
    void writeunranked(const std::vector<Stock>& stocks, bool item2active = false)
    {
        std::vector<testing::MasterRow> master;
        for (const Stock& s : stocks) {
            master.push_back({s.code, s.listing});
        }
        testing::stockmasterset(master);
        for (int i = 2; i <= store::stockcount; ++i) {
            store::stockmaster[i].dataslot = static_cast<std::int16_t>(2 * i);
        }
        rankingheader header;
        header.rowcount = static_cast<std::int16_t>(stocks.size());
        header.analysisdate = 45000;
        header.itemactive = {-1, static_cast<std::int16_t>(item2active ? -1 : 0), 0, 0, 0, 0, 0};
        RankingRows rows(static_cast<std::size_t>(store::stockcount));
        for (std::size_t i = 0; i < stocks.size(); ++i) {
            rankingrecord& row = rows[static_cast<long long>(i) + 1];
            row.code = stocks[i].code;
            row.rownumber = static_cast<std::int16_t>(i + 1);
            row.name = "銘柄";
            row.values = {static_cast<double>(stocks[i].code), stocks[i].item1, stocks[i].item2, 0, 0, 0, 0, 0};
        }
        rankingfilereplace("qarn.rnk", header, rows);
    }

    /// The ranks of qarn.rnk as stored, by the stocks' master order.
    rankingrecord stored(int masterrow)
    {
        platform::RecordFile file(folder / "qarn.rnk", rankingrecordlength, platform::FileAccess::read);
        return decodeRankingRecord(file.read(store::stockmaster[masterrow].dataslot));
    }

    testing::TempFolder folder;
    platform::ScriptedNotifier shown;
    platform::NotifierScope scope{shown};
};

TEST_F(RankingOrder, LargestValueRanksFirstInItsMarketAndOverAll)
{
    writeunranked({{1301, 1, 5}, {1332, 1, 9}, {7203, 1, 7}});
    rankorderset({});
    const std::vector<int> all = {stored(2).rankall[1], stored(3).rankall[1], stored(4).rankall[1]};
    const std::vector<int> prime = {stored(2).rankprime[1], stored(3).rankprime[1], stored(4).rankprime[1]};
    EXPECT_EQ(all, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(prime, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(stored(3).rankstandard, (std::array<std::int16_t, 8>{}));
    EXPECT_EQ(stored(3).rankgrowth, (std::array<std::int16_t, 8>{}));
    EXPECT_EQ(stored(3).values[1], 9);  // values are written back as they were
}

TEST_F(RankingOrder, EachMarketRanksItsOwnRowsAndInactiveItemsStayUnranked)
{
    writeunranked({{1301, 1, 5, 1}, {1332, 2, 9, 2}, {7203, 3, 7, 3}, {9984, 4, 8, 4}, {9999, 2, 1, 5}});
    rankorderset({});
    struct Expected {
        int row, all, prime, standard, growth;
    };
    for (const Expected& e : std::vector<Expected>{
             {2, 4, 1, 0, 0}, {3, 1, 0, 1, 0}, {4, 3, 0, 0, 2}, {5, 2, 0, 0, 1}, {6, 5, 0, 2, 0}}) {
        const rankingrecord row = stored(e.row);
        SCOPED_TRACE(row.code);
        EXPECT_EQ(row.rankall[1], e.all);
        EXPECT_EQ(row.rankprime[1], e.prime);
        EXPECT_EQ(row.rankstandard[1], e.standard);
        EXPECT_EQ(row.rankgrowth[1], e.growth);
        for (int k = 2; k <= 7; ++k) {  // item 2 holds values but is inactive
            EXPECT_EQ(row.rankall[k] + row.rankprime[k] + row.rankstandard[k] + row.rankgrowth[k], 0);
        }
        EXPECT_EQ(row.rankall[0], 0);
    }
}

TEST_F(RankingOrder, EqualValuesTakeTheHeapSortsOrderItemAfterItem)
{
    // A, B, C of equal value end as B, C, A after one descending heap sort; item 2's sort
    // starts from that order.
    writeunranked({{1001, 1, 5, 3}, {1002, 1, 5, 3}, {1003, 1, 5, 3}}, true);
    rankorderset({});
    const std::vector<int> item1 = {stored(2).rankall[1], stored(3).rankall[1], stored(4).rankall[1]};
    const std::vector<int> item2 = {stored(2).rankall[2], stored(3).rankall[2], stored(4).rankall[2]};
    EXPECT_EQ(item1, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(item2, (std::vector<int>{2, 3, 1}));
}

TEST_F(RankingOrder, ProgressCaptionsAndTheRowsLeftBehind)
{
    writeunranked({{1301, 1, 5}, {1332, 2, 9}});
    settings::ranksortkey = 1;
    settings::ranksortarray = 0;
    std::vector<std::string> captions;
    std::vector<std::string> labels;
    int yields = 0;
    int lastprogress = -1;
    rankingview view;
    view.caption = [&](const std::string& text) { captions.push_back(text); };
    view.label = [&](const std::string& text) { labels.push_back(text); };
    view.progress = [&](int value) { lastprogress = value; };
    view.yield = [&] { ++yields; };
    rankorderset(view);
    EXPECT_EQ(captions, (std::vector<std::string>{"株ぽるてむ（株価ランキング順位セット）",
                                                  "株ぽるてむ（全市場株価ランキング１順位セット）",
                                                  "株ぽるてむ（プライム株価ランキング１順位セット）",
                                                  "株ぽるてむ（スタンダード株価ランキング１順位セット）",
                                                  "株ぽるてむ（グロース株価ランキング１順位セット）"}));
    EXPECT_EQ(labels, (std::vector<std::string>{"1332", "1301", "1301", "1332"}));
    EXPECT_EQ(yields, 4);
    EXPECT_EQ(lastprogress, 100);
    EXPECT_EQ(rankingrows[1].code, 1301);  // ascending by item 1
    EXPECT_EQ(rankingrows[1].rankall[1], 2);
    EXPECT_EQ(store::currentstockcode, 1332);
}

TEST_F(RankingOrder, RecordsOfOtherSlotsAndTheHeaderAreKept)
{
    writeunranked({{1301, 1, 5}, {1332, 2, 9}});
    std::string before = testing::readBytes(folder / "qarn.rnk");
    before.replace(150, 150, std::string(150, 'x'));  // slot 2 belongs to no stock
    testing::writeBytes(folder / "qarn.rnk", before);
    rankorderset({});
    const std::string after = testing::readBytes(folder / "qarn.rnk");
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.substr(0, 300), before.substr(0, 300));
    EXPECT_NE(after, before);
}

// ---- Generations -------------------------------------------------------------------------

class RankingGenerations : public RankingOrder {
protected:
    void SetUp() override
    {
        RankingOrder::SetUp();
        settings::rankmaxfilecount = 10;
        testing::stockmasterset({{1301, 1}});
    }
    /// A ranking file that holds only a header of that date.
    void writedated(const std::string& name, platform::DateTime date)
    {
        rankingheader header;
        header.analysisdate = date;
        rankingfilereplace(name, header, RankingRows(2));
    }
    platform::DateTime dateof(const std::string& name) { return rankingheaderread(name).analysisdate; }
    bool exists(const std::string& name) { return platform::fileExists(folder / name); }
};

TEST_F(RankingGenerations, AFullQueueShiftsAndKeepsTheOldestUnlisted)
{
    for (int n = 0; n < 10; ++n) {
        writedated(rankgenerationname(n), 45000 - n);
    }
    writedated("qarn.rnk", 45001);
    rankfilerotate();
    EXPECT_EQ(dateof("qarnm000.rnk"), 45001);
    EXPECT_EQ(dateof("qarnm001.rnk"), 45000);
    EXPECT_EQ(dateof("qarnm009.rnk"), 44992);
    EXPECT_EQ(dateof("qarnm010.rnk"), 44991);
    EXPECT_FALSE(exists("qarnm011.rnk"));
    EXPECT_EQ(lastrankfilenumber, 9);
    EXPECT_EQ(rankfilechoice, 10);
    EXPECT_EQ(rankfiledates.size(), 10U);
    EXPECT_EQ(rankfiledates[10], 44992);
    EXPECT_EQ(currentrankingheader.analysisdate, 45001);
    EXPECT_EQ(rankfileofdate(44995, -1), 6);
    EXPECT_EQ(rankfileofdate(44991, -1), -1);  // only in the unlisted file
}

TEST_F(RankingGenerations, AGapStopsTheCount)
{
    writedated("qarnm000.rnk", 45000);
    writedated("qarnm001.rnk", 44999);
    writedated("qarnm003.rnk", 44990);
    writedated("qarn.rnk", 45001);
    rankfilerotate();
    EXPECT_EQ(dateof("qarnm000.rnk"), 45001);
    EXPECT_EQ(dateof("qarnm001.rnk"), 45000);
    EXPECT_EQ(dateof("qarnm002.rnk"), 44999);
    EXPECT_EQ(dateof("qarnm003.rnk"), 44990);
    EXPECT_EQ(lastrankfilenumber, 3);
    EXPECT_EQ(rankfiledates[4], 44990);
}

TEST_F(RankingGenerations, ASecondRunOfOneDateOrAnUndatedNewestOverwritesIt)
{
    for (platform::DateTime newest : {45001.0, 0.0}) {
        SCOPED_TRACE(newest);
        writedated("qarnm000.rnk", newest);
        writedated("qarnm001.rnk", 44999);
        writedated("qarn.rnk", 45001);
        rankfilerotate();
        EXPECT_EQ(dateof("qarnm000.rnk"), 45001);
        EXPECT_EQ(dateof("qarnm001.rnk"), 44999);
        EXPECT_FALSE(exists("qarnm002.rnk"));
        EXPECT_EQ(lastrankfilenumber, 1);
    }
}

TEST_F(RankingGenerations, NoGenerationYetCopiesTheCurrentFileOnly)
{
    writedated("qarn.rnk", 45001);
    rankfilerotate();
    EXPECT_EQ(testing::readBytes(folder / "qarnm000.rnk"), testing::readBytes(folder / "qarn.rnk"));
    EXPECT_FALSE(exists("qarnm001.rnk"));
    EXPECT_EQ(lastrankfilenumber, 0);
    EXPECT_EQ(rankfilechoice, 1);
    EXPECT_EQ(rankfiledates[1], 45001);
    EXPECT_EQ(rankfileofdate(45001, -1), 0);
}

TEST_F(RankingGenerations, ListingWithoutFilesListsNothing)
{
    rankgenerationslist();
    EXPECT_EQ(lastrankfilenumber, 0);
    EXPECT_EQ(rankfilechoice, 1);
    EXPECT_EQ(rankfileofdate(45001, 7), 7);
}

TEST_F(RankingGenerations, StartUpLoadsTheCurrentFileAndCopiesItWhenNoGenerationExists)
{
    // Without any ranking file nothing is created.
    rankingfilesprepare();
    EXPECT_FALSE(exists("qarnm000.rnk"));
    EXPECT_FALSE(exists("qarn.rnk"));

    writedated("qarn.rnk", 45001);
    rankingfilesprepare();
    EXPECT_EQ(testing::readBytes(folder / "qarnm000.rnk"), testing::readBytes(folder / "qarn.rnk"));
    EXPECT_EQ(lastrankfilenumber, 0);
    EXPECT_EQ(rankfilechoice, 1);
    EXPECT_EQ(rankfiledates[1], 0);  // listed before the copy: undated until the next listing
    EXPECT_EQ(currentrankingheader.analysisdate, 45001);

    writedated("qarnm001.rnk", 44999);
    rankingfilesprepare();
    EXPECT_EQ(lastrankfilenumber, 1);
    EXPECT_EQ(rankfilechoice, 2);
    EXPECT_EQ(rankfiledates[1], 45001);
    EXPECT_EQ(rankfiledates[2], 44999);
    EXPECT_FALSE(exists("qarnm002.rnk"));
}

}  // namespace
}  // namespace qarn::analysis
