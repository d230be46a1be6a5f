#pragma once
// The bounded oscillators: RSI, rank correlation (RCI), stochastics %K and %D and the
// volume ratio, each a percentage rounded to 0.1 (the RCI from -100 to +100). Each takes
// the period(s), the offset (0 = last bar) and dflt, returned when no value exists.

#include <vector>

namespace qarn::indicators {

class Series;

/// Rises / (rises + falls) of the n closes ending at the offset against each previous
/// close; needs the bar before the window and data on its first bar.
float rsidaily(int n, int offset, int dflt);
float rsisecond(int n, int offset, int dflt);
float rsimonthly(int n, int offset, int dflt);
float rsiweekly(int n, int offset, int dflt);
/// The RSI at every bar of a series, bit for bit the value at each bar's offset:
/// values[i - 1] for bar i, dflt where there is none.
std::vector<float> rsiseries(const Series& series, int n, int dflt);

/// Spearman rank correlation of the n closes with their dates (rising closes give +100);
/// equal closes share the mean of their ranks. Periods below 2 give dflt.
float rcidaily(int n, int offset, int dflt);
float rcisecond(int n, int offset, int dflt);
float rcimonthly(int n, int offset, int dflt);
float rciweekly(int n, int offset, int dflt);

/// Position of the close in the n-bar high-low range, in percent.
float stochastickdaily(int n, int offset, int dflt);
float stochasticksecond(int n, int offset, int dflt);
float stochastickmonthly(int n, int offset, int dflt);
float stochastickweekly(int n, int offset, int dflt);

/// Sum over m bars of (close - low) over the sum of (high - low) of their n-bar windows;
/// needs n + m bars up to the offset and data on the bar before the earliest window.
float stochasticddaily(int n, int m, int offset, int dflt);
float stochasticdsecond(int n, int m, int offset, int dflt);
float stochasticdmonthly(int n, int m, int offset, int dflt);
float stochasticdweekly(int n, int m, int offset, int dflt);

/// Volume on rising bars (half on unchanged) over all volume, reaching back from the
/// offset until n bars with a volume above 0 are found; a bar without data before that
/// gives dflt.
float volumeratiodaily(int n, int offset, int dflt);
float volumeratiomonthly(int n, int offset, int dflt);
float volumeratiosecond(int n, int offset, int dflt);
float volumeratioweekly(int n, int offset, int dflt);

}  // namespace qarn::indicators
