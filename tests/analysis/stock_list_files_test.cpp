#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "analysis/analysis_tables.h"
#include "analysis/stock_list_files.h"
#include "analysis/work_list_edit.h"
#include "chart/chart_state.h"
#include "platform/clock.h"
#include "platform/encoding.h"
#include "platform/notifier.h"
#include "store/stock_lookup.h"
#include "store/user_files.h"
#include "support/master_fixture.h"
#include "support/record_bytes.h"
#include "work_list_fixture.h"

namespace qarn::analysis {
namespace {

const platform::DateTime listingday = platform::dateSerial(2024, 2, 1);

class StockListFiles : public WorkListFixture {
protected:
    StockListFiles() : WorkListFixture(listingday) {}
    void SetUp() override
    {
        WorkListFixture::SetUp();
        testing::stockmasterset({{1234, 1, 10, "極洋 株式会社"}, {5678, 1, 10, "トヨタ自動車株式会社"}, {9984, 1, 10, "ＳＢＧ"}});
        store::currentstockselect(9984);
    }
    std::string textof(const std::string& name) const
    {
        return platform::utf8FromCp932(testing::readBytes(folder / name));
    }
    void entries(platform::Table<store::groupworkentry>& list, const std::vector<store::groupworkentry>& rows)
    {
        list.clear();
        for (const auto& row : rows) {
            list.push_back(row);
        }
    }
};

TEST_F(StockListFiles, TheRegisteredFileGivesItsKnownStocksTitleAndDate)
{
    worklistkind = 4;
    settings::realtimesettings.RealSelectMeigaraFile =
        file("rank.txt", {"T:急騰,銘柄", "d:2024/01/31", "# 1234,注", "1234,極洋,", "7777,不明,,2024/01/02",
                          "5678,トヨタ,,2024/01/09", "1234,極洋,,2024/01/10"});
    registeredlistload();
    EXPECT_EQ(rankinglisttitle, "急騰");
    EXPECT_EQ(rankinglistdate, "2024/01/31");
    ASSERT_EQ(registeredcount, 3);
    EXPECT_EQ(registeredlist[1].code, 1234);
    EXPECT_EQ(registeredlist[1].date, listingday);
    EXPECT_EQ(registeredlist[2].date, platform::dateSerial(2024, 1, 9));
    EXPECT_EQ(registeredlist[3].code, 1234);

    registeredscreening = true;
    settings::realtimesettings.RssAnalysisMeigaraFile = file("scr.txt", {"t:条件", "D:2024/01/05"});
    registeredlistload();
    EXPECT_EQ(registeredcount, 0);
    EXPECT_EQ(screeninglisttitle, "条件");
    EXPECT_TRUE(rankinglisttitle.empty());
    settings::realtimesettings.RssAnalysisMeigaraFile = (folder / "none.txt").string();
    registeredlistload();
    EXPECT_EQ(registeredcount, 0);
    EXPECT_TRUE(notes.shown().empty());
}

TEST_F(StockListFiles, AnAnalysisFileAddsItsStocksOnceWithTheirDates)
{
    const std::string path = file("k20240105.txt", {"T:ab", "D:2024/01/05", "1234,極洋,3150,2024/01/05",
                                                    "5678,トヨタ,2500,不明", "12345,長い,1,2024/01/05"});
    EXPECT_EQ(analysisfileadd(path), 5678);
    ASSERT_EQ(store::personalworkheader.count, 2);
    EXPECT_EQ(store::personalworklist[1].date, platform::dateSerial(2024, 1, 5));
    EXPECT_EQ(store::personalworklist[2].date, listingday);
    const std::string stored = testing::readBytes(folder / "qarn.per");
    analysisfileadd(path);
    EXPECT_EQ(testing::readBytes(folder / "qarn.per"), stored);
    EXPECT_TRUE(notes.shown().empty());
    EXPECT_EQ(analysisfileadd((folder / "none.txt").string()), std::nullopt);
}

TEST_F(StockListFiles, ASerialListBeingBuiltIsWrittenAndItsWorkListDropped)
{
    worklistkind = 1;
    stockentryadd(1234, "", true, platform::dateSerial(2024, 1, 5));
    stockentryadd(5678, "", true, platform::dateSerial(2024, 1, 9));
    listtitleline = "T:連続";
    listdateline = "D:2024/01/10";
    listfilepath = (folder / "s.txt").string();
    EXPECT_TRUE(serialfileput());
    EXPECT_EQ(testing::readBytes(folder / "s.txt"),
              platform::cp932FromUtf8("T:連続\r\nD:2024/01/10\r\n1234,極洋,,2024/01/05\r\n5678,トヨタ自動車株式,,2024/01/09\r\n"));
    EXPECT_FALSE(std::filesystem::exists(folder / "qarn.swk"));
    EXPECT_EQ(store::serialworkheader.count, 0);
    EXPECT_EQ(store::currentstockcode, 9984);
}

TEST_F(StockListFiles, ComparisonPairsAndRegisteredListsAreWrittenWithTheirDates)
{
    worklistkind = 2;
    stocklistedit = 1;
    entries(compareeditlist, {{1234, platform::dateSerial(2024, 1, 5)}, {5678, platform::dateSerial(2024, 1, 6)},
                              {9984, platform::dateSerial(2024, 1, 7)}, {1234, platform::dateSerial(2024, 1, 8)}});
    compareeditcount = 4;
    listfilepath = (folder / "c.txt").string();
    listtitleline = "T:比較";
    listdateline = "D:";
    EXPECT_TRUE(serialfileput());
    EXPECT_EQ(textof("c.txt"), "T:比較\r\nD:\r\n1234,極洋,5678,トヨタ自動車株式,2024/01/05,2024/01/06\r\n"
                               "9984,ＳＢＧ,1234,極洋,2024/01/07,2024/01/08\r\n");
    EXPECT_EQ(compareeditcount, 0);
    EXPECT_TRUE(stocklistchanged);

    worklistkind = 4;
    entries(registeredlist, {{5678, platform::dateSerial(2024, 1, 9)}});
    registeredcount = 1;
    listfilepath = (folder / "r.txt").string();
    EXPECT_TRUE(serialfileput());
    EXPECT_EQ(textof("r.txt"), "T:比較\r\nD:\r\n5678,トヨタ自動車株式,,2024/01/09\r\n");
    EXPECT_EQ(registeredcount, 1);
    EXPECT_EQ(store::currentstockcode, 9984);
}

TEST_F(StockListFiles, AFileThatCannotBeWrittenIsReportedAndTheWorkListKept)
{
    worklistkind = 1;
    stockentryadd(1234, "", true, platform::dateSerial(2024, 1, 5));
    const std::string stored = testing::readBytes(folder / "qarn.swk");
    listfilepath = (folder / "missing" / "s.txt").string();
    EXPECT_FALSE(serialfileput());
    ASSERT_EQ(notes.shown().size(), 1u);
    EXPECT_EQ(notes.shown()[0].icon, platform::MessageIcon::Warning);
    EXPECT_EQ(store::serialworkheader.count, 1);
    EXPECT_EQ(testing::readBytes(folder / "qarn.swk"), stored);
    EXPECT_EQ(store::currentstockcode, 9984);
}

}  // namespace
}  // namespace qarn::analysis
