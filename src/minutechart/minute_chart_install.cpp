/*
 * Plugs the minute chart into the chart window, the captions, the cursor readout and the daily
 * loader by filling in their function tables, and holds the reset the loader runs.
 */
#include "minutechart/minute_chart_install.h"

#include <limits>

#include "chart/captions/caption_press.h"
#include "chart/chart_kinds.h"
#include "chart/chart_state.h"
#include "chart/readouts/minute_readout_hooks.h"
#include "minutechart/minute_chart.h"
#include "minutechart/minute_composite.h"
#include "minutechart/minute_multiday.h"
#include "minutechart/minute_priceband.h"
#include "minutechart/minute_readout.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"

namespace qarn::minutechart {

void minutechartinstall()
{
    chart::setchartkind(35, 1, minutechartdraw, minutechartprint);
    minutecompositeinstall();
    store::minutechartreset = minutechartreset;
    chart::minutecaptions().pricebandpanel = pricebandvolumeminute;
    chart::minutecaptions().multidayviews[1] = minutechartmultidayview;
    // The cursor readout and its release show the volume as it stands.
    chart::minutereadouts().slotreadout = [](long long slot) {
        // The largest date-time serves as the trade time, so no slot falls after it.
        minuteslotreadout(slot, std::numeric_limits<platform::DateTime>::max(), true);
    };
    chart::minutereadouts().dayreadout = [](const chart::minutedaysummaryrecord& summary) {
        // The summary carries no first slot time, so its own date is passed in that place.
        minutedayreadout(summary, summary.date, true);
    };
}

void minutechartreset()
{
    chart::chartstate.minutechart.daysummary = {};
    // On the newest day the chosen hour window is kept.
    if (store::minutedisplayday < settings::minutefilecount) {
        chart::chartstate.minutewindowhour = 0;
    }
}

}  // namespace qarn::minutechart
