#pragma once
// The spread chart (kind 920): on each shown day the chart stock's close less the second
// stock's, with the spread's average and bands at one, two and three standard deviations
// over the shown days, switched and coloured by the Bollinger settings. Its frame, which
// the price-ratio chart shares, names the second stock's market section and both stocks.

#include <array>

#include "chart/lower_frame.h"
#include "platform/canvas.h"

namespace qarn::chart {

/// The frame of the two-stock charts: whole-number labels, the grid below the top, the
/// second stock's section, and the chart stock's name printed eight raised line heights
/// left of the title row's middle.
lowerframestyle twostockframestyle();

/// The range of the shown values, a flat one widened by a tenth of its magnitude (a flat
/// negative range keeps its sense); empty when no value was taken.
lowerscale twostockscale(float top, float bottom);

/// The two stocks' names as legends, the second after one full-width blank on screen and
/// two in print, in their colour settings.
std::array<lowerlegend, 2> twostocklegends(bool print, std::int32_t firstcolour, std::int32_t secondcolour);

/// True when both stocks have data on the day.
bool bothhavedata(int day);

/// Draws the chart into the lower pane with its last day at the display end; keeps the
/// last shown spread for the legend.
void spreadchartdraw(platform::Canvas& pane, int& displayendindex);
/// Prints the chart into the lower band of the page; it keeps the spread too.
void spreadchartprint(platform::Canvas& page, int& displayendindex);

}  // namespace qarn::chart
