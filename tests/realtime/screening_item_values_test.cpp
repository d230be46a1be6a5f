/*
 * Checks the item values worked out for the screening window's registered stocks from the minute
 * data of one chosen day. The fixture sets up a four-stock master, three dated minute files and
 * the window's item texts; the test then adds trades, writes the files, appends registered stocks
 * and asks for the values. Settings, window state and system tables are shared globals, so they
 * are reset both before and after the test.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "realtime/screening/item_values.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/minute_fixture.h"
#include "store/system_tables.h"
#include "support/master_fixture.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

const platform::DateTime day1 = platform::dateSerial(2026, 12, 16);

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
            minutes->date(n, day1 + n - 1);
        }
        // Chooses minute file 3, so the trade placed in file 2 must not reach any result.
        screeningwindow.dailyfiletext = "qarnt0003.dat";
        // Results follow these texts from index 1. The empty sixth gives 0, and so does the
        // seventh, written with a trailing space, although stock row 2 has a low of 99.
        screeningwindow.displayitemtexts = {"始値", "現在値", "出来高", "前日終値", "高値", "", "安値 "};
    }
    void TearDown() override
    {
        settings::resetsettings();
        screeningwindowreset();
        store::resetsystemtables();
    }

    // Row 2 gives code 1301, the first code of the master set.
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
    // Minute 1 is 09:00, so minute 361 is 15:00 and minute 451 is 16:30, the last trade times
    // expected below.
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
    // Open of the first trade, close of the last, volume 1000 + 500, and the larger high of 105
    // and 110.
    EXPECT_EQ(window.registeredstocks[1].itemvalues, values(100, 108, 1500, 101, 110));
    EXPECT_EQ(window.registeredstocks[2].itemvalues, values(50, 50, 7, 48, 51));
    // Without a trade the previous close 69 stands as the current price, and the trade time reads
    // 09:00:00.
    EXPECT_EQ(window.registeredstocks[3].itemvalues, values(0, 69, 0, 69, 0));
    EXPECT_EQ(window.registeredstocks[4].itemvalues, rowitemvalues{});
    for (int r = 1; r <= 4; ++r) {
        EXPECT_EQ(window.registeredcopy[r].code, window.registeredstocks[r].code);
        EXPECT_EQ(window.registeredcopy[r].itemvalues, window.registeredstocks[r].itemvalues);
    }
    EXPECT_EQ(window.registeredcopy.size(), 5u);
    EXPECT_EQ(window.lasttradetimes.rows(), (std::vector<std::string>{"15:00:00", "16:30:00", "09:00:00", "09:00:00"}));
}

}  // namespace
}  // namespace qarn::realtime
