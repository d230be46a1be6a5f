#pragma once
// Puts the minute drawings into the chart window: the chart kind table's operations of
// the minute chart, and the reset that the daily loader runs before it loads the chart
// stock.

namespace qarn::minutechart {

/// Installs the minute chart (kind 35, variant 1) on screen and in print, its caption's
/// price-band panel and held multi-day view, and the loader's reset.
void minutechartinstall();

/// Before the chart stock is loaded anew: the day summary is cleared (a readout never
/// shows the previous stock's day), and while a past day is shown the hour window starts
/// at 09:00 again.
void minutechartreset();

}  // namespace qarn::minutechart
