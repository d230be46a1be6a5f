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

#include "platform/quote_link.h"
#include "realtime/feed/quote_cell.h"

namespace qarn::realtime {

/// A failure of a link request other than a refusal: it ends the link routine.
struct linkfailure {
    platform::QuoteLinkFailure failure;
};

/// One run of a link routine over the quote board's link: sets cell modes, marking a
/// refusal and throwing linkfailure for any other failure.
struct linkrun {
    bool refusedlink = false;
    void mode(quotecell& cell, int mode);
};

/// Links the probe cell to the symbol to see whether the feed knows it; a refused symbol
/// is retried as the code with each market suffix in turn (".T", ".OS", ".Q", ".OJ"), the
/// first accepted staying in symbol, and the symbol as it came back when all are refused.
/// A trading-terminal symbol is probed on the terminal and never retried. The probe link
/// is dropped at the end.
void symbolprobe(linkrun& run, std::string& symbol, const std::string& code, quotecell& probe);
/// Sets the cell's time-out (linktimeouttenths) and its topic and item.
void setlink(quotecell& cell, std::string topic, std::string item);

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
