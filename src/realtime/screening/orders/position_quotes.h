#pragma once
// What the passes look up for a position or an order from the stock's minute-bar day
// files: the highs and lows before and after a position's entry, the quick analysis's day
// so far, the last price and best quotes, and the entry price of a position-list line.

#include <cstdint>
#include <string>

#include "formula/inputs.h"

namespace qarn::realtime {

/// The highs and lows after and before the entry of a position of the stock (data slot)
/// entered at `entryslot` on the date and time in track.date and track.time, into the
/// track's highafter … highatlowbefore. The days run from the day in hand (the simulated
/// day's file over recorded data, else the chosen day file) back to the entry's day; a
/// BUYSELLINDEX not 0 moves the entry slot and stops the look-back. When the entry's day
/// is older than every day file, the values before the entry are 0 (none).
void positionhighlow(int dataslot, int entryslot, std::int16_t buysellindex, formula::AcquisitionTrack& track);
/// The same in the quick analysis: the entry's day is the first one back that is not
/// after it, and the day in hand ends at the bar in hand.
void positionhighlowquick(int dataslot, int entryslot, std::int16_t buysellindex, formula::AcquisitionTrack& track);

/// The quick analysis's open, high, low and current price of the day in hand up to the bar
/// in hand, into inputs.intradayopen … intradayclose.
void quicktodaybar(int dataslot, std::int16_t buysellindex, formula::FormulaInputs& inputs);

/// The stock's last price and best quotes of the chosen day file into the window's
/// quotelastprice, quotebestask and quotebestbid; before the day's first trade the last
/// close of the day file before (with the given previous close), which also stands in for
/// a missing quote. Day file 1 has no day before it.
void stockquotesread(int dataslot, float previousclose);

/// The entry price of a position-list line of the received stock (row of receivedstocks):
/// the price text, except for an opening or closing market order, whose price is the
/// auction's once the clock has passed it; until then the position list is read again at
/// the next pass.
float entrypriceadjust(int receivedindex, const std::string& pricetext, const std::string& datetimetext);

}  // namespace qarn::realtime
