#pragma once
// The Ichimoku lines at one bar. The turn and base lines are one procedure with different
// periods: the midpoint of the highest high and the lowest low of n bars. Nothing is
// rounded. A zero midpoint gives
// dflt on the daily and second-stock series, 0 on the monthly and weekly series.

namespace qarn::indicators {

float ichimokulinedaily(int n, int offset, int dflt);
float ichimokulinesecond(int n, int offset, int dflt);
float ichimokulinemonthly(int n, int offset, int dflt);
float ichimokulineweekly(int n, int offset, int dflt);

/// Mean of the n- and m-bar lines computed shift - 1 bars before the offset.
float leadingspan1daily(int n, int m, int shift, int offset, int dflt);
float leadingspan1second(int n, int m, int shift, int offset, int dflt);
float leadingspan1monthly(int n, int m, int shift, int offset, int dflt);
float leadingspan1weekly(int n, int m, int shift, int offset, int dflt);

/// The n-bar line computed shift - 1 bars before the offset.
float leadingspan2daily(int n, int shift, int offset, int dflt);
float leadingspan2second(int n, int shift, int offset, int dflt);
float leadingspan2monthly(int n, int shift, int offset, int dflt);
float leadingspan2weekly(int n, int shift, int offset, int dflt);

/// The close n - 1 bars after the offset bar, which must have data.
float laggingspandaily(int n, int offset, int dflt);
float laggingspansecond(int n, int offset, int dflt);
float laggingspanmonthly(int n, int offset, int dflt);
float laggingspanweekly(int n, int offset, int dflt);

}  // namespace qarn::indicators
