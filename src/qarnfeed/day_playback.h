#pragma once
// A recorded day read back from the tick files (tick<code>.csv, kehaitick<code>.csv,
// eveningtick<code>.csv) and the quotes it builds up: last price, cumulative volume,
// open, high and low, and the best quotes with their quantities in shares, the rest of the
// recorded totals standing as the second level.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/dates.h"

namespace qarn::feed {

/// One recorded line: a trade (with its quotes) or, before an opening, the quotes alone.
struct TickEvent {
    double at = 0;  // seconds after midnight of the trading day; after midnight past 86,400
    std::int32_t code = 0;
    bool trade = false;
    std::string price;         // as recorded
    double quantity = 0;       // thousands of shares
    std::string ask;           // "0" when the cell was empty
    std::string bid;
    double askunits = 0;       // trading units
    double bidunits = 0;
    double asktotalunits = 0;  // all levels, trading units
    double bidtotalunits = 0;
};

/// The trading day of every recorded line of the codes, the newest one; nothing when no
/// file holds a line. Evening lines before 06:00 belong to the day before.
std::optional<platform::DateTime> newestrecordedday(const std::string& tickfolder,
                                                    const std::vector<std::int32_t>& codes);
/// The day's lines of the codes in time order (lines of one time keep the files' order).
std::vector<TickEvent> tickdayload(const std::string& tickfolder, const std::vector<std::int32_t>& codes,
                                   platform::DateTime day);

/// What one instrument's items show.
struct QuoteState {
    std::string open, high, low, last, ask, bid, askquantity, bidquantity;
    std::string askdeeper, biddeeper;  // the second level: the totals less the best
    long long volume = 0;  // shares
    bool traded = false;
};

/// The item names served; each has a text, empty while the day has no data for it.
bool quoteitemknown(const std::string& item);
/// The item's text; empty for an item without data.
std::string quoteitemtext(const QuoteState& state, const std::string& item);
/// Applies a line (quantities in shares by the trading unit); the items whose text changed,
/// in the order a quote window records them right: the quotes first, then the day's prices,
/// the last price, and the volume that makes the trade.
std::vector<std::string> quotestateapply(QuoteState& state, const TickEvent& event, int tradingunit);

}  // namespace qarn::feed
