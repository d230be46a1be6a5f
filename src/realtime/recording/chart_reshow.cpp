/*
 * Maps the stored redisplay setting to seconds and reads the chart stock's and second stock's
 * series again. chartstockreload resolves the data slot from the current stock itself and leaves
 * the redraw to others, while chartstockreshow takes the slot from its caller and ends with the
 * redraw.
 */
#include "realtime/recording/chart_reshow.h"

#include "chart/chart_window.h"
#include "platform/clock.h"
#include "realtime/recording/live_batch.h"
#include "settings/settings.h"
#include "store/daily_loader.h"
#include "store/minute_loader.h"
#include "store/stock_lookup.h"
#include "store/system_tables.h"

namespace qarn::realtime {

std::int16_t reshowentry(std::int16_t stored) { return stored < 1 || stored > 19 ? std::int16_t{0} : stored; }

std::int32_t reshowinterval()
{
    // reshowentry keeps the index within the 20 entries: a stored 16 gives 300 seconds, a stored
    // 25 becomes entry 0 and gives 0.
    return reshowseconds[static_cast<std::size_t>(reshowentry(settings::realtimesettings.RealRssReshowTime))];
}

void chartstockreload(platform::DateTime asof)
{
    const int slot = store::masterrowslot(store::currentstockindex);
    if (slot == -999) {
        return;  // no chart stock yet
    }
    store::minutebarload(slot);
    store::dailypriceload(slot, asof);
    if (store::secondstockindex != 0) {
        const int second = store::masterrowslot(store::secondstockindex);
        if (second != -999) {
            store::dailypriceloadsecond(second, asof);
            store::minutebarloadsecond(second);
        }
    }
}

int chartstockslot()
{
    return store::stockmaster.contains(store::currentstockindex) ? store::stockmaster[store::currentstockindex].dataslot
                                                                 : 0;
}

void chartstockreshow(int dataslot, bool everyminuteseries)
{
    if (!chart::chartwindowinstalled()) {
        return;
    }
    liveupdateswrite();  // the chart reads the minutes the batch holds
    // Cut to the date once, so that both stocks' daily series are loaded as of the same day.
    const platform::DateTime today = platform::dateOnly(platform::now());
    store::minutebarload(dataslot);
    if (everyminuteseries) {
        store::minutebarloadx(dataslot);
        store::minutebarloady(dataslot);
    }
    store::dailypriceload(dataslot, today);
    // Index 0 means no second stock; one the master lacks is skipped and the chart stock is still
    // redrawn.
    if (store::secondstockindex != 0 && store::stockmaster.contains(store::secondstockindex)) {
        const int secondslot = store::stockmaster[store::secondstockindex].dataslot;
        store::dailypriceloadsecond(secondslot, today);
        store::minutebarloadsecond(secondslot);
    }
    chart::chartredraw();
}

}  // namespace qarn::realtime
