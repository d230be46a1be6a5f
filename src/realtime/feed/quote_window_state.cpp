/*
 * Keeps the start-button flag and the clock caption that the cell handlers share, and works out
 * the blink start and redisplay choice from the current settings at each call.
 */
#include "realtime/feed/quote_window_state.h"

#include "realtime/feed/cell_blink.h"
#include "settings/settings.h"

namespace qarn::realtime {

bool runcommandenabled = true;
std::string shownclocktime;

std::int16_t blinksteps() { return blinkstartfor(settings::realtimesettings.RealBlinkCount); }

bool reshowonchangeonly() { return settings::realtimesettings.RealChartReshowOption != 0; }

void quotewindowstatereset()
{
    runcommandenabled = true;
    shownclocktime.clear();
}

}  // namespace qarn::realtime
