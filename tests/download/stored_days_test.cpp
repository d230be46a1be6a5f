/*
 * Imports price files into a store of three stocks over 120 days and checks the bytes of the store
 * files afterwards. A date line in an import file picks the stored day that the stock lines after
 * it replace, and a failure must leave all the files as they were. The delisting tests build on
 * the same store: they count the days on which a stock has no price and let a new stock take over
 * the slot of one that is confirmed as gone.
 */
#include <gtest/gtest.h>

#include "download/delisting.h"
#include "download/price_file.h"
#include "download/store_import.h"
#include "import_fixture.h"
#include "store/daily_loader.h"
#include "store/stock_lookup.h"

namespace qarn::testing {
namespace {

using download::importfilepath;

class StoredDays : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // A block holds 100 days, so days 1 to 100 are in qarn001.dat and days 101 to 120 are the
        // first 20 of qarn002.dat.
        builder.stocks(3).days(120).marginweeks(10);
    }
    // Selects 1001 and loads its days up to the newest one. The stored-day tests call it after
    // open() and before the import.
    void loadindex()
    {
        int slot = store::currentstockselect(1001);
        store::dailypriceloadbare(slot, newest);
    }
};

TEST_F(StoredDays, DateLinesSelectTheirDaysAndOnlyThoseRecordsChange)
{
    open();
    loadindex();
    auto before = storefiles();
    // Day 101 is the first day of the second file and day 50 lies in the first, so one import has
    // to change both.
    importfilepath = pricefile("fix.txt", {compact(builder.date(101)), "1302,1,\"銘柄2\",9,9,9,9,9",
                                           compact(builder.date(50)), "1303,1,\"銘柄3\",8,8,8,8,0"});
    download::storeddayimport();
    auto after = storefiles();
    std::string second = before["qarn002.dat"];
    store::dailyslot carried = builder.stored(3, 100);
    // dayoffset takes the data slot while builder.stored takes the stock's place in the store:
    // 1302 is slot 3, and 1303 is stock 3 in slot 4.
    patch(second, dayoffset(3, 1), daybytes({9, 9, 9, 9, 9}));
    std::string first = before["qarn001.dat"];
    store::dailyslot previous = builder.stored(3, 49);
    // 1303 came with volume 0, so its 8s are dropped and the prices of day 49 are written with no
    // volume.
    patch(first, dayoffset(4, 50), daybytes({previous.open, previous.high, previous.low, previous.close, 0}));
    (void)carried;
    EXPECT_EQ(after["qarn002.dat"], second);
    EXPECT_EQ(after["qarn001.dat"], first);
    EXPECT_EQ(after["qarn.sys"], before["qarn.sys"]);
}

TEST_F(StoredDays, ADayOneWithoutTradesCarriesDayHundredOfTheBlockBefore)
{
    open();
    loadindex();
    importfilepath = pricefile("fix.txt", {compact(builder.date(101)), "1302,1,\"銘柄2\",9,9,9,9,-"});
    download::storeddayimport();
    // The "-" as volume means no trades. The prices carried over are those of day 100, which
    // stands in the other file.
    store::dailyslot carried = builder.stored(2, 100);
    EXPECT_EQ(readBytes(folder / "qarn002.dat").substr(dayoffset(3, 1), 20),
              daybytes({carried.open, carried.high, carried.low, carried.close, 0}));
}

TEST_F(StoredDays, ADateThatIsNotStoredWarnsAndImportsNothing)
{
    builder.holiday(platform::dateSerial(2024, 1, 8));
    open();
    loadindex();
    auto before = storefiles();
    // The first date is valid and its line well formed, yet day 60 must stay unchanged too,
    // because the second date is a holiday.
    importfilepath = pricefile("fix.txt", {compact(builder.date(60)), "1302,1,\"銘柄2\",9,9,9,9,9", "20240108",
                                           "1302,1,\"銘柄2\",9,9,9,9,9"});
    EXPECT_THROW(download::storeddayimport(), download::importfailure);
    EXPECT_EQ(storefiles(), before);
    ASSERT_EQ(notes.shown().size(), 1U);
    EXPECT_EQ(notes.shown()[0].text, "日付：2024/01/08が見つかりません。");
}

TEST_F(StoredDays, AMalformedLinePutsBackEveryDayAlreadyWritten)
{
    open();
    loadindex();
    auto before = storefiles();
    // The line for 1302 is complete, and "1303,1" breaks off after two fields. The files must end
    // up as they were before the first line.
    importfilepath = pricefile("fix.txt", {compact(builder.date(60)), "1302,1,\"銘柄2\",9,9,9,9,9",
                                           "1450,1,\"新規\",9,9,9,9,9", "1303,1"});
    EXPECT_THROW(download::storeddayimport(), download::importfailure);
    EXPECT_EQ(storefiles(), before);
}

class Delisting : public StoredDays {};

TEST_F(Delisting, StocksWithoutAPriceOnTheNewestDayAreCountedAndNeverLowered)
{
    builder.emptyday(3, 120);
    open();
    download::delistingcheck();
    // Each check adds one to the count of the same entry and makes no second entry.
    download::delistingcheck();
    ASSERT_EQ(store::deletedcount, 1);
    EXPECT_EQ(store::deletedlist[1].code, 1303);
    EXPECT_EQ(store::deletedlist[1].delistcheck1, 2);
    RecordBytes expected;
    // The file starts with a record that holds the number of entries. Each entry after it has the
    // code, a 16-byte name, the count and the confirmed mark.
    expected.i32(1).text("", 16).i16(0).i16(0).i32(1303).text("銘柄3", 16).i16(2).i16(0);
    EXPECT_EQ(readBytes(folder / "qarn.del"), expected.str());
}

// Within the import the count reads the day being written: the stocks the day file gives a
// price, a stock added in a new slot among them, are not counted.
TEST_F(Delisting, TheNewDaysImportCountsOnlyTheStocksItGaveNoPrice)
{
    open();
    importfilepath = pricefile("day.txt", {compact(platform::today()), "1001,9,\"銘柄1\",5,6,4,5,100",
                                           "1200,1,\"新会社\",5,6,4,5,100", "1302,1,\"銘柄2\",5,6,4,5,100"});
    // The check runs as a step inside the import, before newdayimport returns.
    download::newdayimport(newest, [] { download::delistingcheck(); });
    ASSERT_NE(store::stockmasterrow(1200), -999);
    ASSERT_EQ(store::deletedcount, 1);
    EXPECT_EQ(store::deletedlist[1].code, 1303);
    EXPECT_EQ(store::deletedlist[1].delistcheck1, 1);
}

TEST_F(Delisting, TheFirstConfirmedEntryWithMoreThanTenDaysGivesItsSlotToANewStock)
{
    builder.emptyday(3, 120);
    open();
    RecordBytes deleted;
    // Only 1303 meets both conditions. 1999 is confirmed but has exactly 10 days, and 1998 has 50
    // days but no -1 mark.
    deleted.i32(3).text("", 16).i16(0).i16(0)
        .i32(1999).text("十日", 16).i16(10).i16(-1)
        .i32(1303).text("銘柄3", 16).i16(11).i16(-1)
        .i32(1998).text("未確認", 16).i16(50).i16(0);
    writeBytes(folder / "qarn.del", deleted);
    // The file is written after open(), so the list in memory has to be loaded again.
    store::deletedlistload(builder.folder());
    importfilepath = pricefile("day.txt", {compact(platform::today()), "1200,1,\"新会社\",5,6,4,5,100"});
    download::newdayimport(newest);
    EXPECT_EQ(store::stockmasterrow(1303), -999);
    int row = store::stockmasterrow(1200);
    ASSERT_NE(row, -999);
    EXPECT_EQ(row, 3);  // sorted between 1001 and 1302
    EXPECT_EQ(store::stockmaster[row].dataslot, 4);
    EXPECT_EQ(store::stockcount, 4);
    std::string first = readBytes(folder / "qarn001.dat");
    EXPECT_EQ(first.substr(dayoffset(4, 1), 20), daybytes({}));  // the old stock's days are gone
    // Day 121 is the 21st of the second block. The slot's older days read as zero, so the new
    // stock does not inherit prices.
    EXPECT_EQ(readBytes(folder / "qarn002.dat").substr(dayoffset(4, 21), 20), daybytes({5, 6, 4, 5, 100}));
    EXPECT_EQ(store::deletedcount, 2);
    EXPECT_EQ(store::deletedlist[1].code, 1999);
    EXPECT_EQ(store::deletedlist[2].code, 1998);
    EXPECT_EQ(download::runaddedcontains(1200), 0);
}

TEST_F(Delisting, TheReportListsStocksWithoutAPriceAndIsNotWrittenWhenThereAreNone)
{
    open();
    download::delistingreport();
    // Every stock has a price on the newest day, so even an empty report would fail here.
    EXPECT_TRUE(std::filesystem::is_empty(folder / "app"));
}

}  // namespace
}  // namespace qarn::testing
