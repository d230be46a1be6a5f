#pragma once
// The moment and price an order record carries: the price the order is expected to trade
// at, or, for a limit order, the price a number of ticks away from the reference.

#include <cstdint>

namespace qarn::realtime {

/// The price step of one tick: fixed for the futures codes, else by price band, a price on
/// a band's bound taking the smaller tick.
float ticksize(std::int32_t code, float price);

/// What the order is: a new order or a cancel (0), an exit (1) or a reverse (2).
enum class orderkind : std::int16_t { neworder = 0, exit = 1, reverse = 2 };

/// Sets autoorder's ticktime and tickprice for an order of the stock: live from the
/// window's last price and best quotes (falling back to whichever is not 0); over recorded
/// data from the replay row in hand, the quick analysis's bar open when it trades at the
/// open, or the chart stock's daily close. A limit price (market flag 0, or an exit with
/// 指し値 chosen) is the reference plus the tick times the price id.
void orderreferenceprice(std::int32_t code, orderkind kind, std::int16_t marketflag, std::int32_t newid,
                         std::int32_t exitid);

}  // namespace qarn::realtime
