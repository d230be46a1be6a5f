/*
 * Runs one simulated moment of a replay, with the moment's source, the pass and the item-value
 * reader picked from a small table of function pointers. Each step works on the shared
 * screeningwindow and screeningview, and its slot key carries over to the next step to detect a
 * new bar. A mark reset noted by a step takes effect in simulatedstockdaystart, which therefore
 * has to run before the first step of a stock-day.
 */
#include "realtime/screening/rehearsals/simulated_step.h"

#include <algorithm>
#include <optional>

#include "platform/clock.h"
#include "realtime/screening/engine/item_values.h"
#include "realtime/screening/engine/screening_day_files.h"
#include "realtime/screening/engine/screening_view.h"
#include "realtime/screening/orders/middle_item_data.h"
#include "realtime/screening/orders/screening_scheduler.h"
#include "realtime/screening/rehearsals/recorded_pass.h"
#include "realtime/screening/screening_state.h"
#include "settings/settings.h"

namespace qarn::realtime {
namespace {

/// Where a step's simulated moment comes from and which pass and item values it runs.
struct simulatedsteprules {
    std::optional<platform::DateTime> (*moment)();
    void (*pass)();
    void (*itemvalues)(std::int16_t buysellindex);
};

constexpr simulatedsteprules tickstep{tickmomentinhand, screeningpasssim, realitemvaluessim};
constexpr simulatedsteprules barstep{barmomentinhand, screeningpassquick, realitemvaluesquick};

void simulatedstep(const simulatedsteprules& rules)
{
    const std::optional<platform::DateTime> moment = rules.moment();
    // Without a moment the step leaves the labels, marks and slot key untouched, so the next step
    // still compares with the last slot that ran.
    if (!moment) {
        return;
    }
    auto& window = screeningwindow;
    screeningview.nowtimetext = platform::formatTime(*moment);
    screeningview.nowdatetext = screeningdatetext(*moment);
    // The test needs the previous step's key, so the key is overwritten only afterwards.
    if (newbarbegins(*moment, window.simlastslotkey)) {
        stockmarksreset(window.simentryhitflags, window.simexithitflags, simulatedtradestate(), &window.simmarksreset);
    }
    window.simlastslotkey = minuteslotkey(*moment);
    rules.pass();
    middleitemdatawrite();
    formula::AcquisitionTrack& track = window.context->inputs.acquisitiontrack;
    track.price = 0;
    track.time = 0;
    track.date = 0;
    // The item values are read only when the hit table holds at least one row.
    if (window.screeningresultcount() > 0) {
        rules.itemvalues(window.context->orders.buysellindex);
    }
}

void barcursor(store::MinuteSeries series, std::int32_t barsperday, const store::minutebar& slot,
               std::int32_t fullcount)
{
    const store::MinuteSeriesRefs refs = store::minuteseriesrefs(series);
    const std::int32_t newest = std::min(fullcount, static_cast<std::int32_t>(refs.packed.size()));
    // Rows count from 1. With fullcount 1000 and 300 bars a day, rows 1000 down to 700 are tried;
    // if only 650 are packed, the loop does not run and the count stays.
    const std::int32_t oldest = std::max(fullcount - barsperday, 1);
    for (std::int32_t i = newest; i >= oldest; --i) {
        if (refs.packed[i].datetime <= slot.datetime) {
            // The generation rises only when the count really moves, so repeated steps within one
            // bar signal no change.
            if (refs.count != i) {
                refs.count = i;
                store::raiseminuteseriesgeneration(series);
            }
            return;
        }
    }
}

}  // namespace

void tickpassstep() { simulatedstep(tickstep); }

void simulatedstockdaystart()
{
    auto& window = screeningwindow;
    window.titlehitcounts.fill(0);
    // Marks not asked to be cleared carry over into the new stock-day.
    if (window.simmarksreset != 0) {
        window.simentryhitflags.fill(0);
        window.simexithitflags.fill(0);
    }
    window.simmarksreset = 0;
    window.closeentry.skiprequest = 0;
    window.closeentry.skipped = 0;
}

void quickbarstep() { simulatedstep(barstep); }

void barcursorset(const store::minutebar& slot, std::int32_t fullcount)
{
    barcursor(store::MinuteSeries::base, settings::barsperday, slot, fullcount);
}

void barcursorsetx(const store::minutebar& slot, std::int32_t fullcount)
{
    barcursor(store::MinuteSeries::x, settings::barsperdayx, slot, fullcount);
}

void barcursorsety(const store::minutebar& slot, std::int32_t fullcount)
{
    barcursor(store::MinuteSeries::y, settings::barsperdayy, slot, fullcount);
}

}  // namespace qarn::realtime
