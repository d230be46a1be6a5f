/*
 * Imports one day's price file into a built store and checks the result byte for byte. A test
 * adjusts the builder, opens the store, takes a snapshot with storefiles(), runs importlines and
 * patches the snapshot into the expected files. The import reads the global importfilepath and
 * moves the fixture's newest forward, so values needed from before the day are saved first. Later
 * tests cover importing a day again from its backup, undoing a failed import and remaking missing
 * files; the date line parser is tested without a store.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "download/price_file.h"
#include "download/store_import.h"
#include "import_fixture.h"
#include "store/daily_loader.h"
#include "store/margin_files.h"
#include "store/stock_lookup.h"

namespace qarn::testing {
namespace {

using download::importfilepath;

// A block file holds 100 days, so the default 120 days fill qarn001.dat and put 20 in qarn002.dat;
// the imported day is then day 21 of the second block.
class NewDayImport : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        // The store is only described here and not opened, so a test can still change the days,
        // the first day or a stock code before it calls open().
        builder.stocks(3).days(120).marginweeks(10);
    }

    /// Runs the new-day import of the lines; the day is the clock's day.
    void importlines(const std::vector<std::string>& lines)
    {
        // newdayimport takes no path, so the global has to be set first. A successful import sets
        // newest to the imported day, and a second call with the same date line is therefore an
        // import of the newest day again.
        importfilepath = pricefile("day.txt", lines);
        download::newdayimport(newest);
    }

    std::string dayline() const { return compact(platform::today()); }

    /// The margin file after the day stamped the next week slot, when it begins a week.
    std::string expectedmargin(const std::string& before, platform::DateTime day) const
    {
        std::string bytes = before;
        // A week begins after seven or more days, or when the weekday does not come later than the
        // last one. Friday to Monday is three days, but Monday precedes Friday in the week, so a
        // slot is stamped; Tuesday to Wednesday stamps none.
        if (day - newestbefore >= 7 || platform::weekday(day) <= platform::weekday(newestbefore)) {
            RecordBytes slot;
            slot.f64(day).f32(11);
            // A slot is 12 bytes, an 8-byte date and a 4-byte number. Ten weeks are filled, so
            // week 11 starts at byte 120.
            patch(bytes, 10 * 12, slot.str());
        }
        return bytes;
    }

    // Has to be copied from newest before the import; afterwards newest is the new day and the
    // week rule would compare the day with itself.
    platform::DateTime newestbefore = 0;
};

TEST_F(NewDayImport, AppendsTheDayCarriesPricesOfAStockWithoutTradesAndCountsIt)
{
    open();
    newestbefore = newest;
    auto before = storefiles();
    // The inode is noted before the import because a rename keeps it while a copy gets a new one;
    // the comparison at the end rests on this.
    struct stat block002 {};
    ASSERT_EQ(::stat((folder / "qarn002.dat").c_str(), &block002), 0);
    platform::DateTime day = platform::today();
    importlines({dayline(), "1001,9,\"銘柄1\",100,110,90,105,5000", "1302,1,\"銘柄2\",200.5,210,190,205,12.345",
                 "1303,1,\"銘柄3\",1,1,1,1,0"});

    auto after = storefiles();
    std::string block = before["qarn002.dat"];
    // Slot 1 of a block holds the dates and the stocks follow, so 1001, 1302 and 1303 are in slots
    // 2, 3 and 4.
    patch(block, dayoffset(1, 21), dateslotbytes(day, 21));
    patch(block, dayoffset(2, 21), daybytes({100, 110, 90, 105, 5000}));
    patch(block, dayoffset(3, 21), daybytes({200.5F, 210, 190, 205, 12.345F}));
    // stored() counts stocks from 1, one less than the data slot: stock 3 is 1303 in slot 4. Its
    // volume of 0 makes the day take the four prices of day 120 and not the 1s in its line.
    store::dailyslot carried = builder.stored(3, 120);
    patch(block, dayoffset(4, 21), daybytes({carried.open, carried.high, carried.low, carried.close, 0}));
    EXPECT_EQ(after["qarn002.dat"], block);
    std::string master = before["qarn.sys"];
    // Two 16-bit numbers in the master header count the blocks, at byte 8, and the days in the
    // last block, at byte 10. Only the second changes here, from 20 to 21.
    patch(master, 10, RecordBytes().i16(21).str());
    EXPECT_EQ(after["qarn.sys"], master);
    EXPECT_EQ(after["qarns001.dat"], expectedmargin(before["qarns001.dat"], day));
    for (const char* same : {"qarn001.dat", "qarn.del", "qarn.add", "qarn.ind"}) {
        EXPECT_EQ(after[same], before[same]) << same;
    }
    EXPECT_EQ(newest, day);
    EXPECT_EQ(store::masterheader.daysinlastblock, 21);
    // The backup holds the files as they were before the day.
    EXPECT_EQ(readBytes(folder / "old" / "qarn.sys"), before["qarn.sys"]);
    EXPECT_EQ(readBytes(folder / "old" / "qarn002.dat"), before["qarn002.dat"]);
    // Moved there, not copied: the backup is the very file the block file was.
    struct stat backup {};
    ASSERT_EQ(::stat((folder / "old" / "qarn002.dat").c_str(), &backup), 0);
    EXPECT_EQ(backup.st_ino, block002.st_ino);
}

// A day file's index and exchange-rate rows often lack a price: the index keeps the prices
// as the line gives them, a rate without all four prices carries the day before.
TEST_F(NewDayImport, ZeroPricesOfTheIndexAndTheRateRowsAreTakenAsTheDayRuleSays)
{
    // Gives the second stock the code of a rate row; its data slot stays 3.
    builder.stockcode(2, 1061);
    open();
    auto before = storefiles();
    // The index keeps its low of 0 and is not carried despite a volume of 0. The rate has one zero
    // price, the high, so its other three are dropped too and day 120 is carried whole; its volume
    // \"-\" is stored as 0.
    importlines({dayline(), "1001,9,\"日経平均\",38000,38500,0,38200,0", "1061,9,\"アメリカドル\",150.5,0,150.2,150.3,-",
                 "1303,1,\"銘柄3\",200,210,190,205,10"});
    EXPECT_EQ(store::masterheader.daysinlastblock, 21) << "the day is stored and counted";
    std::string block = before["qarn002.dat"];
    patch(block, dayoffset(1, 21), dateslotbytes(platform::today(), 21));
    patch(block, dayoffset(2, 21), daybytes({38000, 38500, 0, 38200, 0}));
    const store::dailyslot carried = builder.stored(2, 120);
    patch(block, dayoffset(3, 21), daybytes({carried.open, carried.high, carried.low, carried.close, 0}));
    patch(block, dayoffset(4, 21), daybytes({200, 210, 190, 205, 10}));
    EXPECT_EQ(storefiles()["qarn002.dat"], block);
}

// A stock master ending in part of a record (a write cut short) holds its whole records
// only; a new stock then takes the record after them, and the master is written whole.
TEST_F(NewDayImport, ANewStockAfterATornMasterTailTakesTheRecordAfterTheWholeOnes)
{
    open();
    const std::string master = builder.folder() + "qarn.sys";
    // Half of a 48-byte record is added behind the four whole ones. A record position taken from
    // the file's length would not fall on a record boundary.
    writeBytes(master, readBytes(master) + std::string(24, '\x7f'));
    // The master in memory dates from open(), so it is loaded again to see the torn file.
    store::stockmasterload(settings::systemfolder, settings::deleteshow_check);
    ASSERT_EQ(store::stockcount, 4) << "the header and three whole records";
    importlines({dayline(), "1001,9,\"銘柄1\",100,110,90,105,5000", "1400,2,\"新規\",50,55,45,52,3"});
    const std::string after = readBytes(master);
    ASSERT_EQ(after.size(), 5 * store::stockmasterrecordlength) << "no part of a record is left";
    ASSERT_EQ(store::stockcount, 5);
    EXPECT_EQ(store::stockmaster[5].code, 1400);
    EXPECT_EQ(store::stockmaster[5].dataslot, 5);
    // The new stock is read back through the normal loader, which shows that its master record and
    // its data slot agree: 52 is the close in its line.
    store::currentstockselect(1400);
    store::dailypriceloadbare(store::stockmaster[5].dataslot, platform::today());
    EXPECT_EQ(store::dailybars[store::newestdayindex].close, 52);
}

TEST_F(NewDayImport, AFullBlockFileStartsTheNextOneAndDayOneCarriesDayHundred)
{
    // Replaces the 120 days of SetUp, so the first block is exactly full and no second one exists.
    builder.days(100);
    open();
    auto before = storefiles();
    platform::DateTime day = platform::today();
    importlines({dayline(), "1001,9,\"銘柄1\",100,110,90,105,0", "1302,1,\"銘柄2\",3,3,3,3,-"});

    auto after = storefiles();
    ASSERT_EQ(after.count("qarn002.dat"), 1U);
    // The expected block starts empty with four slots, the dates and three stocks. 1303 has no
    // line in the day file and stays empty: prices are carried for a stock whose line shows no
    // trades, not for one that is absent.
    store::Bytes empty = store::emptydailyblockfile(4);
    std::string block(empty.begin(), empty.end());
    patch(block, 0, dateslotbytes(day, 1));
    patch(block, dayoffset(2, 1), daybytes({100, 110, 90, 105, 0}));
    // The day carried from is day 100, in the other block file, since the new block has no earlier
    // day.
    store::dailyslot carried = builder.stored(2, 100);
    patch(block, dayoffset(3, 1), daybytes({carried.open, carried.high, carried.low, carried.close, 0}));
    EXPECT_EQ(after["qarn002.dat"], block);
    std::string master = before["qarn.sys"];
    // The header now counts two blocks with one day in the last.
    patch(master, 8, RecordBytes().i16(2).i16(1).str());
    EXPECT_EQ(after["qarn.sys"], master);
    EXPECT_EQ(after["qarn001.dat"], before["qarn001.dat"]);
}

TEST_F(NewDayImport, ImportingTheNewestDayAgainRestoresTheBackupFirst)
{
    open();
    // The lines bring a rename and a new stock, changes that would be logged or added twice if the
    // second import ran on top of the first.
    importlines({dayline(), "1001,9,\"銘柄1\",100,110,90,105,5000", "1302,1,\"新社名\",200,210,190,205,10",
                 "1400,2,\"新規\",50,55,45,52,3"});
    auto first = storefiles();
    importlines({dayline(), "1001,9,\"銘柄1\",100,110,90,105,5000", "1302,1,\"新社名\",200,210,190,205,10",
                 "1400,2,\"新規\",50,55,45,52,3"});
    auto second = storefiles();
    EXPECT_EQ(second, first);  // the change log included: the day's changes are logged once
    // 21 and not 22: the restored store has 20 days again before the day is added.
    EXPECT_EQ(store::masterheader.daysinlastblock, 21);
    // The backup the second import replaced was moved aside and is gone with the commit.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "old")) {
        EXPECT_NE(entry.path().extension(), ".qarn-aside") << entry.path();
    }
}

TEST_F(NewDayImport, NewStocksTakeSlotsAfterTheLastInFileOrderAndJoinTheMasterInCodeOrder)
{
    open();
    // New stocks get slots as their lines come: 1500 takes 5, 1400 takes 6 and 1002 takes 7. The
    // second 1400 line is ignored, and 1600 is not added because it has no trades; the index 1002
    // is added even with a volume of 0.
    importlines({dayline(), "1500,1,\"後\",10,10,10,10,1", "1001,9,\"銘柄1\",1,1,1,1,1", "1400,2,\"前\",20,20,20,20,2",
                 "1400,2,\"前\",30,30,30,30,3", "1600,1,\"無商い\",1,1,1,1,-", "1002,9,\"指数\",7,7,7,7,0,10"});
    ASSERT_EQ(store::stockcount, 7);
    std::vector<std::pair<int, int>> codeslots;
    // Row 1 of the master is the header, so stocks start at row 2 and stockcount, which includes
    // the header, is 7 for six stocks.
    for (int r = 2; r <= store::stockcount; ++r) {
        codeslots.emplace_back(store::stockmaster[r].code, store::stockmaster[r].dataslot);
    }
    EXPECT_EQ(codeslots, (std::vector<std::pair<int, int>>{{1001, 2}, {1002, 7}, {1302, 3}, {1303, 4}, {1400, 6}, {1500, 5}}));
    std::string block = readBytes(folder / "qarn002.dat");
    EXPECT_EQ(block.substr(dayoffset(6, 21), 20), daybytes({20, 20, 20, 20, 2}));  // first line counts
    // A new stock has no past: its day 20 is zeros.
    EXPECT_EQ(block.substr(dayoffset(6, 20), 20), daybytes({}));
    // The files with one record per data slot grow to seven records too, while qarn.add holds its
    // count record and three entries.
    EXPECT_EQ(readBytes(folder / "minute" / "qarnt0001.dat").size(), 7U * 28800U);
    EXPECT_EQ(store::addedcount, 3);
    EXPECT_EQ(readBytes(folder / "qarn.add").size(), 4U * 24U);
    EXPECT_EQ(readBytes(folder / "qarn.lin").size(), 7U * 320U);
}

TEST_F(NewDayImport, ChangesOfListingCodeNameAndSectorAreLoggedInOrder)
{
    open();
    // The sector code is the optional ninth field. 1303 leaves it empty, which counts as no change
    // and logs nothing.
    importlines({dayline(), "1302,2,\"新しい名前の会社です\",1,1,1,1,1,20", "1303,1,\"銘柄3\",1,1,1,1,1,"});
    std::string log = platform::utf8FromCp932(readBytes(folder / ("C" + compact(platform::today()) + ".txt")));
    EXPECT_EQ(log,
              "1302,\"新しい名前の会社です\",上場コード変更,旧：1,新：2\r\n"
              "1302,\"新しい名前の会社です\",社名変更,旧：銘柄2,新：新しい名前の会社です\r\n"
              "1302,\"新しい名前の会社です\",業種コード変更,旧：10,新：20\r\n");
    int row = store::stockmasterrow(1302);
    EXPECT_EQ(store::stockmaster[row].listingcode, 2);
    EXPECT_EQ(store::stockmaster[row].sectorcode, 20);
    // The master keeps 16 bytes of the name, eight of its ten characters here, while the log above
    // has it in full.
    EXPECT_EQ(store::stockmaster[row].companyname, "新しい名前の会社");
}

TEST_F(NewDayImport, AFaultHalfWayLeavesEveryFileAsItWas)
{
    open();
    auto before = storefiles();
    importfilepath = pricefile("day.txt", {dayline(), "1400,2,\"新規\",50,55,45,52,3", "1302,2,\"改名\",1,1,1,1,1,20",
                                           "1001,9,\"銘柄1\",1,1,1,1,1", "1303,1,\"銘柄3\",abc,1,1,1,1"});
    platform::DateTime kept = newest;
    try {
        download::newdayimport(newest);
        FAIL() << "the import went through";
    } catch (const download::importfailure& failure) {
        // The exception reports that the old state was put back, and its text names the line at
        // fault.
        EXPECT_EQ(failure.restored, 1);
        EXPECT_NE(std::string(failure.what()).find("5行目"), std::string::npos);
    }
    EXPECT_EQ(storefiles(), before);
    EXPECT_EQ(newest, kept);
    // The globals have to return along with the files; otherwise the next import would build on a
    // stock count or day count the disk does not have.
    EXPECT_EQ(store::stockcount, 4);
    EXPECT_EQ(store::addedcount, 0);
    EXPECT_EQ(store::masterheader.daysinlastblock, 20);
}

TEST_F(NewDayImport, AReimportWithoutTheBackupOfThatDayIsRefusedAndChangesNothing)
{
    open();
    auto before = storefiles();
    // The line carries the store's own newest day, which makes this a repeat import, yet no import
    // has run and no backup of that day exists to restore.
    importfilepath = pricefile("day.txt", {compact(newest), "1001,9,\"銘柄1\",1,1,1,1,1"});
    EXPECT_THROW(download::newdayimport(newest), download::importfailure);
    EXPECT_EQ(storefiles(), before);
}

TEST(DateLines, EightDigitYearsAreReadWholeAndSixDigitYearsTurnAt2030)
{
    EXPECT_EQ(download::datelinedate("20300104"), platform::dateSerial(2030, 1, 4));
    EXPECT_EQ(download::datelinedate("19991231"), platform::dateSerial(1999, 12, 31));
    // Six digits give a two-digit year: 29 is read as 2029 and 30 as 1930. With eight digits the
    // year is taken as written, so 2030 needs the long form.
    EXPECT_EQ(download::datelinedate("290104"), platform::dateSerial(2029, 1, 4));
    EXPECT_EQ(download::datelinedate("300104"), platform::dateSerial(1930, 1, 4));
    // 30 February has the right length but is no calendar date, and gives no value, as letters do.
    EXPECT_FALSE(download::datelinedate("20300230"));
    EXPECT_FALSE(download::datelinedate("abcdef"));
}

TEST_F(NewDayImport, ADayOf2030IsStampedIn2030)
{
    builder.firstday(platform::dateSerial(2029, 8, 1));
    open();
    importlines({dayline(), "1001,9,\"銘柄1\",1,1,1,1,1"});
    EXPECT_GE(platform::calendarDate(newest).year, 2029);
    // Comparison with the clock's day settles the exact date; the year bound alone would accept
    // any later one.
    EXPECT_EQ(newest, platform::today());
}


TEST_F(NewDayImport, AReimportOfADayThatBeginsAWeekKeepsItsMarginWeek)
{
    open();
    newestbefore = newest;
    // Seven days on always begins a week, whatever weekday the store ends on. The clock is moved
    // along so that the date line is also today.
    platform::DateTime day = newest + 7;
    clock.emplace(day);
    auto before = storefiles();
    std::vector<std::string> lines{compact(day), "1001,9,\"銘柄1\",100,110,90,105,5000"};
    importlines(lines);
    auto first = storefiles();
    EXPECT_EQ(first["qarns001.dat"], expectedmargin(before["qarns001.dat"], day));
    // By now newest is the day itself. The repeat must end with the same week 11 and not stamp a
    // twelfth slot.
    importlines(lines);
    EXPECT_EQ(storefiles(), first);
}

TEST_F(NewDayImport, AMissingNewestMarginFileIsMadeAnewAndEveryDayImports)
{
    open();
    // Start-up removes a newest margin file without a dated week; each import then makes
    // it again, and stamps it when the day begins a week.
    for (platform::DateTime day : {newest + 1, newest + 8}) {
        std::filesystem::remove(folder / "qarns001.dat");
        newestbefore = newest;
        clock.emplace(day);
        importlines({compact(day), "1001,9,\"銘柄1\",100,110,90,105,5000"});
        EXPECT_EQ(newest, day);
        store::Bytes empty = store::emptymarginfile();
        std::string expected(empty.begin(), empty.end());
        if (day - newestbefore >= 7 || platform::weekday(day) <= platform::weekday(newestbefore)) {
            // The ten old weeks went with the removed file, so a stamped week is number 1 at byte
            // 0.
            patch(expected, 0, RecordBytes().f64(day).f32(1).str());
        }
        EXPECT_EQ(readBytes(folder / "qarns001.dat"), expected) << platform::formatDate(day);
    }
}

TEST_F(NewDayImport, ADeletedAndAnAddedListMissingSinceTheStartAreMadeEmptyAndTheDayImports)
{
    open();
    // The lists are removed after open(), so the import finds them gone while the store is already
    // loaded.
    std::filesystem::remove(folder / "qarn.del");
    std::filesystem::remove(folder / "qarn.add");
    importlines({dayline(), "1001,9,\"銘柄1\",100,110,90,105,5000"});
    EXPECT_EQ(newest, platform::today());
    for (const char* list : {"qarn.del", "qarn.add"}) {
        // Made empty means zero bytes, without even a count record.
        EXPECT_EQ(readBytes(folder / list), "") << list;
        EXPECT_EQ(readBytes(folder / "old" / list), "") << "backed up as the day found it: " << list;
    }
}

}  // namespace
}  // namespace qarn::testing
