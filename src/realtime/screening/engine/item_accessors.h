#pragma once
// The accessors of the real-time analysis items: each scans a window of minute slots of
// one stock's day (slot 1 is 09:00, slot s is s - 1 minutes later, slot 1440 08:59 of the
// next morning), skips the minutes without trades (volume -1) and returns a 32-bit value.
// Sums add in slot order in 32-bit floats. A rate "in percent of x" is value / x × 100, 0
// when x is 0. Slots outside 1 .. 1440 hold nothing; no accessor reads past a record.
//
// Look-back: when a window gives no 始値, 高値 or 安値, the value of the last traded minute
// at or before the window's start is taken. The book and quote values of a day without a
// trade up to the window's end are those of slot 1. 1e9 is the "nothing found" of the
// companion lows and highs.

#include <cstdint>
#include <optional>
#include <string>

#include "realtime/screening/engine/minute_stock_day.h"

namespace qarn::realtime {

/// What nothing found gives the running minimum and the companion values.
constexpr float itemnotfound = 1e9f;

/// How a caller applies the family's rules. The screening passes its order variable
/// BUYSELLINDEX; the real-time ranking always looks back and has no pre-open quote.
struct itemrules {
    /// Not 0: 高値, 安値 and the companion values do not look back before the window.
    std::int16_t buysellindex = 0;
    /// 売気配値 and 買気配値 take the quote of the untraded 16:30 slot while the clock stands
    /// from 16:25 to 16:30 (the evening session's pre-open).
    bool preopenquotes = true;
};

/// What the accessors take of a window's traded minutes, added up in one walk over them
/// (three sums side by side cost what one costs alone).
struct itemwindowsums {
    int start = 0;  // the window they were found for
    int end = 0;
    int firsttraded = 0;  // 0: no trade in the window
    float high = 0;
    float low = itemnotfound;
    float volume = 0;
    float priceticks = 0;
    float volumeticks = 0;
};

/// A window start .. end (both included) of one stock's day.
struct itemscan {
    minutedayview day;
    int start = 1;
    int end = store::minuteslotsperday;
    /// The window counts from the start of the session: 前日比, 前日比率 and the gap rates
    /// compare with the previous day's values; otherwise with the window's first trade.
    bool fromsessionstart = true;
    itemrules rules;
    /// The window's sums, found at the first accessor that asks for them.
    mutable std::optional<itemwindowsums> sums{};
};

/// The slots of a day the accessors read beyond its last trade, over any window, as the
/// clock now stands: slot 1, and while the evening session's pre-open is on, up to its
/// slot. A day read up to the later of this and its last trade gives every accessor what
/// the whole day gives.
int itemleastreach();

/// The screening's window: it counts from the session's start when it starts at slot 1.
itemscan screeningscan(minutedayview day, int start, int end, std::int16_t buysellindex = 0);

float realitemopen(const itemscan& scan);
float realitemhigh(const itemscan& scan);
float realitemlow(const itemscan& scan);
/// Close of the last trade at or before the end; without one the previous close when slot
/// 1 carries no close, else 0. An end below 1 gives 0.
float realitemcurrent(const itemscan& scan, float previousclose);
float realitemvolume(const itemscan& scan);
float realitempriceticks(const itemscan& scan);
float realitemvolumeticks(const itemscan& scan);
/// Current price less the reference: the previous close from the session's start, else the
/// close of the first trade from the window's start (or the last trade, when earlier) on;
/// that reference is written back.
float realitemchange(const itemscan& scan, float& reference);
float realitemchangerate(const itemscan& scan, float& reference);
float realitemrange(const itemscan& scan);
float realitemrangerate(const itemscan& scan, float previousclose);
float realitemuppershadow(const itemscan& scan, float previousclose);
float realitemlowershadow(const itemscan& scan, float previousclose);
/// The gap above the previous high (or above the high of the window's first trade, which
/// is written back) in percent of the current price.
float realitemgapup(const itemscan& scan, float& previoushigh, float previousclose);
float realitemgapdown(const itemscan& scan, float& previouslow, float previousclose);
float realitemaskqty(const itemscan& scan);
float realitemasktotal(const itemscan& scan);
float realitembidqty(const itemscan& scan);
float realitembidtotal(const itemscan& scan);
float realitemqtydiff(const itemscan& scan);
float realitemqtyrate(const itemscan& scan);
float realitemtotaldiff(const itemscan& scan);
float realitemtotalrate(const itemscan& scan);
float realitemaskprice(const itemscan& scan);
float realitembidprice(const itemscan& scan);
/// Best ask less the close at the last trade; without a trade slot 1's best ask less the
/// previous close, or 0 with the previous close set to 0 when slot 1 has no best ask.
float realitemaskdiff(const itemscan& scan, float& previousclose);
float realitembiddiff(const itemscan& scan, float& previousclose);
float realitemaskrate(const itemscan& scan, float& previousclose);
float realitembidrate(const itemscan& scan, float& previousclose);
/// The lowest low among the minutes of the window's highest high.
float realitemlowathigh(const itemscan& scan);
/// The highest high among the minutes of the window's lowest low.
float realitemhighatlow(const itemscan& scan);
/// "hh:nn:00" of the last trade at or before the end ("09:00:00" without one); hours after
/// midnight count from 0 (slot 1000 gives "01:39:00").
std::string lasttradetime(const itemscan& scan);

}  // namespace qarn::realtime
