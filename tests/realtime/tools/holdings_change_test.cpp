/*
 * Checks the holdings change file, which gives each of seven instruments an opening, a day session
 * and a night line. The fixture builds daily bars, two minute files and a fixed clock, so that
 * every price and time stamp can be worked out by hand. Index prices come from the daily bars,
 * while the futures draw on the openings passed in, today's minute trades and the daily close.
 * Writing the file moves through the stocks, so the tests also check that the chart stock and its
 * bars are back afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/clock.h"
#include "platform/encoding.h"
#include "realtime/tools/holdings_change.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"
#include "support/minute_fixture.h"
#include "support/store_builder.h"
#include "support/temp_folder.h"

namespace qarn::realtime {
namespace {

namespace fs = std::filesystem;
using platform::dateSerial;

/// Stocks 1 to 7 are the two indices and the five futures contracts (data slots 2 to 8);
/// stock 8 (code 1308) is the chart stock. Trading days 2026/12/14 .. 12/18; today is the
/// 18th, its minute file number 2.
class HoldingsChange : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        store::resetsystemtables();
        store.stocks(8).days(5).firstday(dateSerial(2026, 12, 14));
        const std::int32_t codes[] = {1001, 1002, 1005, 1006, 1007, 1008, 1009};
        for (int s = 2; s <= 7; ++s) {
            // Codes have to be given before the store is opened. The array counts from 0 and
            // stocks from 1, so stock 3 takes codes[2], which is 1005.
            store.stockcode(s, codes[s - 1]);
        }
        // Stock s closes its day d at 1000 s + d, opening 10 below.
        store.prices([](int s, int d) {
            // On the last day, 5, stock 1 closes at 1005 and opens at 995, and stock 8 closes at
            // 8005.
            const float close = static_cast<float>(1000 * s + d);
            return testing::StoredDay{close - 10, close + 5, close - 20, close, 100};
        });
        store.open();
        settings::minutefolder = minutes.folder();
        settings::minutefilecount = 2;
        minutes.date(1, dateSerial(2026, 12, 17));
        minutes.date(2, dateSerial(2026, 12, 18));
        // Given without a closing slash; the file must still land inside the folder.
        settings::DadiVudeAppPath = base + "order";
        fs::create_directories(folder / "order");
    }
    void TearDown() override
    {
        store::resetsystemtables();
        store::resetpricetables();
        settings::resetsettings();
    }

    // Declared first because the path, the store and the minute files below are all built from it.
    testing::TempFolder folder;
    std::string base = folder.path().string() + "/";
    testing::StoreBuilder store{folder};
    testing::MinuteDayFiles minutes{folder, 10};
    platform::FixedClock clock{dateSerial(2026, 12, 18) + platform::timeSerial(15, 40, 5)};
};

TEST_F(HoldingsChange, SevenInstrumentsGiveThreeLinesEachWithTheirPricesAndTimes)
{
    // The slot is the stock number plus one, so slot 4 is stock 3, code 1005. Minute 1 is 09:00,
    // which puts minute 390 at 15:29.
    minutes.trade(2, 4, 1, 30000, 5);      // 1005 at 09:00
    minutes.trade(2, 4, 390, 30100, 5);    // 1005 at 15:29: the day session's last
    minutes.trade(2, 4, 391, 30200, 5);    // 15:30 is past it
    minutes.trade(2, 5, 200, 40000.5F, 1); // 1006
    minutes.trade(1, 6, 10, 1500, 1);      // 1007 traded only yesterday: 0
    minutes.write();
    store::currentstockselect(1308);

    // The openings run in the order 1005 to 1009. A zero is written as 0, as the 08:45:00 line of
    // 1006 shows, and is not replaced by a traded price.
    EXPECT_EQ(holdingschangewrite({29950, 0, 1490.5F, 0, 0}), std::nullopt);
    // The second date carries the fixed clock's time, 15:40:05, which is why the clock must not
    // run.
    const std::string stamp = ",2026/12/18,2026/12/18 15:40:05";
    std::string expected;
    const char* lines[] = {
        "1001,日経平均,995,1,09:00:00",        "1001,日経平均,1005,1,15:15:00",
        "1001,日経平均,1005,1,06:00:00",       "1002,TOPIX,1995,1,09:00:00",
        "1002,TOPIX,2005,1,15:15:00",          "1002,TOPIX,2005,1,06:00:00",
        "1005,日経２２５先物ミニ,29950,1,08:45:00", "1005,日経２２５先物ミニ,30100,1,15:15:00",
        "1005,日経２２５先物ミニ,3005,1,06:00:00",  "1006,日経２２５先物,0,1,08:45:00",
        "1006,日経２２５先物,40000.5,1,15:15:00",  "1006,日経２２５先物,4005,1,06:00:00",
        "1007,TOPIX先物,1490.5,1,08:45:00",     "1007,TOPIX先物,0,1,15:15:00",
        "1007,TOPIX先物,5005,1,06:00:00",       "1008,TOPIX先物ミニ,0,1,08:45:00",
        "1008,TOPIX先物ミニ,0,1,15:15:00",      "1008,TOPIX先物ミニ,6005,1,06:00:00",
        "1009,マザーズ先物,0,1,08:45:00",       "1009,マザーズ先物,0,1,15:15:00",
        "1009,マザーズ先物,7005,1,06:00:00"};
    for (const char* line : lines) {
        expected += platform::cp932FromUtf8(std::string(line) + stamp) + "\r\n";
    }
    EXPECT_EQ(testing::readBytes(folder / "order" / holdingschangefile), expected);
    // The chart stock of the start is the chart stock again, its series reloaded.
    EXPECT_EQ(store::currentstockcode, 1308);
    // The code alone would not show that the bars were loaded again: 8005 is the newest close of
    // stock 8, while the last instrument written, 1009, closes at 7005.
    EXPECT_FLOAT_EQ(store::dailybars[store::newestdayindex].close, 8005);
}

TEST_F(HoldingsChange, InBlindModeTheChartStockIsFoundAgainByItsMasterRow)
{
    minutes.write();
    store::blindmode = -1;
    store::currentstockselect(1308);
    // Blind mode hides the real code behind 10000, so the code can't lead back to the stock. Its
    // master row is noted here and compared after the write.
    ASSERT_EQ(store::currentstockcode, 10000);
    const int row = store::currentstockindex;
    EXPECT_EQ(holdingschangewrite({}), std::nullopt);
    EXPECT_EQ(store::currentstockindex, row);
    EXPECT_EQ(store::currentstockcode, 10000);
    EXPECT_FLOAT_EQ(store::dailybars[store::newestdayindex].close, 8005);
}

TEST_F(HoldingsChange, WithoutTheOrderProgramsFolderNothingIsWritten)
{
    settings::DadiVudeAppPath.clear();
    EXPECT_EQ(holdingschangewrite({}), "「株ぽるおーと」のフォルダが設定されていません。");
    // With an empty folder the bare file name would be a relative path, so the working directory
    // is where a stray file would appear.
    EXPECT_FALSE(fs::exists(fs::current_path() / holdingschangefile));
}

}  // namespace
}  // namespace qarn::realtime
