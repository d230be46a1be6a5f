#pragma once
// The price-ratio chart (kind 930): the closes of the chart stock and of the second stock
// as percentages of their own closes on the base day, the first shown day on which both
// have data, so that both lines start at 100.0 there. It shares the spread chart's frame.

#include "platform/canvas.h"

namespace qarn::chart {

/// Draws the chart into the lower pane with its last day at the display end; keeps the
/// two ratios of the last shown day for the legend when both stocks have data on it.
void priceratiochartdraw(platform::Canvas& pane, int& displayendindex);
/// Prints the chart into the lower band of the page; it keeps the ratios too.
void priceratiochartprint(platform::Canvas& page, int& displayendindex);

}  // namespace qarn::chart
