#pragma once
// The state the indicator library keeps between calls: the result cells of the extreme
// scans, the sample pairs of the last correlation value and the results of the last
// point-and-figure build. Each is read by the caller right after its own call.

#include "platform/dates.h"
#include "platform/table.h"

namespace qarn::indicators {

// Cells describing the bar finally taken by the last successful call of their writer.
extern platform::DateTime highestpricedate;
extern float highestpricevolume;
extern float highestpricevolumesecond;
extern float highestpricevolumemonthly;
extern float highestclosevolumemonthly;
extern platform::DateTime lowestpricedate;
extern float lowestpricevolume;
extern float lowestpricevolumesecond;
extern float lowestpricevolumemonthly;
extern float maxvolumehigh;
extern float maxvolumelow;
extern float widestrangehigh;
extern float widestrangelow;

/// Sample pairs of the last correlation value: x the second stock's divergence, y the
/// chart stock's; row 1 is the pair at the offset, row j + 1 the pair j bars earlier.
extern platform::Table<float> correlationsamplex;
extern platform::Table<float> correlationsampley;

/// The window of the last weekly least-squares value: x(k) = k and y(k) the close of
/// the window's k-th week, rows 1 .. n, filled from the newest week back as far as the
/// call got; the rest 0.
extern platform::Table<float> weeklyregressionx;
extern platform::Table<float> weeklyregressiony;

// Results of the last point-and-figure build.
extern int pointfigurecolumncount;
extern int pointfigurelevelcount;
extern float pointfigureboxsize;

/// Puts every cell back to its start value (tests).
void resetindicatortables();

}  // namespace qarn::indicators
