#pragma once
// Linking the quote board's cells to the quote feed: the price and quote cells of a row
// (rsslinkconnect), or its margin and lending cells (marginlinkconnect), after a probe of
// the row's symbol that retries the market suffixes when the feed refuses it; and dropping
// them (rsslinkdisconnect).
//
// The selector chooses the board rows: quoterowcount selects every row, a smaller value
// the one board index equal to it, a larger value none.

#include <cstdint>
#include <string>

namespace qarn::realtime {

/// Links the selected rows' cells, then turns their first values into the board's texts
/// (number texts, the change from the previous close, the tracked day ranges) and resets
/// their watch state. A failure other than a refusal ends it with the rows not reached
/// unlinked: traced, and told (unless an automatic restart or the watchdog runs).
void rsslinkconnect(std::int16_t selector);
/// Drops the links of the selected rows' cells (the change cell's margin link included);
/// the texts stay.
void rsslinkdisconnect(std::int16_t selector);
/// Links the selected rows' margin and lending cells in place of the prices.
void marginlinkconnect(std::int16_t selector);

/// The message of a link failure; the price links' names the trading terminal too.
std::string linkfailuremessage(int number, const std::string& description, bool prices);

}  // namespace qarn::realtime
