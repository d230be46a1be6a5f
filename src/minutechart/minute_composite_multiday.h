#pragma once
// The minute composite charts over several days side by side: the renderer's multi-day
// view, shown while the multi-day view is on and, while the lower caption is pressed with
// Shift and Ctrl, over the days held. The window is the minute chart's multi-day window;
// each day's lines are evaluated with the formulas' current day shifted back to it.

#include "chart/kinds/composite_chart.h"
#include "minutechart/minute_composite.h"
#include "minutechart/minute_pane.h"
#include "platform/canvas.h"

namespace qarn::minutechart {

compositeview multidaycompositeview();

/// Draws the profile's chart over the multi-day window ending with day file dayfile, which
/// is raised and written back as the window asks.
void minutecompositemultidaydraw(const minutepane& target, const chart::compositeprofile& profile, int& dayfile);

/// The multi-day views of minute composite charts 1 to 5 in the lower pane.
void minutecomposite1multidaydraw(platform::Canvas& pane, int& dayfile);
void minutecomposite2multidaydraw(platform::Canvas& pane, int& dayfile);
void minutecomposite3multidaydraw(platform::Canvas& pane, int& dayfile);
void minutecomposite4multidaydraw(platform::Canvas& pane, int& dayfile);
void minutecomposite5multidaydraw(platform::Canvas& pane, int& dayfile);

}  // namespace qarn::minutechart
