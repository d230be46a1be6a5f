#pragma once
// The least-squares line through the closes of n weekly bars ending offset weeks before
// the newest (0 the newest, negative earlier), against x = 1 (oldest) .. n (newest): its
// value at x = 0, its slope and the correlation coefficient of x and the closes. Every
// call leaves its window in weeklyregressionx and weeklyregressiony (rows 1 .. n). dflt
// comes back when the window would begin before the first week or reach past the
// newest, when a week of it has no data (or a close equal to dflt), and when the closes
// define no line or no correlation (n of 1, or all closes equal for the correlation).

namespace qarn::indicators {

float regressioninterceptweekly(int n, int offset, int dflt);
float regressionslopeweekly(int n, int offset, int dflt);
float regressioncorrelationweekly(int n, int offset, int dflt);

}  // namespace qarn::indicators
