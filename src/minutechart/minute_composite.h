#pragma once
// The minute rows of the composite charts: up to six (twelve) of the user's formula lines
// and the minute averages over one minute day of the chart stock (or several side by
// side), optionally over its minute candles, with the previous close, hour lines, the
// real-time analysis marks, the trend lines, the M-point figures and the day's readout.
// The scales are the composite charts' own stages under their minute rules; a chart is a
// composite profile, a view a row of switches over one pipeline: window, evaluation,
// scales, grid and axis, slot pass, readout, overlays, finish.

#include <string>

#include "chart/chart_kinds.h"
#include "chart/kinds/composite_chart.h"
#include "minutechart/minute_line_cache.h"
#include "minutechart/minute_multiday.h"
#include "minutechart/minute_pane.h"
#include "platform/dates.h"

namespace qarn::minutechart {

/// What a view writes into the status bar.
enum class compositereadout {
    day,        ///< the shown day's summary and the quotes before the sessions open
    slot,       ///< the bar now
    newestday,  ///< the newest shown day of several, by its daily bar or its 09:00 quote
};

/// Which stages a view of a minute composite chart runs, and how.
struct compositeview {
    const char* name = "";
    /// Several days side by side (the multi-day window) on the multi-day hour axis, their
    /// trading days in Label10, a previous close for each day while whole days are shown,
    /// and no trend lines under the two-day option.
    bool severaldays = false;
    /// While an earlier day is evaluated the formulas' current day is shifted back to it.
    bool dayshift = false;
    /// Only slots up to the bar now count as traded, and later ones are not evaluated.
    bool elapsedonly = false;
    /// The formulas learn whether the slot they are evaluated at traded (compositeslottraded).
    bool slottraded = true;
    bool linecache = false;   ///< the kept line values may be reused (while keeplinecache is set)
    bool soundmarks = false;  ///< the real-time analysis marks are loaded and drawn
    bool flatrun = false;     ///< after the newest trade the lines hold its values to the window's end
    /// Every shown slot's high, and its low above 0, join the candle range, and its averages
    /// their ranges, traded or not.
    bool everyslotrange = false;
    /// The shown averages' latest values are taken as the lines' are (at the same slot,
    /// rounded to two decimals), not unrounded at the window's last position.
    bool averagesatnewesttrade = false;
    bool fixedscale = true;       ///< the fixed price scale applies
    bool closeerasable = true;    ///< the setting that erases the previous close applies
    bool uncandledclose = true;   ///< the previous close widens the candle scale without candles too
    bool lastslotcandleonly = false;  ///< the last slot of a window not cut at its end gets its candle alone
    /// On the pane the window's last slot stays empty for a profile that asks it (lastslotempty).
    bool lastslotemptied = false;
    compositereadout readout = compositereadout::day;
    bool daysummary = true;       ///< the day summary the cursor readouts restore
    bool overlays = false;        ///< trend lines
    bool mpointfigures = false;   ///< the M-point figures
    bool writesendslot = false;   ///< chartstate.minuteendslot takes the window's last slot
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
/// Draws it over a window of one or several days.
void minutecompositewindowdraw(const minutepane& target, const chart::compositeprofile& profile,
                               const multidaywindow& window, const compositeview& view, barnow now = {});

/// The chart window's entry of a minute composite chart: the standard view once when
/// chartstate.minutestandardonce is set (which it clears), the real-time view while
/// chartstate.replayview is set, else the standard view.
void minutecompositeentry(const chart::chartpanes& panes, const chart::compositeprofile& profile, int dayfile);

/// The entries of minute composite charts 1 to 5, and the real-time views of charts 2 to 5
/// alone. Each shows its multi-day view while chartstate.minutemultiday is set,
/// unless the standard view is asked for once.
void minutecomposite1draw(const chart::chartpanes& panes, int& dayfile);
void minutecomposite2draw(const chart::chartpanes& panes, int& dayfile);
void minutecomposite2realtimedraw(const chart::chartpanes& panes, int& dayfile);
void minutecomposite3draw(const chart::chartpanes& panes, int& dayfile);
void minutecomposite3realtimedraw(const chart::chartpanes& panes, int& dayfile);
void minutecomposite4draw(const chart::chartpanes& panes, int& dayfile);
void minutecomposite4realtimedraw(const chart::chartpanes& panes, int& dayfile);
void minutecomposite5draw(const chart::chartpanes& panes, int& dayfile);
void minutecomposite5realtimedraw(const chart::chartpanes& panes, int& dayfile);

/// Installs minute composite charts 1 to 5 on screen, charts 1, 4 and 5 in print, and the
/// multi-day views of all five for the caption press.
void minutecompositeinstall();

}  // namespace qarn::minutechart
