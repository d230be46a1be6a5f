#pragma once
// Pieces shared by the chart window's procedures: the lower pane's dispatch by chart kind
// after the daily window has moved, the spread table, the second stock's load and what the
// daily chart is handed.

#include <cstdint>

#include "chart/daily_chart.h"
#include "platform/dates.h"

namespace qarn::chart {

/// Redraws the lower pane by charttype at the current positions (the redraw's and the
/// paging's follow-up). Kind 10 runs the price-table handler; with putback the daily
/// display end it had on entry is then put back and the daily chart drawn again.
void lowerpanedispatch(bool putback);

/// Moves the daily window to end at the bar and draws it, the lower pane following unless
/// it is hidden.
void displayendmove(int end);

/// The lower pane's redraw after a resize, each kind under its own condition and whatever
/// the share; true when the price table and its scroll bar are then to be shown.
bool lowerpaneresizeredraw();

/// Draws the kind's screen operation in the lower pane at the position.
void lowerkinddraw(int code, int subkind, int& position);

/// The row global of price table 1 to 5 (daily, weekly, monthly, minute, minute 2).
int& pricetableposition(int table);
/// Price table 1 to 5 listed up to the row, with its scroll bar's maximum and value.
void pricetableshow(int table, int row, int maximum);

/// The spread price table (kind 940) at the daily display end, with its scroll bar.
void spreadtabledraw();

/// Makes the code the second stock and loads its daily series as of today (and its minute
/// series when asked), putting the daily display end back; false when the code is not in
/// the stock master.
bool secondstockloadkeepingend(std::int32_t code, bool withminutes);

/// The date of the daily bar at the display end; 0 when no bar is shown.
platform::DateTime displayenddate();

/// The chart stock's trend lines with the least-squares fits of the daily closes, as the
/// daily chart takes them.
dailychartinputs dailychartinputsfromstore();
/// The same trend lines with the fits of the weekly (monthly) closes, for the weekly
/// (monthly) chart.
periodchartinputs weeklychartinputsfromstore();
periodchartinputs monthlychartinputsfromstore();
/// The second stock's trend lines with the fits of its daily closes, for its daily chart.
periodchartinputs secondchartinputsfromstore();

}  // namespace qarn::chart
