#pragma once
// The least-squares line through the closes of n bars ending offset bars before a
// series' newest bar (0 the newest, negative earlier), against x = 1 (oldest) .. n
// (newest): its value at x = 0 (the intercept), its slope and the correlation
// coefficient of x and the closes. One set for each of the chart stock's daily, weekly
// and monthly bars and the second stock's daily bars.
//
// Every call leaves its window in the fit arrays of its series (indicator_tables.h,
// rows 1 .. n, filled from the newest bar back as far as the call got, the rest 0), which
// the charts read after their calls. dflt comes back when n is below 1, when the window
// would begin before the first bar or reach past the newest, when a bar of it has no
// data (or a close equal to dflt), and when the closes define no line or no correlation
// (n of 1, or all closes equal for the correlation).
//
// Closes 10, 12, 14 give the intercept 8, the slope 2 and the correlation 1.

namespace qarn::indicators {

float regressioninterceptdaily(int n, int offset, int dflt);
float regressionslopedaily(int n, int offset, int dflt);
float regressioncorrelationdaily(int n, int offset, int dflt);
float regressioninterceptweekly(int n, int offset, int dflt);
float regressionslopeweekly(int n, int offset, int dflt);
float regressioncorrelationweekly(int n, int offset, int dflt);
float regressioninterceptmonthly(int n, int offset, int dflt);
float regressionslopemonthly(int n, int offset, int dflt);
float regressioncorrelationmonthly(int n, int offset, int dflt);
float regressioninterceptsecond(int n, int offset, int dflt);
float regressionslopesecond(int n, int offset, int dflt);
float regressioncorrelationsecond(int n, int offset, int dflt);

}  // namespace qarn::indicators
