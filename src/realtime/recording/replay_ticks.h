#pragma once
// The ticks of a recorded day loaded for a replay or a run over recorded data: stock after
// stock, each stock's ticks in time order.

#include <cstdint>

#include "platform/dates.h"
#include "platform/table.h"

namespace qarn::realtime {

struct replaytick {
    platform::DateTime ticktime = 0;
    std::int16_t minutefile = 0;  // number of the day's minute-bar day file
    std::int32_t code = 0;
    std::int16_t dataslot = 0;
    /// The open of the bar in hand: 0 as loaded; the quick analysis and the order reference
    /// price fill it.
    float baropen = 0;
    float price = 0;
    float cumulativevolume = 0;  // the day's traded shares up to this tick
    float bestask = 0;
    float bestbid = 0;
    float askquantity = 0;
    float bidquantity = 0;
    float asktotal = 0;
    float bidtotal = 0;
    std::int32_t ticknumber = 0;  // 1 for the stock's first tick of the day
    std::int16_t minuteslot = 0;
};

extern platform::Table<replaytick> replayticktable;

/// Start values (tests).
void replayticksreset();

}  // namespace qarn::realtime
