#pragma once
// The minute rows of the composite charts: up to six (twelve) of the user's formula lines
// and the minute averages over one minute day of the chart stock, optionally over its
// minute candles, with the previous close, hour lines, the real-time analysis marks, the
// trend lines, the M-point figures and the day's readout. The scales are the composite charts' own stages under
// their minute rules; a chart is a composite profile, a view a row of switches over one
// pipeline: window, evaluation, scales, grid and axis, slot pass, readout, overlays, finish.

#include <string>

#include "chart/chart_kinds.h"
#include "chart/kinds/composite_chart.h"
#include "minutechart/minute_line_cache.h"
#include "minutechart/minute_pane.h"
#include "platform/dates.h"

namespace qarn::minutechart {

/// Which stages a view of a minute composite chart runs, and how.
struct compositeview {
    const char* name = "";
    /// Only slots up to the bar now count as traded, and later ones are not evaluated.
    bool elapsedonly = false;
    bool linecache = false;   ///< the kept line values may be reused (while keeplinecache is set)
    bool soundmarks = false;  ///< the real-time analysis marks are loaded and drawn
    bool flatrun = false;     ///< after the newest trade the lines hold its values to the window's end
    bool slotreadout = false; ///< the status bar reads out the bar now, else the day and the pre-opening quotes
    bool overlays = false;    ///< trend lines and M-point figures
    bool writesendslot = false;  ///< chartstate.minuteendslot takes the window's last slot
    cachedview cachekey = cachedview::standard;
};

compositeview standardcompositeview();
/// The day as it stood at the bar now (replaytime, slot replayslot of the day).
compositeview realtimecompositeview();

/// The bar now of a view that counts only elapsed slots.
struct barnow {
    platform::DateTime time = 0;
    int slot = 0;  ///< 1 to the slots of a day
};

/// Draws the profile's chart of day file dayfile in the view onto the target.
void minutecompositedraw(const minutepane& target, const chart::compositeprofile& profile, int dayfile,
                         const compositeview& view, barnow now = {});

/// The chart window's entry of a minute composite chart: the standard view once when
/// chartstate.minutestandardonce is set (which it clears), the real-time view while
/// chartstate.replayview is set, else the standard view.
void minutecompositeentry(const chart::chartpanes& panes, const chart::compositeprofile& profile, int dayfile);

/// The entries of minute composite charts 1 and 5, and chart 5's real-time view alone.
void minutecomposite1draw(const chart::chartpanes& panes, int& dayfile);
void minutecomposite5draw(const chart::chartpanes& panes, int& dayfile);
void minutecomposite5realtimedraw(const chart::chartpanes& panes, int& dayfile);

/// Installs minute composite charts 1 and 5 on screen.
void minutecompositeinstall();

}  // namespace qarn::minutechart
