/*
 * Works out the moment and price that autoorder carries, from live quotes or from the replay row
 * in hand. Both paths turn the chosen trade kind into a side, the side into ask, bid or last
 * price, and end in limitprice, which replaces that price by the reference plus ticks for a limit
 * order. They also write to shared state: the live path may fill the window's last price, and the
 * replay path may clear the skipped mark, fill the row's open and price and move the chart's
 * display end. With no side chosen, the tick price already in autoorder is an input, so its value
 * before the call matters.
 */
#include "realtime/screening/orders/order_reference.h"

#include <array>
#include <string>

#include "common/session_time.h"
#include "platform/clock.h"
#include "platform/dates.h"
#include "realtime/orders/order_program.h"
#include "realtime/recording/replay_ticks.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"

namespace qarn::realtime {

float ticksize(std::int32_t code, float price)
{
    // These five codes return before the bands are looked at, so the price plays no part for them:
    // 1006 at a price of 2000 gives 10, not 1.
    if (code == 1005) {
        return 5;
    }
    if (code == 1006) {
        return 10;
    }
    if (code == 1007 || code == 1008 || code == 1009) {
        return 0.5f;
    }
    struct band {
        float upto;
        float tick;
    };
    static constexpr std::array<band, 10> bands = {{{3000, 1},
                                                    {5000, 5},
                                                    {30000, 10},
                                                    {50000, 50},
                                                    {300000, 100},
                                                    {500000, 500},
                                                    {3000000, 1000},
                                                    {5000000, 5000},
                                                    {30000000, 10000},
                                                    {50000000, 50000}}};
    // The first bound not below the price decides, so the bands must stay in ascending order. 3000
    // gives 1, while 3001 passes the first band and gives 5. A price of 0 ends in the first band
    // as well.
    for (const band& b : bands) {
        if (price <= b.upto) {
            return b.tick;
        }
    }
    // Reached only above the last bound, 50000000.
    return 100000;
}

namespace {

enum class side { none, buy, sell, delivery };

/// The side of the order from the trade kind chosen in the window (-1: none).
side orderside(orderkind kind)
{
    const auto& options = settings::realtimesettings;
    if (kind == orderkind::exit) {
        switch (options.AutoDealTradeType2_Option) {
        case 1: case 5: return side::buy;            // 信用買い, 先物買い
        case 0: case 2: case 6: return side::sell;   // 現物売り, 信用売り, 先物売り
        case 3: case 4: return side::delivery;       // 現渡し, 現引き
        default: return side::none;
        }
    }
    side opening = side::none;
    switch (options.AutoDealTradeType_Option) {
    case 0: case 1: case 3: opening = side::buy; break;  // 現物買い, 信用買い, 先物買い
    case 2: case 4: opening = side::sell; break;         // 信用売り, 先物売り
    default: return side::none;
    }
    // An unknown option has already returned none, so only buy or sell is turned round here; none
    // would otherwise come out as buy. With option 1 (信用買い) a reverse is a sell.
    if (kind == orderkind::reverse) {
        return opening == side::buy ? side::sell : side::buy;
    }
    return opening;
}

// A buy is priced at the ask and a sell at the bid. Side none gets the current price back, which
// both callers take from autoorder.
float sideprice(side s, float last, float ask, float bid, float current)
{
    switch (s) {
    case side::buy: return ask;
    case side::sell: return bid;
    case side::delivery: return last;
    default: return current;
    }
}

/// The limit price from the reference, when the order is a limit order; else the price.
float limitprice(orderkind kind, std::int16_t marketflag, std::int32_t newid, std::int32_t exitid, float reference,
                 float tick, float price)
{
    if (kind == orderkind::exit) {
        // An exit goes by its own option and exitid and does not look at marketflag. The id is a
        // signed number of ticks: reference 4000, tick 5 and exitid -2 give 3990.
        if (settings::realtimesettings.AutoDealMarketOrderKbn2_Option == 0) {  // 指し値
            return static_cast<float>(static_cast<double>(reference) + static_cast<double>(tick) * exitid);
        }
        return price;
    }
    if (marketflag == 0) {
        return static_cast<float>(static_cast<double>(reference) + static_cast<double>(tick) * newid);
    }
    return price;
}

/// True at the auction moments of recorded data, which changed with the trading hours.
bool auctiontime(platform::DateTime moment)
{
    // Times must match to the second, and dates are compared as text, which orders them correctly
    // only in the table's zero-padded year/month/day form. 09:00:00 counts on 2016/07/15 but no
    // longer on 2016/07/19, because until is exclusive.
    const std::string time = platform::formatTime(moment);
    const std::string date = platform::formatDate(moment);
    struct auction {
        const char* time;
        const char* from;   // inclusive; "" from the start
        const char* until;  // exclusive; "" without end
    };
    static constexpr std::array<auction, 9> auctions = {{{"08:45:00", "", ""},
                                                         {"09:00:00", "", "2016/07/19"},
                                                         {"15:00:00", "", ""},
                                                         {"15:30:00", "", ""},
                                                         {"16:00:00", "", ""},
                                                         {"16:30:00", "", ""},
                                                         {"03:00:00", "", "2016/07/19"},
                                                         {"05:30:00", "2016/07/19", "2021/09/21"},
                                                         {"06:00:00", "", ""}}};
    for (const auction& a : auctions) {
        if (time == a.time && date >= a.from && (*a.until == '\0' || date < a.until)) {
            return true;
        }
    }
    return false;
}

void livereference(std::int32_t code, orderkind kind, std::int16_t marketflag, std::int32_t newid,
                   std::int32_t exitid)
{
    auto& window = screeningwindow;
    autoorder.setticktime(platform::now());
    float price = sideprice(orderside(kind), window.quotelastprice, window.quotebestask, window.quotebestbid,
                            autoorder.tickpriceasfloat());
    const float tick = ticksize(code, window.quotelastprice);
    // A quote of 0 counts as missing, and last, ask and bid are tried in that order. Ask or bid is
    // also stored as the last price, because limitprice takes its reference from there. With all
    // three at 0 the price stays 0.
    if (price == 0) {
        if (window.quotelastprice != 0) {
            price = window.quotelastprice;
        } else if (window.quotebestask != 0) {
            price = window.quotelastprice = window.quotebestask;
        } else if (window.quotebestbid != 0) {
            price = window.quotelastprice = window.quotebestbid;
        }
    }
    autoorder.settickprice(limitprice(kind, marketflag, newid, exitid, window.quotelastprice, tick, price));
}

/// The chart stock's daily bar of the row's trading day: the row's open and price, and the
/// chart's display end.
float dailyfallback(replaytick& row)
{
    const int index = store::datesearchdaily(common::sessiondatebefore9(row.ticktime));
    // Without a daily bar the row and the display end stay as they were, and the caller's price
    // remains 0.
    if (index < 1 || !store::dailybars.contains(index)) {
        return 0;
    }
    store::displayendindex = index;
    row.baropen = store::dailybars[index].open;
    row.price = store::dailybars[index].close;
    return row.price;
}

// The price is settled in steps, a later one overriding an earlier one: the side's quote, the
// row's own price, the bar open, and the daily close if it is still 0.
void recordedreference(std::int32_t code, orderkind kind, std::int16_t marketflag, std::int32_t newid,
                       std::int32_t exitid)
{
    auto& window = screeningwindow;
    // Without a current row autoorder keeps both its former time and its former price.
    if (!replayticktable.contains(window.currenttickrow)) {
        return;
    }
    replaytick& row = replayticktable[window.currenttickrow];
    autoorder.setticktime(row.ticktime);
    const side s = orderside(kind);
    float price = sideprice(s, row.price, row.bestask, row.bestbid, autoorder.tickpriceasfloat());
    // Equal quotes are passed over like a price of 0, provided the row has a price: ask and bid
    // both 1500 with a row price of 1498 give 1498.
    if ((price == 0 || row.bestask == row.bestbid) && row.price != 0) {
        price = row.price;
    }
    // The mark works once: it is cleared here, so the next order goes by the quotes again.
    if (window.closeentry.skipped == -1) {
        price = row.price;
        window.closeentry.skipped = 0;
    }
    const float tick = ticksize(code, row.price);
    // A reverse counts as an entry here; only an exit looks at exitatopen.
    const bool atopen = kind == orderkind::exit ? window.exitatopen == -1 : window.entryatopen == -1;
    if (atopen) {
        const float open = window.quickopenprice;
        // At an auction moment every side gets the open itself. Otherwise a buy or sell is put one
        // tick to its disadvantage: open 1000 with tick 1 gives 1001 for a buy and 999 for a sell.
        // Side none then keeps the price from the steps above.
        if (auctiontime(row.ticktime)) {
            price = open;
        } else if (s == side::buy) {
            price = open + tick;
        } else if (s == side::sell) {
            price = open - tick;
        } else if (s == side::delivery) {
            price = open;
        }
    }
    // Must run before the reference is read, since it also fills the row's open and price. With a
    // daily open of 990 and close of 1005, a market order takes 1005 and a limit order counts from
    // 990.
    if (price == 0) {
        price = dailyfallback(row);
    }
    // The rows of a tick-file run carry no bar open: their own price is the reference.
    const float reference = row.baropen != 0 ? row.baropen : row.price;
    autoorder.settickprice(limitprice(kind, marketflag, newid, exitid, reference, tick, price));
}

}  // namespace

void orderreferenceprice(std::int32_t code, orderkind kind, std::int16_t marketflag, std::int32_t newid,
                         std::int32_t exitid)
{
    if (screeningwindow.recordeddatamode == -1) {
        recordedreference(code, kind, marketflag, newid, exitid);
    } else {
        livereference(code, kind, marketflag, newid, exitid);
    }
}

}  // namespace qarn::realtime
