#pragma once
// Trend lines drawn with Ctrl and Alt in the lower pane: on the weekly and monthly charts
// into the chart stock's daily lines, on the second stock's daily chart into the second
// stock's lines (both daily tables while it is the chart stock), on the minute chart into
// the chart stock's minute lines. The left button starts a line at the date and price
// under the cursor, the move draws its rubber band, the release adds it; the right button
// removes the newest line. The second-stock and minute charts write their record and
// redraw on every release, a line added or not.

#include "chart/readouts/readout_frame.h"

namespace qarn::chart {

/// The press: the left button starts a line, the right button removes the newest one,
/// the middle button does nothing.
void lowertrendpress(const paneevent& event);
/// The move while a line is drawn: the band to the cursor.
void lowertrendband(const paneevent& event);
/// The release while a line is drawn.
void lowertrendcommit(const paneevent& event);

}  // namespace qarn::chart
