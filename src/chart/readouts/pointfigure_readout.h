#pragma once
// The cursor readout of the point-and-figure chart (kind 170): the chart's columns are
// built again over the shown bars at each event, the column under the cursor is read out
// (its date, the box settings, its boxes and close) and marked in the lower pane, and the
// bar on which it last grew is marked in the upper pane.

#include "chart/readouts/readout_frame.h"

namespace qarn::chart {

const readoutkind& pointfigurereadout();

}  // namespace qarn::chart
