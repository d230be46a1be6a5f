#pragma once
// The last step of one quote row update, where all the steps of one live update are put
// together: the update folded into the stock's minute of today's minute files and its tick
// run, a line of the stock's tick file for each trade, the standing quotes in its
// quote-tick file in the last minute before each opening, and before the first trade of
// the day, in the 8 o'clock hour, the quotes alone in the 09:00 minute; and, for the
// dispatch, today's bar of the stock. The tick line, the quote-tick line, the minute, the
// tick run and today's bar are one update under one intent (update_steps.h): a file that
// cannot be written leaves none of them changed, is noted once in the retry trace, and the
// next update is tried afresh; a kill leaves them as before or, once the next start makes
// the update's intent, as after. While the quote link delivers, the updates are taken into
// one batch (live_batch.h).

#include <string>

namespace qarn::realtime {

/// The texts of one update of a quote row, as the dispatch takes them from its cells.
struct tickupdate {
    std::string open;
    std::string high;
    std::string low;
    std::string last;
    std::string volume;  // the day's cumulative volume in shares, "0" without volume
    std::string slot;    // the minute slot, 1 .. 1440
    std::string pricecount;
    std::string tickcount;
    std::string askquantity;  // quantities in trading units
    std::string asktotal;
    std::string bidquantity;
    std::string bidtotal;
    std::string askprice;  // "0" when the cell is empty
    std::string bidprice;
};

/// Writes one update of board row `row` (0-based) whose stock has the data slot; with
/// `withtodaybar`, today's bar of the stock from the update's texts (todaybarof) in the
/// same update, or alone where the update stores no minute.
void tickcsvwrite(int row, int dataslot, const tickupdate& update, bool withtodaybar = false);

}  // namespace qarn::realtime
