#pragma once
// The readout of the second stock's daily chart (kind 910): the second stock's bar under
// the cursor with its change and volume, with any button and no cursor line. The bars are
// counted back from the last bar the chart was drawn with, which a detached chart keeps
// while chart 1 moves alone. The release puts the chart stock's last shown bar back.

#include "chart/readouts/readout_frame.h"

namespace qarn::chart {

const readoutkind& secondstockreadout();

}  // namespace qarn::chart
