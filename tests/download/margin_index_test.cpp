#include <gtest/gtest.h>

#include "download/index_files.h"
#include "download/margin_import.h"
#include "download/opri_codes.h"
#include "download/store_import.h"
#include "store/store_journal.h"
#include "import_fixture.h"

namespace qarn::testing {
namespace {

class MarginWeeks : public ImportTest {};

TEST_F(MarginWeeks, AFullMarginFileStartsTheNextFileAtSlotOne)
{
    builder.stocks(2).days(505).marginweeks(100);
    open();
    platform::DateTime week = newest + 7;
    download::margindatestamp(week);
    download::importjournal().commit();
    std::string next = readBytes(folder / "qarns002.dat");
    ASSERT_EQ(next.size(), 3U * 1200U);
    EXPECT_EQ(next.substr(0, 12), RecordBytes().f64(week).f32(1).str());
    EXPECT_EQ(next.substr(12, 12), RecordBytes().f64(0).f32(2).str());
    EXPECT_EQ(store::masterheader.newestmarginfile, 2);
    EXPECT_EQ(readBytes(folder / "qarn.sys").substr(14, 2), RecordBytes().i16(2).str());
}

TEST_F(MarginWeeks, ABalanceFileGoesToTheFirstTradingDayAfterTheSundayFollowingItsDateLessTheDaysBack)
{
    builder.stocks(3).days(120).marginweeks(10);
    open();
    std::string before = readBytes(folder / "qarns001.dat");
    std::string path = pricefile("S.txt", {"20240116", "1302,名前,5000,6000", "1999,無い,1,1", "1303,名前,7,8.5"});
    ASSERT_TRUE(download::marginfileimport(path, 4));
    std::string expected = before;
    patch(expected, 2 * 12, RecordBytes().f64(platform::dateSerial(2024, 1, 15)).f32(3).str());
    patch(expected, 2 * 1200 + 2 * 12, RecordBytes().f32(5000).f32(6000).i32(0).str());
    patch(expected, 3 * 1200 + 2 * 12, RecordBytes().f32(7).f32(8.5F).i32(0).str());
    EXPECT_EQ(readBytes(folder / "qarns001.dat"), expected);
    ASSERT_EQ(notes.shown().size(), 1U);  // the lookup's own message for 1999
}

TEST_F(MarginWeeks, AFileWithABadBalanceWritesNothing)
{
    builder.stocks(3).days(120).marginweeks(10);
    open();
    auto before = storefiles();
    std::string path = pricefile("S.txt", {"20240116", "1302,名前,5000,6000", "1303,名前,x,8"});
    EXPECT_FALSE(download::marginfileimport(path, 4));
    EXPECT_EQ(storefiles(), before);
    EXPECT_EQ(notes.shown().back().text, "信用データ更新ファイルが見つかりません。");
}

class IndexFiles : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        builder.stocks(3).days(120).marginweeks(10);
    }
};

TEST_F(IndexFiles, RowsLandOnTheirStoredDaysAndRowsAboveAStrayLineAreDiscarded)
{
    open();
    std::string before = readBytes(folder / "qarn002.dat");
    platform::DateTime d119 = builder.date(119);
    platform::DateTime d120 = builder.date(120);
    // A row above a stray line is discarded.
    writeBytes(folder / "1302Data.txt",
               platform::cp932FromUtf8("1302,\"名前\"\r\n" + platform::formatDate(d119 - 1) + ",9,9,9,9,9\r\n"
                                       "年月日 , 始値, 高値, 安値, 終値, 出来高\r\n" +
                                       platform::formatDate(d119) + ",1,2,3,4,5\r\n" +
                                       platform::formatDate(d120) + ",6,7,8,9,10\r\n"));
    download::indexdatafileimport("1302");
    download::importjournal().commit();
    std::string expected = before;
    patch(expected, dayoffset(3, 19), daybytes({1, 2, 3, 4, 5}));
    patch(expected, dayoffset(3, 20), daybytes({6, 7, 8, 9, 10}));
    EXPECT_EQ(readBytes(folder / "qarn002.dat"), expected);
    download::indexdatafileimport("1302");  // twice gives the same files
    download::importjournal().commit();
    EXPECT_EQ(readBytes(folder / "qarn002.dat"), expected);
}

TEST_F(IndexFiles, ForeignOrdersFillTheSpareFieldsOfTheirDateSlots)
{
    open();
    std::string before = readBytes(folder / "qarn002.dat");
    writeBytes(folder / "ForeignCapitalOrder.txt",
               platform::cp932FromUtf8(platform::formatDate(builder.date(119)) + ",100,200\r\n" +
                                       platform::formatDate(builder.date(120)) + ",300.5,400\r\n"));
    download::foreignorderimport();
    download::importjournal().commit();
    std::string expected = before;
    patch(expected, 18 * 20 + 12, RecordBytes().f32(100).f32(200).str());
    patch(expected, 19 * 20 + 12, RecordBytes().f32(300.5F).f32(400).str());
    EXPECT_EQ(readBytes(folder / "qarn002.dat"), expected);
    EXPECT_EQ(store::tradingdatetable[120].sellorders, 300.5F);
}

TEST_F(IndexFiles, BlockFilesAreExtendedWithEmptyRecordsOfNewSlots)
{
    builder.shortblockfile(1, 3);
    open();
    download::blockfilespad();
    download::importjournal().commit();
    std::string first = readBytes(folder / "qarn001.dat");
    ASSERT_EQ(first.size(), 4U * 2000U);
    EXPECT_EQ(first.substr(3 * 2000, 20), daybytes({}));
}

TEST(OpriCodes, OnlyFourDigitCodesAreListedAndMarkingNeedsAPriceAndMode3)
{
    TempFolder folder;
    settings::systemfolder = folder.path().string() + "/";
    download::opricodelistload();
    EXPECT_EQ(download::opricodecount, 0);
    writeBytes(folder / "qarnopri.txt", "1234,a\r\n12345,b\r\nxx\r\n");
    download::opricodelistload();
    EXPECT_EQ(download::opricodecount, 1);
    EXPECT_EQ(download::opricodemark(1234, "-", 3), 0);
    EXPECT_EQ(download::opricodemark(1234, "100", 2), 0);
    EXPECT_EQ(download::opricodemarked(1234), 0);
    EXPECT_EQ(download::opricodemark(1234, "100", 3), -1);
    EXPECT_EQ(download::opricodemarked(1234), -1);
    settings::resetsettings();
    download::resetdownloadtables();
}

}  // namespace
}  // namespace qarn::testing
