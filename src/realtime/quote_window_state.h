#pragma once
// The quote window's values that its cell handlers and the tick dispatch read, kept
// without the window: whether its start button is enabled, the blink steps of a changed
// cell, the chart redisplay interval and the caption of its one-second clock. None of
// them is stored; the window sets them as it opens and as its controls change.

#include <cstdint>
#include <string>

namespace qarn::realtime {

/// run_cmd is enabled: false while acquisition is being started or the margin items are
/// fetched, when the cell handlers record nothing.
extern bool runcommandenabled;
/// The counter a changed cell's blinking starts from: twice the blink count.
extern std::int16_t blinksteps;
/// Seconds between the chart's redisplays; 0 redraws the chart at every quote of its stock.
extern std::int16_t reshowinterval;
/// The caption of the window's clock, "hh:nn:ss"; empty before its first tick.
extern std::string shownclocktime;

/// The chart is redisplayed only after a price change of its stock (the feed setting).
bool reshowonchangeonly();

/// Every value above as when the window loads.
void quotewindowstatereset();

}  // namespace qarn::realtime
