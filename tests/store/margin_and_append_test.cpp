/*
 * Checks the margin balance files, the second stock's loader, the reduced loaders and the counting
 * of today as a new trading day. Each test builds a store on disk, loads stocks through the
 * selection calls and compares the global tables, and often the raw file bytes, with what was
 * stored. Price and margin files hold 100 dates each, so several tests sit on either side of that
 * limit. A day appended at run time raises the count in memory while the master file keeps the old
 * one, a difference the byte checks guard.
 */
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/dates.h"
#include "settings/settings.h"
#include "store/daily_blocks.h"
#include "store/daily_loader.h"
#include "store/day_append.h"
#include "store/margin_files.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/stock_master.h"
#include "store/system_tables.h"
#include "support/minute_fixture.h"
#include "support/record_bytes.h"
#include "support/store_builder.h"

namespace qarn::store {
namespace {

using platform::dateSerial;

class MarginAndAppendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Settings and tables are globals that outlive a test, so each test starts by clearing
        // what the one before it left.
        settings::resetsettings();
        resetsystemtables();
        resetpricetables();
        settings::barsshown = 240;
        settings::bunkatsu_auto_check = 1;
    }
    void loadboth(int chart, int second, platform::DateTime asof)
    {
        // The chart stock goes first because its load sets the weeks and months that the second
        // stock's series are laid out on.
        dailypriceload(currentstockselect(store.code(chart)), asof);
        dailypriceloadsecond(secondstockselect(store.code(second)), asof);
    }
    platform::DateTime newest() const { return store.date(store.daycount()); }
    /// A session with live data: the newest minute-bar day file dated the day, as the feed's
    /// start rolls it.
    void livesession(platform::DateTime day)
    {
        settings::minutefilecount = 3;
        testing::MinuteDayFiles files(minutes);
        files.date(settings::minutefilecount, day);
        files.write();
    }

    testing::TempFolder folder;
    testing::TempFolder minutes;
    // Members are built in the order they are declared, so the folder has to stand above the store
    // that is constructed from it.
    testing::StoreBuilder store{folder};
};

TEST_F(MarginAndAppendTest, MarginRowsFollowTheWeeks)
{
    store.stocks(3).days(120).marginweeks(20).open();
    marginvalid = -1;
    loadboth(2, 3, newest());
    // The argument is what comes back when there is no answer, as the check with marginvalid at 0
    // shows below.
    EXPECT_EQ(marginlastslot(-999), 20);
    EXPECT_EQ(marginlastdate, weeklybars[20].date);
    ASSERT_EQ(marginbars.size(), static_cast<std::size_t>(weeklycount));
    EXPECT_EQ(marginbars[1].date, weeklybars[1].date);
    // Sell balances are stored as stock × 100 + week, so stock 2 has 201 in week 1. A mismatch
    // therefore tells which stock or week was read.
    EXPECT_EQ(marginbars[1].sellbalance, 201);
    EXPECT_EQ(marginbars[20].buybalance, 420);
    // Only 20 weeks have margin rows; later weeks still get a bar, with zero balances, so that
    // both tables share one index.
    EXPECT_EQ(marginbars[21].sellbalance, 0);
    // A month takes the balance of its last week, here week 5; week 6 already opens the second
    // month.
    EXPECT_EQ(monthlymarginbars[1].sellbalance, 200 + 5);  // the week of Monday 29 January
    EXPECT_EQ(monthlymarginbars[2].date, weeklybars[6].date);

    // As of a date between slots 10 and 11: the walk back stops at 10.
    dailypriceload(currentstockselect(store.code(2)), weeklybars[11].date - 1);
    EXPECT_EQ(marginlastslot(-999), 10);

    marginvalid = 0;
    EXPECT_EQ(marginlastslot(-999), -999);
    dailypriceload(currentstockselect(store.code(2)), newest());
    // With marginvalid at 0 a load also clears the balances, so those of the earlier load do not
    // linger.
    EXPECT_EQ(marginbars[1].sellbalance, 0);
}

TEST_F(MarginAndAppendTest, MarginSlotLookupsAndAllocation)
{
    store.stocks(2).days(30).marginweeks(3).open();
    marginvalid = -1;
    std::array<platform::DateTime, 100> dates = readmargindates(1);
    // The array counts from 0 and slots from 1, so dates[1] is slot 2.
    EXPECT_EQ(margindateslot(dates[1], -999), 2);
    EXPECT_EQ(margindateslot(dates[1] + 1, -999), -999);
    EXPECT_EQ(marginslotallocate(dates[1], -999), 2);
    // Three slots are in use, so a date past the last one takes slot 4, while a known date above
    // got its own slot back.
    EXPECT_EQ(marginslotallocate(dates[2] + 7, -999), 4);
    EXPECT_EQ(marginfilescheck(), -1);

    // A full newest file: a later date opens file 2; a date inside it has no slot.
    std::string bytes = testing::readBytes(folder / "qarns001.dat");
    for (int p = 1; p <= 100; ++p) {
        std::string date = testing::RecordBytes().f64(1000 + 7 * p).str();
        // A date record is 12 bytes, an 8-byte date and a 4-byte number. Only the date is
        // replaced, giving 1007 in slot 1 up to 1700 in slot 100.
        bytes.replace(static_cast<std::size_t>(p - 1) * 12, 8, date);
    }
    testing::writeBytes(folder / "qarns001.dat", bytes);
    masterheader.daysinlastblock = 31;  // a day appended in memory only
    // 1353 falls between slot 50 (1350) and slot 51 (1357). Dates are not inserted, so the
    // fallback comes back.
    EXPECT_EQ(marginslotallocate(1000 + 7 * 50 + 3, -999), -999);
    EXPECT_EQ(marginslotallocate(5000, -999), 1);
    EXPECT_EQ(marginfilenumber, 2);
    EXPECT_EQ(masterheader.newestmarginfile, 2);
    EXPECT_EQ(masterheader.daysinlastblock, 31);
    std::string master = testing::readBytes(folder / "qarn.sys");
    // Opening a margin file rewrites the master header, yet the day count on disk must stay 30:
    // the 31 in memory stands for a day whose prices are not stored. Only the margin file number
    // at byte 14 moves on.
    EXPECT_EQ(master.substr(10, 2), testing::RecordBytes().i16(30).str());
    EXPECT_EQ(master.substr(14, 2), testing::RecordBytes().i16(2).str());

    testing::RecordBytes expected;
    for (int p = 1; p <= 100; ++p) {
        // Slot 1 was handed out for date 5000, but its date on disk is still 0: allocating does
        // not store the date.
        expected.f64(0).f32(static_cast<float>(p));
    }
    expected.zeros(1200 * 2);
    EXPECT_EQ(testing::readBytes(folder / "qarns002.dat"), expected.str());

    std::filesystem::remove(folder / "qarns002.dat");
    EXPECT_EQ(marginfilescheck(), 0);
}

TEST_F(MarginAndAppendTest, AllDatedNewestFileGivesItsLastSlot)
{
    store.stocks(2).days(30).open();
    testing::RecordBytes dates;
    for (int p = 1; p <= 100; ++p) {
        dates.f64(100000 + p).f32(static_cast<float>(p));
    }
    testing::writeBytes(folder / "qarns001.dat", dates);
    marginvalid = -1;
    dailypriceload(currentstockselect(store.code(2)), newest());
    // No empty slot marks an end in this file, so the search has to stop at the last slot, 100.
    // The file holds the date table alone, 100 × 12 bytes.
    EXPECT_EQ(marginlastslot(-999), 100);
}

TEST_F(MarginAndAppendTest, SecondStockSharesTheChartStocksAxis)
{
    // Stock 3 uses slot 4, since the stocks start at slot 2. File 1 is cut after slot 3, so days 1
    // to 100 are missing for stock 3 while file 2 still has days 101 to 150.
    store.stocks(3).days(150).split(3, 100, 2.0F).shortblockfile(1, 3).open();
    settings::bunkatsu_auto_check = 1;
    dailypriceload(currentstockselect(store.code(2)), newest());
    int display = displayendindex;
    int weeks = weeklycount;
    int months = monthlycount;
    splitratio = 2;  // the chart menu's ratio never applies to the second stock
    dailypriceloadsecond(secondstockselect(store.code(3)), newest());
    EXPECT_EQ(displayendindex, display);
    EXPECT_EQ(previousdisplayendindex, display);
    EXPECT_EQ(weeklycount, weeks);
    EXPECT_EQ(monthlycount, months);
    EXPECT_EQ(secondsplitindex, 1);
    // A volume of -1 marks a bar without data, which differs from a traded day with volume 0.
    EXPECT_EQ(secondbars[50].volume, -1);  // slot 4 lies beyond file 1
    EXPECT_EQ(secondbars[120].close, store.price(3, 120).close);
    EXPECT_EQ(secondweeklybars.size(), static_cast<std::size_t>(weeks));
    EXPECT_EQ(secondmonthlybars.size(), static_cast<std::size_t>(months));
    EXPECT_EQ(secondweeklybars[1].volume, -1);

    viewpreviousdate = -1;
    dailypriceloadsecond(secondstockselect(store.code(3)), newest());
    EXPECT_EQ(displayendindex, display);
}

TEST_F(MarginAndAppendTest, ReducedLoadersLeaveWhatTheyDoNotBuild)
{
    store.stocks(3).days(150).open();
    dailypriceload(currentstockselect(store.code(2)), store.date(100));
    int months = monthlycount;
    platform::DateTime firstweek = weeklybars[1].date;
    int loadedweeks = weeklyloadedcount;

    dailypriceloadnomonthly(currentstockselect(store.code(3)), newest());
    // This loader rebuilds the weeks up to the newest day but leaves weeklyloadedcount and the
    // months from the load as of day 100. Code that runs after it cannot take the three as one
    // set.
    EXPECT_GT(weeklycount, loadedweeks);
    EXPECT_EQ(weeklyloadedcount, loadedweeks);
    EXPECT_EQ(monthlycount, months);
    EXPECT_EQ(weeklybars[1].open, store.price(3, 1).open);

    dailypriceload(currentstockselect(store.code(2)), newest());
    int weeks = weeklycount;
    dailypriceloadbare(currentstockselect(store.code(3)), store.date(40));
    EXPECT_EQ(newestdayindex, 40);
    EXPECT_EQ(weeklycount, weeks);
    // After the bare loader the days belong to stock 3 and the weeks still to stock 2, so weekly
    // bars must not be read as the current stock's.
    EXPECT_EQ(weeklybars[1].open, store.price(2, 1).open);
    EXPECT_EQ(weeklybars[1].date, firstweek);
    EXPECT_EQ(dailybars[40].close, store.price(3, 40).close);
}

TEST_F(MarginAndAppendTest, AppendCountsTodayOnce)
{
    store.stocks(3).days(137).open();  // days used 37 in file 2
    std::string record1 = testing::readBytes(folder / "qarn002.dat").substr(0, 2000);
    std::string orders = testing::RecordBytes().f32(5).f32(6).str();
    // A date slot is 20 bytes: date 8, number 4 and two order values of 4 each. Slot 38 starts at
    // 37 × 20 = 740 and its orders at 752.
    record1.replace(37 * 20 + 12, 8, orders);  // slot 38's orders, imported earlier
    std::string file = testing::readBytes(folder / "qarn002.dat");
    file.replace(0, 2000, record1);
    testing::writeBytes(folder / "qarn002.dat", file);

    dailypriceload(currentstockselect(store.code(2)), store.date(137));
    secondstockselect(store.code(3));
    platform::DateTime today = store.date(137) + 1;
    platform::FixedClock clock(today + platform::timeSerial(10, 0, 0));
    livesession(today);
    tradingdayappend();
    EXPECT_EQ(tradingdayappended, -1);
    EXPECT_EQ(todayalreadystored, 0);
    EXPECT_EQ(masterheader.daysinlastblock, 38);
    EXPECT_EQ(newestdayindex, 138);
    EXPECT_EQ(dailybars[138].date, today);
    EXPECT_EQ(secondbars[138].date, today);
    std::string slot = testing::readBytes(folder / "qarn002.dat").substr(37 * 20, 20);
    // The append fills in date and number but keeps the orders 5 and 6 that were already in the
    // slot.
    EXPECT_EQ(slot, testing::RecordBytes().f64(today).f32(38).f32(5).f32(6).str());
    // The block file has the new date while the master file still says 37, so the day is counted
    // in memory only.
    EXPECT_EQ(testing::readBytes(folder / "qarn.sys").substr(10, 2), testing::RecordBytes().i16(37).str());

    float o, h, l, c, v;
    lastdayprice(store.slot(2), o, h, l, c, v);
    // Today has no stored price yet, so the last day price is still that of day 137.
    EXPECT_EQ(c, store.price(2, 137).close);

    tradingdayappend();
    EXPECT_EQ(masterheader.daysinlastblock, 38);

    EXPECT_EQ(tradingdatetable.size(), 137u);  // the table follows at a forced rebuild
    dailydatesload(0);
    EXPECT_EQ(tradingdatetable.size(), 137u);
    dailydatesload(1);
    ASSERT_EQ(tradingdatetable.size(), 138u);
    EXPECT_EQ(tradingdatetable[138].date, today);
    EXPECT_EQ(tradingdatetable[138].sellorders, 5);
}

TEST_F(MarginAndAppendTest, ARunKeptOpenIntoTheNextTradingDayCountsThatDayToo)
{
    store.stocks(2).days(30).open();
    currentstockselect(store.code(2));
    const platform::DateTime first = store.date(30) + 1;
    platform::FixedClock clock(first + platform::timeSerial(10, 0, 0));
    tradingdayappend();
    clock.set(first + 1 + platform::timeSerial(2, 0, 0));  // the night still belongs to the first day
    tradingdayappend();
    EXPECT_EQ(masterheader.daysinlastblock, 31);
    clock.set(first + 1 + platform::timeSerial(8, 20, 0));
    livesession(first + 1);
    tradingdayappend();
    // An append made earlier in the run must not block a new date: 31 becomes 32 and the
    // remembered date moves on, while the repeated call below leaves 32.
    EXPECT_EQ(masterheader.daysinlastblock, 32);
    EXPECT_EQ(tradingdayappendeddate, first + 1);
    EXPECT_EQ(dailybars[newestdayindex].date, first + 1);
    EXPECT_EQ(todayalreadystored, 0);
    tradingdayappend();
    EXPECT_EQ(masterheader.daysinlastblock, 32);
}

TEST_F(MarginAndAppendTest, AppendAcrossABlockFileBoundary)
{
    store.stocks(2).days(100).open();
    currentstockselect(store.code(2));
    secondstockselect(1001);
    platform::FixedClock clock(store.date(100) + 1 + platform::timeSerial(9, 30, 0));
    tradingdayappend();
    // Day 100 filled file 1, so day 101 is slot 1 of file 2 and the count of days restarts at 1.
    EXPECT_EQ(masterheader.lastblockfile, 2);
    EXPECT_EQ(masterheader.daysinlastblock, 1);
    testing::RecordBytes expected;
    expected.f64(store.date(100) + 1).f32(1).f32(0).f32(0);
    for (int t = 2; t <= 100; ++t) {
        expected.zeros(20);
    }
    for (int s = 2; s <= 3; ++s) {
        for (int t = 1; t <= 100; ++t) {
            // Every stock slot of the new file is written in advance as 100 empty days of 20
            // bytes. Volume -1 keeps them from passing for days traded at price 0.
            expected.f32(0).f32(0).f32(0).f32(0).f32(-1);
        }
    }
    EXPECT_EQ(testing::readBytes(folder / "qarn002.dat"), expected.str());

    float o, h, l, c, v;
    lastdayprice(store.slot(2), o, h, l, c, v);
    // The newest slot is in file 2 and empty, so the price has to come from the end of file 1.
    EXPECT_EQ(c, store.price(2, 100).close);
    EXPECT_EQ(v, store.price(2, 100).volume);
}

TEST_F(MarginAndAppendTest, NightBeforeSixBelongsToTheStoredDay)
{
    store.stocks(2).days(20).open();
    currentstockselect(store.code(2));
    // Loaded as of an earlier day: the stored newest day still decides.
    dailypriceload(store.slot(2), store.date(10));
    platform::FixedClock clock(store.date(20) + 1 + platform::timeSerial(3, 0, 0));
    tradingdayappend();
    // At 3:00 on the day after day 20 the trading day is still day 20, which is stored, so nothing
    // is appended. Going by the loaded day 10 would have counted a day too many.
    EXPECT_EQ(todayalreadystored, -1);
    EXPECT_EQ(tradingdayappended, 0);
    EXPECT_EQ(masterheader.daysinlastblock, 20);
}

}  // namespace
}  // namespace qarn::store
