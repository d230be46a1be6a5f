#pragma once
// What the automatic-trading passes ask between their orders: whether a new order was
// filled (the holdings files of the automatic-order program), whether the broker has
// orders in progress, whether a hit withdraws an earlier one of its paired title, whether
// a reverse is due after an exit, and a wait that lets window events run.

#include <cstdint>

#include "realtime/screening/screening_state.h"

namespace qarn::realtime {

/// Mode 1 records the quantity of the stock held before its new order; mode 11 confirms
/// the fill (分足取得確認 1) when the holdings grew since; any other mode confirms at once.
void holdingscheck(std::int32_t code, autotradestate& state, std::int16_t mode);

/// 分足注文執行中 1 while positions are listed and the broker's orders-in-progress file holds
/// more than 10 bytes.
void ordersinprogresscheck();

/// The code to store for a new hit of title t at the time: the stock's, or negated when
/// it withdraws the newest earlier hit of its paired title within the interval (which is
/// then negated in the table and the day's result file as well).
std::int32_t resultpairwithdraw(std::int32_t code, int t, platform::DateTime hittime);

/// -1 when the reverse of the position in hand is due: the option on, not after its limit
/// time, and the newest close at a loss or at the entry price.
std::int16_t dotenduecheck();

/// Lets window events run until the seconds have passed on the clock, or midnight has.
void analysiswaitseconds(float seconds);

}  // namespace qarn::realtime
