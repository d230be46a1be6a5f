#pragma once
// The cursor over the minute charts (kind 35, every sub-kind alike) in the lower pane. Alt
// with the left button reads the base minute slot under the cursor into the status bar
// and follows the drag; Alt with the right button shows the shown day as it stood at that
// slot (the drawing writes the slot's readout) and moves the moment with the drag. The
// release shows the shown day's summary, or the last shown daily bar when the day has no
// trades; the right button's release first draws the day whole again. Ctrl steps the
// evening views of the futures and currency codes, paging at either end. No cursor line
// is drawn.

#include "chart/readouts/minute_readout_hooks.h"
#include "chart/readouts/readout_frame.h"

namespace qarn::chart {

/// The press and drag of the readout: the slot under the cursor when it has trades; a
/// press then starts the readout. A slot without trades (or outside the series) changes
/// nothing.
void minutereadout(const paneevent& event, bool press);
/// The press and drag of the real-time view: the shown day redrawn up to the slot under
/// the cursor when it has trades; a press then starts the readout.
void minuterealtime(const paneevent& event, bool press);
/// The release: the right button leaves the real-time view at the day's last slot and
/// redraws; then the day summary.
void minutereadoutrelease(const paneevent& event);
/// The conditions of the Ctrl step: an evening-session code, no multi-day view, and
/// evening view 2, 3, 5 or 6.
bool minuteeveningstepallowed();
/// The Ctrl press, under the hourglass: view 2 to 3 and back, and the 3- and 6-hour
/// windows of views 5 and 6 an hour or three on, the left button earlier and the right
/// later, paging to the previous or next day at either end. Nothing at the oldest or
/// newest day file's bound or with another button. Nothing is loaded again.
void minuteeveningstep(const paneevent& event);

}  // namespace qarn::chart
