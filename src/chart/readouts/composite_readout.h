#pragma once
// The readout of the composite charts: each line that is on, with its title, at the bar
// under the cursor, from panel 4 on; the bar's prices when no line is present. A chart is
// a row of data: its lines, series and offset, the test of a present line, the change of
// the prices shown without one, and whether the bar is marked (the daily chart's alone).
// The lines' formulas are prepared by the press and evaluated at each move of its drag.

#include "chart/readouts/readout_frame.h"

namespace qarn::chart {

/// The daily composite chart (840), or that of the weekly (20) or monthly (30) series,
/// sub-kind 3: each line that is on, with its title, from panel 4 on; the bar's prices
/// when no line is present.
const readoutkind& compositereadout(int kind);

}  // namespace qarn::chart
