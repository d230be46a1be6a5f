/*
 * Describes the %K and %D lines as one table for the shared oscillator renderer, which both entry
 * points call with their own canvas.
 */
#include "chart/kinds/stochastics_chart.h"

#include "chart/kinds/oscillator_chart.h"
#include "indicators/oscillators.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

const oscillatorkind& stochasticskind()
{
    using namespace settings;
    // Created on first use and then kept. Its functions look the settings up on every call, so
    // later changes still show. Both lines test the same switch and appear or vanish together.
    static const oscillatorkind stochastics{
        80,
        "【ストキャスティクス】",
        {},
        {100, 0, 25},
        {{{"%K", [] { return stochastics_check == 1; }, [] { return int{stochasticsk_number}; },
           [] { return stochasticsk_color; },
           [](int offset) { return indicators::stochastickdaily(stochasticsk_number, offset, -999); },
           &latestvaluesrecord::stochasticklatest},
          {"%D", [] { return stochastics_check == 1; }, [] { return int{stochasticsd_number}; },
           [] { return stochasticsd_color; },
           [](int offset) {
               // %D is calculated from both periods, so changing the %K period moves this line as
               // well, although its legend number is the %D period alone.
               return indicators::stochasticddaily(stochasticsk_number, stochasticsd_number, offset, -999);
           },
           &latestvaluesrecord::stochasticdlatest}}}};
    return stochastics;
}

}  // namespace

void stochasticschartdraw(platform::Canvas& pane, int& displayendindex)
{
    oscillatorchartdraw(pane, stochasticskind(), displayendindex);
}

void stochasticschartprint(platform::Canvas& page, int& displayendindex)
{
    oscillatorchartprint(page, stochasticskind(), displayendindex);
}

}  // namespace qarn::chart
