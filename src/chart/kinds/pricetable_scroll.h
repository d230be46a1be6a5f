#pragma once
// The scroll bar of the price table (VScroll1): moving it refills the table up to the row
// of its value and moves the daily chart of the upper pane to that row's day.

namespace qarn::chart {

/// The lowest row the scroll bar may show: 9 while the upper pane is shown, 27 while the
/// lower pane fills the window.
int pricetablescrollminimum();

/// The scroll bar moved to the value. While the lower pane shows a price table (kind 10,
/// or the spread table 940) the value is raised to the lowest allowed, the table refilled
/// up to that row and the daily chart moved to the row's day (the next day with data when
/// that day has none) and drawn. Returns the value the scroll bar is to hold.
int pricetablescroll(int value);

}  // namespace qarn::chart
