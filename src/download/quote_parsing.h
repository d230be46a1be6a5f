#pragma once
// The quote parsers of the intraday polling: each reads the page of dailydata.txt, finds
// the polled stock's quote (time of the last trade, last price, volume, open, high, low)
// and writes it for the stores to dailyupdate.txt (the minute slot, then the quote line)
// and dailyupdate2.txt (today as yyyymmdd, then the quote line); a parse that finds no
// valid quote leaves both files empty. The quote line is the stock's code, listing code
// and name text as the polled list holds them, then open, high, low, last and the volume
// in thousands of shares.
//
// Two page layouts: labelled values (取引値, 出来高, 始値, 高値, 安値), read by the polling,
// and a table of fixed positions. A batch parser reads one stock of a page of several and
// goes on from resumeline.

#include <optional>
#include <string>
#include <string_view>

#include "download/polling_tables.h"
#include "download/quote_pages.h"

namespace qarn::download {

/// The label layout, the stock at pollindex; sets quotewritten when it wrote a quote.
void quotelabelparse();
/// The label layout, the stock at the list index, from resumeline on; moves resumeline to
/// the line of the stock's low (1 when the stock was not found or the low stands on the
/// last line or later).
void quotelabelparsebatch(int index);
/// The table layout, the stock at pollindex: the page is taken to hold that stock alone.
void quotetableparse();
/// The table layout, the stock at the list index, from resumeline on.
void quotetableparsebatch(int index);

/// The minute slot of a quote time "h:mm" (09:00 is 1, one slot a minute with no gap for
/// the midday break); nothing for a text without ":" (a date) or whose hour or minute is
/// no number.
std::optional<int> quotetimeslot(std::string_view time);

/// What a parse of a page's lines found for a stock, and the line at which a batch parse
/// goes on.
struct quoteparse {
    bool found = false;
    quotetexts texts;
    int nextline = 1;
};
/// The readings behind the parsers above, over a page already cut (UTF-8).
quoteparse labelpageread(const quotepage& page, const pollingentry& entry, int first);
quoteparse tablepageread(const quotepage& page, const pollingentry& entry, int first, bool batch);

/// Writes the two work files for the stock: the quote when it is valid (true), else both
/// files empty (false).
bool quoteworkfileswrite(const pollingentry& entry, const quoteparse& parse);

}  // namespace qarn::download
