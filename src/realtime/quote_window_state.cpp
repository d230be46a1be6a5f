/*
 * Holds the quote window's shared values and restores their load-time defaults.
 */
#include "realtime/quote_window_state.h"

#include "settings/settings.h"

namespace qarn::realtime {

bool runcommandenabled = true;
std::int16_t blinksteps = 0;
std::int16_t reshowinterval = 0;
std::string shownclocktime;

// Read from the settings at each call, so quotewindowstatereset leaves it alone.
bool reshowonchangeonly() { return settings::realtimesettings.RealChartReshowOption != 0; }

void quotewindowstatereset()
{
    runcommandenabled = true;
    blinksteps = 0;
    reshowinterval = 0;
    shownclocktime.clear();
}

}  // namespace qarn::realtime
