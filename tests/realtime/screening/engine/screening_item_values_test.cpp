#include <gtest/gtest.h>

#include <array>
#include <string>

#include <filesystem>

#include "realtime/screening/engine/item_table.h"
#include "realtime/screening/engine/item_values.h"
#include "realtime/screening/screening_state.h"
#include "platform/clock.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/screening_files.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"
#include "support/minute_fixture.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

const platform::DateTime valuesday1 = platform::dateSerial(2026, 12, 16);

class ScreeningItemRows : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        screeningwindowreset();
        store::resetsystemtables();
        testing::stockmasterset({{1301}, {1302}, {1303}, {1304}});
        minutes.emplace(folder, 6);
        settings::minutefilecount = 3;
        for (int n = 1; n <= 3; ++n) {
            minutes->date(n, valuesday1 + n - 1);
        }
        screeningwindow.dailyfiletext = "qarnt0003.dat";
        screeningwindow.displayitemtexts = {"始値", "現在値", "出来高", "前日終値", "高値", "", "安値 "};
    }
    void TearDown() override
    {
        settings::resetsettings();
        screeningwindowreset();
        store::resetsystemtables();
    }

    static screenstockrecord stock(int row, float previousclose)
    {
        screenstockrecord r;
        r.code = 1299 + row;
        r.stockindex = static_cast<std::int16_t>(row);
        r.previousday = {0, 0, 0, previousclose, 0};
        return r;
    }
    static rowitemvalues values(float open, float current, float volume, float previousclose, float high)
    {
        return {0, open, current, volume, previousclose, high, 0, 0};
    }

    testing::TempFolder folder;
    std::optional<testing::MinuteDayFiles> minutes;
};

TEST_F(ScreeningItemRows, RegisteredStocksOverTheWholeChosenDay)
{
    minutes->price(3, 2, 2, 100, 105, 99, 102, 1000);
    minutes->price(3, 2, 361, 102, 110, 101, 108, 500);
    minutes->price(3, 3, 451, 50, 51, 49, 50, 7);
    minutes->price(2, 4, 10, 70, 70, 70, 70, 9);  // another day
    minutes->write();
    auto& window = screeningwindow;
    window.registeredstocks.push_back(stock(2, 101));
    window.registeredstocks.push_back(stock(3, 48));
    window.registeredstocks.push_back(stock(4, 69));   // no trade on the chosen day
    window.registeredstocks.push_back(stock(5, 33));
    window.registeredstocks[4].code = -1304;           // a negative code gives nothing
    screeningrowvalues(0);
    EXPECT_EQ(window.registeredstocks[1].itemvalues, values(100, 108, 1500, 101, 110));
    EXPECT_EQ(window.registeredstocks[2].itemvalues, values(50, 50, 7, 48, 51));
    EXPECT_EQ(window.registeredstocks[3].itemvalues, values(0, 69, 0, 69, 0));
    EXPECT_EQ(window.registeredstocks[4].itemvalues, rowitemvalues{});
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(window.registeredcopy[r].code, window.registeredstocks[r].code);
        EXPECT_EQ(window.registeredcopy[r].itemvalues, window.registeredstocks[r].itemvalues);
    }
    EXPECT_EQ(window.registeredcopy.size(), 5u);
    EXPECT_EQ(window.lasttradetimes.rows(), (std::vector<std::string>{"15:00:00", "16:30:00", "09:00:00", "09:00:00"}));
}

/// The rows read the chosen day file as it is at each call: a trade written in place, then
/// the files replaced (the ones read before moved aside, copies put at their paths) and a
/// trade written into the copies.
TEST_F(ScreeningItemRows, RegisteredRowsReadTheDayFileAsItIsAtEachCall)
{
    minutes->price(3, 2, 2, 100, 105, 99, 102, 1000);
    minutes->write();
    auto& window = screeningwindow;
    window.registeredstocks.push_back(stock(2, 101));
    screeningrowvalues(0);
    EXPECT_EQ(window.registeredstocks[1].itemvalues, values(100, 102, 1000, 101, 105));
    minutes->price(3, 2, 3, 103, 106, 103, 104, 10);
    minutes->write();
    screeningrowvalues(0);
    EXPECT_EQ(window.registeredstocks[1].itemvalues, values(100, 104, 1010, 101, 106));
    for (const auto extension : store::minutedataextensions) {
        const std::string path = store::minutefilepath(settings::minutefolder, 3, extension);
        std::filesystem::rename(path, path + ".old");
        std::filesystem::copy_file(path + ".old", path);
    }
    minutes->price(3, 2, 4, 104, 108, 104, 107, 5);
    minutes->write();
    screeningrowvalues(0);
    EXPECT_EQ(window.registeredstocks[1].itemvalues, values(100, 107, 1015, 101, 108));
    EXPECT_EQ(window.lasttradetimes[1], "09:03:00");
}

/// Every item of the registered rows against what the accessors give over the stock's
/// whole records: at 14:00 and during the evening pre-open (16:25 to 16:30), for a stock
/// that last traded at 10:00, one trading late into the night, one without a trade and one
/// whose only trade is the first minute, each with a book and quotes beyond its last trade.
TEST_F(ScreeningItemRows, EachItemOfARegisteredRowIsWhatItsWholeDayGives)
{
    const auto beyond = [this](int dataslot, int slot) {
        minutes->book(3, dataslot, slot, 11, 12, 13, 14);
        minutes->extra(3, dataslot, slot, 0, 5, 6, 1000 + dataslot, 990 + dataslot);
    };
    minutes->price(3, 2, 1, 100, 102, 99, 101, 300);
    minutes->book(3, 2, 1, 5, 50, 7, 70);
    minutes->extra(3, 2, 1, 100, 2, 3, 102, 100);
    minutes->price(3, 2, 61, 103, 106, 98, 104, 200);
    minutes->book(3, 2, 61, 6, 60, 4, 40);
    minutes->extra(3, 2, 61, 104, 4, 1, 105, 103);
    minutes->price(3, 3, 500, 50, 52, 49, 51, 10);
    minutes->price(3, 3, 1440, 53, 55, 50, 54, 20);
    minutes->book(3, 3, 1440, 1, 2, 3, 4);
    minutes->extra(3, 3, 1440, 0, 7, 8, 56, 53);
    minutes->price(3, 4, 1, 0, 0, 0, 0, -1);  // untraded, its book and quotes in slot 1
    minutes->book(3, 4, 1, 9, 90, 8, 80);
    minutes->extra(3, 4, 1, 0, 0, 0, 77, 76);
    minutes->price(3, 5, 1, 30, 31, 29, 30, 1);
    for (int dataslot = 2; dataslot <= 5; ++dataslot) {
        beyond(dataslot, 451);   // the evening pre-open
        beyond(dataslot, 1000);  // untraded
    }
    minutes->write();
    auto& window = screeningwindow;
    for (int row = 2; row <= 5; ++row) {
        screenstockrecord registered = stock(row, 100);
        registered.previousday = {95, 105, 90, 100, 5000};
        window.registeredstocks.push_back(registered);
    }
    for (const auto clock : {platform::timeSerial(14, 0, 0), platform::timeSerial(16, 27, 0)}) {
        const platform::FixedClock fixed(valuesday1 + 2 + clock);
        for (const realitem& item : realitems) {  // each alone, as it reads its records
            window.displayitemtexts = {std::string(item.name), "", "", "", "", "", ""};
            screeningrowvalues(0);
            for (int r = 1; r <= 4; ++r) {
                const screenstockrecord& row = window.registeredstocks[r];
                const minutestockday whole = readminutestockday(3, store::masterrowslot(row.stockindex));
                const itemscan scan = screeningscan(whole, 1, store::minuteslotsperday);
                EXPECT_EQ(row.itemvalues[1], realitemvalue(item.name, scan, row.previousday))
                    << platform::formatTime(platform::now()) << " row " << r << " " << item.name;
                EXPECT_EQ(window.lasttradetimes[r], lasttradetime(scan)) << r;
            }
        }
        // The rows read the quotes beyond the last trade at the pre-open only.
        window.displayitemtexts = {"売気配値", "買気配合計", "出来高ﾃｨｯｸ", "", "", "", ""};
        screeningrowvalues(0);
        const bool preopen = clock == platform::timeSerial(16, 27, 0);
        EXPECT_EQ(window.registeredstocks[1].itemvalues, (rowitemvalues{0, preopen ? 1002.0f : 105.0f, 40, 4, 0, 0, 0, 0}));
        EXPECT_EQ(window.registeredstocks[3].itemvalues, (rowitemvalues{0, preopen ? 1004.0f : 77.0f, 80, 0, 0, 0, 0, 0}));
    }
}

class ScreeningHitValues : public ScreeningItemRows {
protected:
    void SetUp() override
    {
        ScreeningItemRows::SetUp();
        settings::settingsfolder = testing::folderOf(folder);
        // Day 3: trades at 09:00, 10:15 and 12:00; day 2 one trade at 10:00.
        minutes->price(3, 2, 1, 100, 101, 99, 100, 10);
        minutes->price(3, 2, 76, 110, 112, 109, 111, 20);
        minutes->price(3, 2, 181, 120, 125, 118, 121, 30);
        minutes->price(2, 2, 61, 90, 91, 89, 90, 5);
        minutes->write();
        store::screeningfileinit(store::screeningfilepath(3), valuesday1 + 2, {}, {});
    }

    void hit(std::int32_t code, platform::DateTime time)
    {
        screeningresultrow row;
        row.code = code;
        row.stockindex = 2;
        row.hittime = time;
        row.previousday = {0, 0, 0, 95, 0};
        screeningwindow.screeningresulttable.push_back(row);
    }
    const rowitemvalues& row(int r) const { return screeningwindow.screeningresulttable[r].itemvalues; }

    static platform::DateTime at(int day, int hour, int minute)
    {
        return valuesday1 + day - 1 + platform::timeSerial(hour, minute, 0);
    }
};

TEST_F(ScreeningHitValues, EachHitUpToItsTimeFromTheDayOfItsSession)
{
    hit(1301, at(3, 10, 15));
    hit(1301, at(4, 7, 30));   // no slot: the row before's end, 10:15
    hit(-1301, at(3, 12, 0));  // withdrawn
    hit(1301, at(2, 10, 0));   // the day before the chosen one
    hit(1301, at(4, 2, 0));    // the night session of day 3
    hit(1301, at(4, 8, 40));   // any minute of the 8 o'clock hour: the first slot
    hit(1301, at(4, 6, 30));   // 06:30 is 30:30 of the night session
    realitemvalues(0);
    EXPECT_EQ(row(1), values(100, 111, 30, 95, 112));
    EXPECT_EQ(row(2), values(100, 111, 30, 95, 112));
    EXPECT_EQ(row(3), rowitemvalues{});
    EXPECT_EQ(row(4), values(90, 90, 5, 95, 91));
    EXPECT_EQ(row(5), values(100, 121, 60, 95, 125));
    EXPECT_EQ(row(6), values(100, 100, 10, 95, 101));
    EXPECT_EQ(row(7), values(100, 121, 60, 95, 125));

    // A row keeps its values once it has any.
    screeningwindow.displayitemtexts = {"出来高", "出来高", "出来高", "出来高", "出来高", "出来高", "出来高"};
    realitemvalues(0);
    EXPECT_EQ(row(1), values(100, 111, 30, 95, 112));
}

TEST_F(ScreeningHitValues, TheDayBeforeTheFirstDayFileHasNoData)
{
    store::screeningfileinit(store::screeningfilepath(1), valuesday1, {}, {});
    screeningwindow.dailyfiletext = "qarnt0001.dat";
    hit(1301, at(0, 10, 0));
    realitemvalues(0);
    EXPECT_EQ(row(1), values(0, 95, 0, 95, 0));
    for (const char* name : {"qarnt0000.dat", "qarnt0000.da1", "qarnt0000.da2", "qarnt0000.scr"}) {
        EXPECT_FALSE(std::filesystem::exists(folder / name)) << name;
    }
}

TEST_F(ScreeningHitValues, RunsOverRecordedDataReadTheChosenDay)
{
    hit(1301, at(2, 10, 15));  // another session date: still day file 3
    realitemvaluessim(0);
    EXPECT_EQ(row(1), values(100, 111, 30, 95, 112));

    // The quick analysis: every row up to the bar in hand (10:15 of day 3).
    screeningwindow.screeningresulttable.clear();
    hit(1301, at(3, 12, 0));
    hit(1301, at(3, 9, 0));
    settings::barsperday = 288;
    screeningwindow.currentbar = -5;
    store::minutebars.reset(3 * 288);
    store::minutebars[3 * 288 - 5].datetime = at(3, 10, 15);
    realitemvaluesquick(0);
    EXPECT_EQ(row(1), values(100, 111, 30, 95, 112));
    EXPECT_EQ(row(2), values(100, 111, 30, 95, 112));
    store::minutebars.clear();
}

}  // namespace
}  // namespace qarn::realtime
