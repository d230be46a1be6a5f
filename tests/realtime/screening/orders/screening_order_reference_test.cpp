/*
 * Checks the price from which an automatic order is placed, for live quotes, recorded rows, the
 * open of a bar and a daily bar. The inputs are global: the trade settings, the quotes in
 * screeningwindow and the replay row in hand. Each test fills them, calls orderreferenceprice and
 * reads price and time back from the global autoorder. The fixture resets that state so that no
 * test sees the quotes or held price of another. Expected prices are a start price plus whole
 * ticks, whose size ticksize gives from code and price.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "platform/dates.h"
#include "realtime/orders/order_program.h"
#include "realtime/recording/replay_ticks.h"
#include "realtime/screening/orders/order_reference.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/price_tables.h"

namespace qarn::realtime {
namespace {

// The upper end of a band still belongs to it: 1301 moves by 1 at 3000 and by 5 at 3001. Codes
// 1005 to 1009 are decided before the bands, so 1005 at 30000 gives 5 where 1301 gives 10.
TEST(ScreeningTickSize, CodesThenBandsFromTheTop)
{
    struct tickcase {
        std::int32_t code;
        float price;
        float tick;
    };
    // The prices just above 30000000 and 50000000 are 30000002 and 50000004 because a float has 24
    // significant bits: its neighbours there lie 2 and 4 apart, so 30000001 could not be held.
    for (const tickcase& c : std::vector<tickcase>{
             {1005, 30000, 5}, {1006, 30000, 10}, {1007, 100, 0.5f}, {1008, 100, 0.5f}, {1009, 100, 0.5f},
             {1301, 0, 1}, {1301, 3000, 1}, {1301, 3001, 5}, {1301, 5000, 5}, {1301, 5001, 10},
             {1301, 30000, 10}, {1301, 30001, 50}, {1301, 50000, 50}, {1301, 50001, 100},
             {1301, 300000, 100}, {1301, 300001, 500}, {1301, 500000, 500}, {1301, 500001, 1000},
             {1301, 3000000, 1000}, {1301, 3000001, 5000}, {1301, 5000000, 5000}, {1301, 5000001, 10000},
             {1301, 30000000, 10000}, {1301, 30000002, 50000}, {1301, 50000000, 50000},
             {1301, 50000004, 100000}}) {
        EXPECT_EQ(ticksize(c.code, c.price), c.tick) << c.code << " " << c.price;
    }
}

class ScreeningOrderReference : public ::testing::Test {
protected:
    void SetUp() override
    {
        settings::resetsettings();
        screeningwindowreset();
        replayticksreset();
        orderprogramreset();
        // A call can leave the held price as it was, as the 777 case in Live shows, so a price
        // from an earlier test must not remain.
        autoorder = orderrecord{};
    }
    void TearDown() override
    {
        settings::resetsettings();
        screeningwindowreset();
        replayticksreset();
        // The daily bars are filled by RowWithoutPricesTakesTheDailyClose and would otherwise
        // reach later tests.
        store::resetpricetables();
    }

    void quotes(float last, float ask, float bid)
    {
        screeningwindow.quotelastprice = last;
        screeningwindow.quotebestask = ask;
        screeningwindow.quotebestbid = bid;
    }
    /// A replay row in hand over recorded data.
    replaytick& row(platform::DateTime time, float price, float ask, float bid)
    {
        screeningwindow.recordeddatamode = -1;
        replayticktable.push_back(replaytick{});
        // The table counts from 1, so its size after the push is the index of the row just added.
        screeningwindow.currenttickrow = static_cast<std::int32_t>(replayticktable.size());
        replaytick& r = replayticktable[screeningwindow.currenttickrow];
        r.ticktime = time;
        r.price = price;
        r.bestask = ask;
        r.bestbid = bid;
        return r;
    }
    static float price() { return autoorder.tickpriceasfloat(); }

    // Bound to the global record itself, so an option set here is the one the tested code reads.
    settings::realtimesettingsrecord& options = settings::realtimesettings;
};

TEST_F(ScreeningOrderReference, Live)
{
    const platform::DateTime now = platform::dateSerial(2026, 12, 18) + platform::timeSerial(10, 0, 0);
    platform::FixedClock clock(now);
    options.AutoDealTradeType_Option = 0;  // 現物買い
    quotes(2500, 2501, 2499);
    orderreferenceprice(1301, orderkind::neworder, 0, 2, 0);
    // Two ticks of 1 above the last price 2500; the count is signed, so -3 gives 2497 below.
    EXPECT_EQ(price(), 2502);
    EXPECT_EQ(autoorder.ticktime(), now);
    orderreferenceprice(1301, orderkind::neworder, 0, -3, 0);
    EXPECT_EQ(price(), 2497);
    orderreferenceprice(1301, orderkind::neworder, 1, 0, 0);  // market: the best ask
    EXPECT_EQ(price(), 2501);
    orderreferenceprice(1301, orderkind::reverse, 1, 0, 0);   // the reverse sells: the best bid
    EXPECT_EQ(price(), 2499);
    // An exit with 指し値 from the last price.
    options.AutoDealTradeType2_Option = 5;  // 先物買い
    options.AutoDealMarketOrderKbn2_Option = 0;
    quotes(30000, 30005, 29995);
    // The last argument is the tick count of the exit: code 1006 moves by 10, so 30000 + 1 x 10 =
    // 30010. The 1 in third place does not make this exit a market order, which would have given
    // 30005 or 29995.
    orderreferenceprice(1006, orderkind::exit, 1, 0, 1);
    EXPECT_EQ(price(), 30010);
    // Missing quotes fall back to whichever is not 0.
    options.AutoDealTradeType_Option = 0;
    quotes(1200, 0, 0);
    orderreferenceprice(1301, orderkind::neworder, 1, 0, 0);
    EXPECT_EQ(price(), 1200);
    quotes(0, 0, 1100);
    orderreferenceprice(1301, orderkind::neworder, 1, 0, 0);
    EXPECT_EQ(price(), 1100);
    // The fallback also fills in the missing last price, so the call changes the quotes it reads.
    EXPECT_EQ(screeningwindow.quotelastprice, 1100);
    quotes(0, 0, 0);
    orderreferenceprice(1301, orderkind::neworder, 1, 0, 0);
    EXPECT_EQ(price(), 0);
    // No trade kind chosen: the price the record held stays.
    options.AutoDealTradeType_Option = -1;
    autoorder.settickprice(777);
    quotes(2500, 2501, 2499);
    orderreferenceprice(1301, orderkind::neworder, 1, 0, 0);
    EXPECT_EQ(price(), 777);
}

TEST_F(ScreeningOrderReference, RecordedRows)
{
    const platform::DateTime day = platform::dateSerial(2026, 12, 18);
    options.AutoDealTradeType_Option = 0;
    row(day + platform::timeSerial(10, 0, 0), 1000, 1001, 999);
    orderreferenceprice(1301, orderkind::neworder, 1, 0, 0);
    EXPECT_EQ(price(), 1001);
    // Over recorded data the order takes the time of the row, not that of the clock.
    EXPECT_EQ(autoorder.ticktime(), day + platform::timeSerial(10, 0, 0));
    row(day + platform::timeSerial(10, 1, 0), 1000, 1002, 1002);  // ask equal to bid: the price
    orderreferenceprice(1301, orderkind::neworder, 1, 0, 0);
    EXPECT_EQ(price(), 1000);
    // Right after a skip the row's price, once.
    row(day + platform::timeSerial(10, 2, 0), 1000, 1003, 999);
    screeningwindow.closeentry.skipped = -1;
    orderreferenceprice(1301, orderkind::neworder, 1, 0, 0);
    EXPECT_EQ(price(), 1000);
    // The call uses the flag up. The limit order after it therefore runs without the skip and
    // gives 1000 + 2 = 1002.
    EXPECT_EQ(screeningwindow.closeentry.skipped, 0);
    // A limit price in the tick-file run counts from the row's own price.
    orderreferenceprice(1301, orderkind::neworder, 0, 2, 0);
    EXPECT_EQ(price(), 1002);
}

TEST_F(ScreeningOrderReference, QuickAnalysisTradesAtTheOpen)
{
    const platform::DateTime day = platform::dateSerial(2026, 12, 18);
    screeningwindow.entryatopen = -1;
    screeningwindow.quickopenprice = 1000;
    struct opencase {
        std::int16_t tradekind;
        int hour;
        int minute;
        float expected;
    };
    // Price, ask and bid of the row (1005, 1006, 1004) differ from the open 1000, so a wrong
    // source shows. Away from an auction a buy pays one tick more, 1001, and a sell gets one less,
    // 999; at 15:00 the open itself is taken.
    for (const opencase& c : std::vector<opencase>{{0, 9, 5, 1001}, {0, 15, 0, 1000}, {2, 9, 5, 999}}) {
        options.AutoDealTradeType_Option = c.tradekind;
        replaytick& r = row(day + platform::timeSerial(c.hour, c.minute, 0), 1005, 1006, 1004);
        r.baropen = 1000;
        orderreferenceprice(1301, orderkind::neworder, 1, 0, 0);
        EXPECT_EQ(price(), c.expected) << c.tradekind << " " << c.hour;
    }
    // Limit prices count from the bar's open.
    orderreferenceprice(1301, orderkind::neworder, 0, 3, 0);
    EXPECT_EQ(price(), 1003);
}

TEST_F(ScreeningOrderReference, AuctionTimesChangedWithTheTradingHours)
{
    screeningwindow.entryatopen = -1;
    screeningwindow.quickopenprice = 1000;
    options.AutoDealTradeType_Option = 0;
    struct auctioncase {
        int year, month, day, hour, minute;
        bool auction;
    };
    // The dates stand on either side of two changes. From 2016/7/19 the times 9:00 and 3:00 no
    // longer count as auctions while 5:30 does, and from 2021/9/21 5:30 gives way to 6:00. The
    // match is to the minute: 16:30 counts, 16:31 does not.
    for (const auctioncase& c : std::vector<auctioncase>{{2016, 7, 15, 9, 0, true},
                                                         {2016, 7, 19, 9, 0, false},
                                                         {2016, 7, 15, 3, 0, true},
                                                         {2016, 7, 19, 3, 0, false},
                                                         {2016, 7, 19, 5, 30, true},
                                                         {2021, 9, 20, 5, 30, true},
                                                         {2021, 9, 21, 5, 30, false},
                                                         {2021, 9, 21, 6, 0, true},
                                                         {2026, 12, 18, 8, 45, true},
                                                         {2026, 12, 18, 16, 30, true},
                                                         {2026, 12, 18, 16, 31, false}}) {
        row(platform::dateSerial(c.year, c.month, c.day) + platform::timeSerial(c.hour, c.minute, 0), 1000, 1001, 999);
        orderreferenceprice(1301, orderkind::neworder, 1, 0, 0);
        // An auction fills at the open 1000; at other times the buy costs one tick more.
        EXPECT_EQ(price(), c.auction ? 1000 : 1001) << c.year << "/" << c.month << "/" << c.day << " " << c.hour << ":"
                                                     << c.minute;
    }
}

TEST_F(ScreeningOrderReference, RowWithoutPricesTakesTheDailyClose)
{
    const platform::DateTime day = platform::dateSerial(2026, 12, 17);
    store::dailybars.reset(2);
    store::dailybars[1] = {day - 1, 900, 910, 890, 905, 100};
    store::dailybars[2] = {day, 950, 980, 940, 970, 100};
    store::newestdayindex = 2;
    options.AutoDealTradeType_Option = 0;
    // At 02:00 on the 18th the row still belongs to the trading day of the 17th, so bar 2 is the
    // one looked up. All three prices are 0, which is what calls for the daily bar.
    replaytick& r = row(day + 1 + platform::timeSerial(2, 0, 0), 0, 0, 0);  // the night of the 17th
    orderreferenceprice(1301, orderkind::neworder, 0, 1, 0);
    EXPECT_EQ(store::displayendindex, 2);
    EXPECT_EQ(r.baropen, 950);
    EXPECT_EQ(r.price, 970);
    // 950 + 1 x 1; counted from the close 970 it would be 971.
    EXPECT_EQ(price(), 951);  // the limit from the day's open
}

}  // namespace
}  // namespace qarn::realtime
