#pragma once
// Bar ranges over a window: the average true range of the chart stock's daily and monthly
// bars and of the second stock's daily bars, and the range ratio, the share of the n bars
// before a reference bar whose range meets one of its prices.

namespace qarn::indicators {

/// Mean true range of the n bars ending offset bars before the newest (true range against
/// the close of the bar before, as directional movement takes it), unrounded. dflt when the
/// bar before the window is missing or has no data, when the window reaches past the newest
/// bar, and when the ranges add up to exactly 0 (n below 1 included). Bars without data
/// inside the window enter with their zero prices. A gap up from a close of 100 to a bar of
/// 110 to 120 has the true range 20.
float averagetruerangedaily(int n, int offset, int dflt);
float averagetruerangemonthly(int n, int offset, int dflt);
float averagetruerangesecond(int n, int offset, int dflt);
float averagetruerangeweekly(int n, int offset, int dflt);

/// The prices of the day so far that a quick analysis run sets; a price of 0 is not set.
struct IntradayPrices {
    float open = 0;
    float high = 0;
    float low = 0;
    float close = 0;
};

/// In percent, to two decimals (half away from zero): the share of the n bars before the
/// reference bar (offset bars before the newest) whose range [low, high] holds the
/// reference close (mode 0) or open (mode 2), or shares a price with the reference bar's
/// range (any other mode). dflt for n below 1, when the n bars do not fit before the
/// reference bar, when the first of them has no data, and when the reference bar lies past
/// the newest bar. At offset 0 each reference price set in intraday replaces the newest
/// bar's.
float rangeratiodaily(int n, int mode, int offset, int dflt, const IntradayPrices& intraday = {});
/// The same over the second stock's bars, always with the second stock's own prices.
float rangeratiosecond(int n, int mode, int offset, int dflt);

}  // namespace qarn::indicators
