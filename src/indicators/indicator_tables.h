#pragma once
// The state the indicator library keeps between calls: the sample pairs of the last
// correlation value, the windows of the last least-squares fits and the results of the
// last point-and-figure build. Each is read by the caller right after its own call.

#include "platform/table.h"

namespace qarn::indicators {

/// Sample pairs of the last correlation value: x the second stock's divergence, y the
/// chart stock's; row 1 is the pair at the offset, row j + 1 the pair j bars earlier.
extern platform::Table<float> correlationsamplex;
extern platform::Table<float> correlationsampley;

/// The window of the last weekly least-squares value: x(k) = k and y(k) the close of
/// the window's k-th week, rows 1 .. n, filled from the newest week back as far as the
/// call got; the rest 0.
extern platform::Table<float> weeklyregressionx;
extern platform::Table<float> weeklyregressiony;
/// The same for the daily, monthly and second-stock fits.
extern platform::Table<float> regressionxdaily;
extern platform::Table<float> regressionydaily;
extern platform::Table<float> regressionxmonthly;
extern platform::Table<float> regressionymonthly;
extern platform::Table<float> regressionxsecond;
extern platform::Table<float> regressionysecond;

// Results of the last point-and-figure build.
extern int pointfigurecolumncount;
extern int pointfigurelevelcount;
extern float pointfigureboxsize;

/// Puts every cell back to its start value (tests).
void resetindicatortables();

}  // namespace qarn::indicators
