#pragma once
// The quote window's values that its cell handlers and the tick dispatch read, kept
// without the window: whether its start button is enabled, the counter a changed cell's
// blinking starts from and the caption of its one-second clock.

#include <cstdint>
#include <string>

namespace qarn::realtime {

/// run_cmd is enabled: false while acquisition is being started or the margin items are
/// fetched, when the cell handlers record nothing.
extern bool runcommandenabled;
/// The caption of the window's clock, "hh:nn:ss"; empty before its first tick.
extern std::string shownclocktime;

/// The counter a changed cell's blinking starts from: twice the blink count setting.
std::int16_t blinksteps();
/// The chart is redisplayed only after a price change of its stock (the feed setting).
bool reshowonchangeonly();

/// Every value above as when the window loads.
void quotewindowstatereset();

}  // namespace qarn::realtime
