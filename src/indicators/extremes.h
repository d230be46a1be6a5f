#pragma once
// Highs, lows and extremes of a window: the extreme value, the bars since it, the widest
// range, the spread between the chart stock and the second stock, and the first close
// outside a price band. The window of n bars ending at the offset is cut at bar 1; bars
// without data that lead it are skipped, later ones take part with their zero prices and
// volume -1. A maximum takes a bar whose value is >= the best so far (ties go to the later
// bar), a minimum one whose value is <=. Results are not rounded; dflt comes back when
// the window holds no bar with data. What a caller wants of the bar that holds the
// extreme (its volume, its high and low, its date) comes with extremebar's result.

#include "indicators/series.h"
#include "platform/dates.h"
#include "store/price_tables.h"

namespace qarn::indicators {

enum class ExtremeField { high, low, close, volume, range };  // range: high - low
enum class ExtremeKind { maximum, minimum };

/// An extreme and the bar that holds it; an empty bar (no data) with dflt, and with the
/// start value -1e9 or 1e9 when no bar of the window reaches it.
struct ExtremeBar {
    float value;
    store::dailybar bar;
};

/// The extreme of one field over the window of a series, with its bar: highestpricedaily
/// is extremebar(dailyseries(), high, maximum, ...).value.
ExtremeBar extremebar(const Series& series, ExtremeField field, ExtremeKind kind, int n, int offset, int dflt);

/// The highest high and the lowest low of a window, each novalue where there is none.
struct PriceRange {
    float high;
    float low;
};

/// The highest high and the lowest low of the bars, from the first on, and whether one of
/// them has no data. A bar's value is taken when it beats the best so far; an equal value is
/// the same number, whichever bar holds it.
inline PriceRange scanrange(std::span<const store::dailybar> bars, bool& empty)
{
    PriceRange range{-1e9F, 1e9F};
    empty = false;
    for (const store::dailybar& bar : bars) {
        range.high = bar.high > range.high ? bar.high : range.high;
        range.low = bar.low < range.low ? bar.low : range.low;
        empty |= bar.empty();
    }
    return range;
}

/// The range of a window holding a bar without data: as many bars skipped at its start as
/// it holds without data.
PriceRange rangeskippingempty(std::span<const store::dailybar> bars);

/// highestprice and lowestprice of the window together (with nodefault), in one scan read
/// straight from the rows: what the stochastics take at every bar they look at.
inline PriceRange pricerange(const Series& series, int n, int offset)
{
    const auto window = cutwindow(series, n, offset);
    if (!window) {
        return {novalue, novalue};
    }
    const std::span<const store::dailybar> bars = series.bars(window->first, window->end);
    bool empty = false;
    const PriceRange range = scanrange(bars, empty);
    return empty ? rangeskippingempty(bars) : range;
}

/// A window extreme of one series: (n, offset, dflt) -> value.
using ExtremeOf = float (*)(int n, int offset, int dflt);

float highestpricedaily(int n, int offset, int dflt);
float highestpricesecond(int n, int offset, int dflt);
float highestpricemonthly(int n, int offset, int dflt);
float lowestpricedaily(int n, int offset, int dflt);
float lowestpricesecond(int n, int offset, int dflt);
float lowestpricemonthly(int n, int offset, int dflt);
float highestclosedaily(int n, int offset, int dflt);
float highestclosesecond(int n, int offset, int dflt);
float highestclosemonthly(int n, int offset, int dflt);
float lowestclosedaily(int n, int offset, int dflt);
float lowestclosesecond(int n, int offset, int dflt);
float lowestclosemonthly(int n, int offset, int dflt);
float maxvolumedaily(int n, int offset, int dflt);
float maxvolumesecond(int n, int offset, int dflt);
float maxvolumemonthly(int n, int offset, int dflt);
float minvolumedaily(int n, int offset, int dflt);
float minvolumesecond(int n, int offset, int dflt);
float minvolumemonthly(int n, int offset, int dflt);
float highestpriceweekly(int n, int offset, int dflt);
float lowestpriceweekly(int n, int offset, int dflt);
float highestcloseweekly(int n, int offset, int dflt);
float lowestcloseweekly(int n, int offset, int dflt);
float maxvolumeweekly(int n, int offset, int dflt);
float minvolumeweekly(int n, int offset, int dflt);
float barssincehighweekly(int n, int offset, int dflt);
float barssincelowweekly(int n, int offset, int dflt);
/// Largest margin sell balance of the weeks' margin rows (marginbars, row i with week i):
/// the window is cut, and its leading weeks skipped, by the weekly bars' data.
float marginsellmaxweekly(int n, int offset, int dflt);
/// Largest high - low.
float widestrangedaily(int n, int offset, int dflt);
/// Bars from the extreme bar to the offset bar (0 when the extreme lies on it).
float barssincehighdaily(int n, int offset, int dflt);
float barssincehighsecond(int n, int offset, int dflt);
float barssincehighmonthly(int n, int offset, int dflt);
float barssincelowdaily(int n, int offset, int dflt);
float barssincelowsecond(int n, int offset, int dflt);
float barssincelowmonthly(int n, int offset, int dflt);

/// Largest (smallest) daily close of the chart stock minus the second stock's over the
/// days on which both have data; ties keep the earlier day. valid says whether any day
/// was taken; without one the result is meaningless (0 for a window wholly without data).
float spreadmaximum(int n, int offset, bool& valid);
float spreadminimum(int n, int offset, bool& valid);

/// The first daily close of the window strictly above upper or below lower (whole yen).
/// Days without trading are passed over: their close of 0 is no price. close receives dflt
/// when no bar is found, else that bar's close and date its date (date is left alone
/// otherwise). The window's first bar must have data.
void bandbreakoutdaily(int upper, int lower, platform::DateTime& date, float& close, int n, int offset,
                       int dflt);

}  // namespace qarn::indicators
