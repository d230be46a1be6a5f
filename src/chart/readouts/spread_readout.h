#pragma once
// The readouts of the spread (920) and price-ratio (930) charts at a day on which both
// stocks have data: the date, then headed by both stocks' names and codes the chart
// stock's close less the second stock's, or each stock's close as a percentage of its
// close at the oldest shown day with data in both, as the chart plots them. The press
// hides the panels after the values; the release shows them again.

#include "chart/readouts/readout_frame.h"

namespace qarn::chart {

const readoutkind& spreadreadout();
const readoutkind& priceratioreadout();

}  // namespace qarn::chart
