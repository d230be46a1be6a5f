#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis_tables.h"
#include "analysis/ranking/ranking_file.h"
#include "analysis/ranking/ranking_formula_reader.h"
#include "formula/ranking_reader.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"
#include "support/record_bytes.h"
#include "support/temp_folder.h"

namespace qarn::analysis {
namespace {

using testing::RecordBytes;

rankingrecord stockrow(std::int32_t code, std::int16_t rownumber, std::array<double, 7> items)
{
    rankingrecord row;
    row.code = code;
    row.rownumber = rownumber;
    row.name = "銘柄" + std::to_string(code);
    row.values[0] = code;
    for (int k = 1; k <= 7; ++k) {
        row.values[k] = items[k - 1];
    }
    return row;
}

class RankingFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        resetanalysistables();
        settings::settingsfolder = testing::folderOf(folder);
        // Four stocks whose data slots run backwards, so rows stand at their slots' records.
        testing::stockmasterset({{1301, 1}, {1332, 2}, {7203, 3}, {9984, 1}});
        for (int i = 2; i <= 5; ++i) {
            store::stockmaster[i].dataslot = static_cast<std::int16_t>(9 - i);
        }
    }
    void TearDown() override
    {
        resetanalysistables();
        store::resetsystemtables();
        settings::resetsettings();
    }

    /// qarn.rnk (or the named file) with item 1 and 3 active and the rows of the four stocks.
    void writefile(const std::string& name, std::array<double, 4> item1, platform::DateTime date = 45000)
    {
        rankingheader header;
        header.rowcount = 4;
        header.analysisdate = date;
        header.itemactive = {-1, 0, -1, 0, 0, 0, 0};
        header.itemtitle = {"出来高", "", "乖離率", "", "", "", ""};
        RankingRows rows(static_cast<std::size_t>(store::stockcount));
        const std::array<std::int32_t, 4> codes = {1301, 1332, 7203, 9984};
        for (int i = 1; i <= 4; ++i) {
            rows[i] = stockrow(codes[i - 1], static_cast<std::int16_t>(i), {item1[i - 1], 0, -item1[i - 1], 0, 0, 0, 0});
        }
        rankingfilereplace(name, header, rows);
    }

    testing::TempFolder folder;
    platform::ScriptedNotifier shown;
    platform::NotifierScope scope{shown};
};

TEST_F(RankingFile, HeaderAndRowAreLaidOutByteForByte)
{
    rankingheader header;
    header.rowcount = 3;
    header.analysisdate = 45291;
    header.period = 2;
    header.itemactive = {0, 0, -1, 0, 0, 0, 0};
    header.itemtitle = {"出来高", "前日比率", "ABCDEFGHIJKL", "", "", "", ""};
    header.reserved[54] = 0x7f;
    RecordBytes head;
    head.i16(3).f64(45291).u8(2).i16(0).i16(0).i16(-1).i16(0).i16(0).i16(0).i16(0);
    head.text("出来高", 10).text("前日比率", 10).text("ABCDEFGHIJ", 10);
    for (int k = 4; k <= 7; ++k) {
        head.text("", 10);
    }
    head.zeros(54).u8(0x7f);
    const platform::Bytes encoded = encodeRankingHeader(header);
    ASSERT_EQ(std::string(encoded.begin(), encoded.end()), head.str());

    rankingrecord row = stockrow(7203, 2, {0, 0, 1.5, 0, 0, 0, 0});
    row.name = "トヨタ自動車";
    row.rankall[3] = 1;
    row.rankgrowth[3] = 2;
    RecordBytes body;
    body.i32(7203).i16(2).text("トヨタ自動車", 16).f64(7203).f64(0).f64(0).f64(1.5);
    for (int k = 4; k <= 7; ++k) {
        body.f64(0);
    }
    body.i16(0).i16(0).i16(0).i16(1).zeros(8).zeros(16).zeros(16);
    body.i16(0).i16(0).i16(0).i16(2).zeros(8);
    const platform::Bytes row_bytes = encodeRankingRecord(row);
    ASSERT_EQ(std::string(row_bytes.begin(), row_bytes.end()), body.str());

    const rankingheader back = decodeRankingHeader(encoded);
    EXPECT_EQ(back.itemtitle[2], "ABCDEFGHIJ");
    EXPECT_EQ(back.reserved[54], 0x7f);
    EXPECT_EQ(encodeRankingHeader(back), encoded);
    EXPECT_EQ(encodeRankingRecord(decodeRankingRecord(row_bytes)), row_bytes);
}

TEST_F(RankingFile, RowsStandAtTheirStocksDataSlots)
{
    writefile("qarn.rnk", {5, 9, 7, 1});
    const std::string bytes = testing::readBytes(folder / "qarn.rnk");
    ASSERT_EQ(bytes.size(), 7 * rankingrecordlength);  // slots 4 to 7
    EXPECT_EQ(decodeRankingRecord(platform::Bytes(bytes.begin() + 6 * 150, bytes.end())).code, 1301);
    EXPECT_EQ(decodeRankingRecord(platform::Bytes(bytes.begin() + 3 * 150, bytes.begin() + 4 * 150)).code, 9984);
    EXPECT_EQ(bytes.substr(150, 150), std::string(150, '\0'));  // slot 2 belongs to no stock
}

TEST_F(RankingFile, LoadSplitsTheMarketsAndOrdersByTheSortSetting)
{
    writefile("qarn.rnk", {5, 9, 7, 1});
    settings::ranksortkey = 1;
    settings::ranksortarray = 1;
    rankingfileload("qarn.rnk");
    EXPECT_EQ(currentrankingheader.rowcount, 4);
    EXPECT_EQ(rankingmarketcounts, (std::array<int, 4>{2, 1, 1, 4}));
    EXPECT_EQ(rankingprimerows[1].code, 1301);
    EXPECT_EQ(rankingprimerows[2].code, 9984);
    EXPECT_EQ(rankingstandardrows[1].code, 1332);
    EXPECT_EQ(rankinggrowthrows[1].code, 7203);  // listing code 3 ranks as グロース
    const std::vector<int> order = {rankingrows[1].code, rankingrows[2].code, rankingrows[3].code, rankingrows[4].code};
    EXPECT_EQ(order, (std::vector<int>{1332, 7203, 1301, 9984}));
    EXPECT_EQ(rankingrows[5].code, 0);
    EXPECT_TRUE(shown.shown().empty());
}

TEST_F(RankingFile, AFileOfASmallerMasterFillsItsOwnRowsOnly)
{
    writefile("qarn.rnk", {5, 9, 7, 1});
    testing::stockmasterset({{1301, 1}, {1332, 2}, {7203, 3}, {9984, 1}, {9999, 2}, {9998, 2}});
    for (int i = 2; i <= 5; ++i) {
        store::stockmaster[i].dataslot = static_cast<std::int16_t>(9 - i);
    }
    settings::ranksortkey = 0;
    settings::ranksortarray = 0;
    rankingfileload("qarn.rnk");
    EXPECT_EQ(rankingmarketcounts[3], 4);
    EXPECT_EQ(rankingrows[4].code, 9984);
    EXPECT_EQ(rankingrows[5].code, 0);
}

TEST_F(RankingFile, AnOlderVersionsFileIsRefusedWithItsWarning)
{
    rankingheader header;
    header.rowcount = 5;  // not below the stock count of 5
    testing::writeBytes(folder / "qarnm003.rnk", std::string(150, '\0'));
    platform::Bytes bytes = encodeRankingHeader(header);
    testing::writeBytes(folder / "qarnm003.rnk", std::string(bytes.begin(), bytes.end()));
    rankingfileload("qarnm003.rnk");
    const std::string path = settings::settingsfolder + "qarnm003.rnk";
    ASSERT_EQ(shown.shown().size(), 1U);
    EXPECT_EQ(shown.shown()[0].title, "株ぽるてむ");
    EXPECT_EQ(shown.shown()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(shown.shown()[0].text,
              path + "のランキングファイルは以前のバージョンで作成されたランキングファイルのため使用できません。\n" + path +
                  "のランキングファイルは削除してください。　　");
    EXPECT_EQ(currentrankingheader.rowcount, 5);
    EXPECT_EQ(rankingmarketcounts, (std::array<int, 4>{}));
    EXPECT_EQ(rankingloadedcount(), 0);
    // No lookup reads past the rows held.
    const rankingrecord none = rankingvaluesget(1301);
    EXPECT_EQ(none.values[1], -999);
}

TEST_F(RankingFile, FormulaWordsReadTheLoadedRowsAndStoredGenerationsApart)
{
    writefile("qarn.rnk", {5, 9, 7, 1});
    writefile(rankgenerationname(0), {1, 2, 3, 4}, 44990);
    rankingfileload("qarn.rnk");
    for (int i = 1; i <= 4; ++i) {
        if (rankingrows[i].code == 7203) {
            rankingrows[i].rankall[1] = 2;
            rankingrows[i].rankgrowth[1] = 1;
        }
    }
    rankfiledates.reset(1);
    rankfiledates[1] = 44990;
    lastrankfilenumber = 0;
    rankingreaderinstall();
    formula::RankingReader& reader = *formula::installedrankingreader();

    const formula::RankingTable* loaded = reader.loadedrows();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->stockcount, 4);
    EXPECT_EQ(loaded->marketcounts, (std::array<std::int16_t, 3>{2, 1, 1}));
    ASSERT_NE(loaded->find(7203), nullptr);
    EXPECT_EQ(loaded->find(7203)->values[0], 7);
    EXPECT_EQ(loaded->find(7203)->values[2], -7);
    EXPECT_EQ(loaded->find(7203)->ranks[0][0], 2);
    EXPECT_EQ(loaded->find(7203)->ranks[3][0], 1);
    EXPECT_EQ(loaded->find(1302), nullptr);

    EXPECT_EQ(reader.storedfileofdate(44991), std::nullopt);
    const std::optional<std::filesystem::path> stored = reader.storedfileofdate(44990);
    ASSERT_TRUE(stored);
    const formula::RankingFileRead read = reader.readstoredfile(*stored);
    ASSERT_TRUE(read.table);
    EXPECT_EQ(read.table->find(7203)->values[0], 3);
    // The stored generation leaves the loaded rows and their table alone.
    EXPECT_EQ(rankingloadedfile, "qarn.rnk");
    EXPECT_EQ(reader.loadedrows()->find(7203)->values[0], 7);

    // A reload of another file is seen by the next term.
    rankingfileload(rankgenerationname(0));
    EXPECT_EQ(reader.loadedrows()->find(7203)->values[0], 3);
}

TEST_F(RankingFile, AStoredOlderVersionsFileIsRefusedToTheFormulaWordsWithoutABox)
{
    rankingheader header;
    header.rowcount = 5;
    const platform::Bytes bytes = encodeRankingHeader(header);
    testing::writeBytes(folder / "qarnm001.rnk", std::string(bytes.begin(), bytes.end()));
    rankingreaderinstall();
    const std::string path = settings::settingsfolder + "qarnm001.rnk";
    const formula::RankingFileRead read = formula::installedrankingreader()->readstoredfile(path);
    EXPECT_FALSE(read.table);
    EXPECT_EQ(read.warning, olderversionwarning(path));
    EXPECT_TRUE(shown.shown().empty());
    EXPECT_EQ(formula::installedrankingreader()->loadedrows(), nullptr);
}

TEST_F(RankingFile, AMissingFileLoadsNoRows)
{
    rankingfileload("qarn.rnk");
    EXPECT_EQ(rankingmarketcounts[3], 0);
    EXPECT_EQ(rankingrows.size(), 5U);
    EXPECT_TRUE(shown.shown().empty());
}

TEST_F(RankingFile, ValuesOfACodeComeFromItsRowAndLeaveCodeOrder)
{
    writefile("qarn.rnk", {5, 9, 7, 1});
    settings::ranksortkey = 1;
    rankingfileload("qarn.rnk");
    rankingmarketselect = 2;
    const rankingrecord found = rankingvaluesget(7203);
    EXPECT_EQ(found.values[1], 7);
    EXPECT_EQ(found.values[3], -7);
    EXPECT_EQ(rankingmarketselect, 0);
    EXPECT_EQ(rankingrows[1].code, 1301);
    EXPECT_EQ(rankingrows[4].code, 9984);

    const rankingrecord missing = rankingvaluesget(5000);  // between 1332 and 7203
    EXPECT_EQ(missing.values[1], -999);
    EXPECT_EQ(missing.values[7], -999);
    EXPECT_EQ(missing.rankall, (std::array<std::int16_t, 8>{}));
}

TEST_F(RankingFile, SearchStopsWhereTheBinarySearchStops)
{
    writefile("qarn.rnk", {5, 9, 7, 1});
    settings::ranksortkey = 0;
    settings::ranksortarray = 0;
    rankingfileload("qarn.rnk");
    EXPECT_EQ(rankingrowsearch(0, 7203), 3);
    EXPECT_EQ(rankingrowsearch(0, 5000), 2);
    rankingmarketselect = 1;
    EXPECT_EQ(rankingrowsearch(0, 9984), 2);
    rankingmarketselect = 4;
    EXPECT_EQ(rankingrowsearch(0, 9984), 0);
}

TEST_F(RankingFile, GenerationNames)
{
    EXPECT_EQ(rankgenerationname(0), "qarnm000.rnk");
    EXPECT_EQ(rankgenerationname(10), "qarnm010.rnk");
    EXPECT_EQ(rankgenerationname(123), "qarnm123.rnk");
}

}  // namespace
}  // namespace qarn::analysis
