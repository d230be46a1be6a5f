#include "chart/readouts/minute_cursor.h"

#include <optional>

#include "chart/chart_window.h"
#include "common/chart_mapping.h"
#include "common/chart_source.h"
#include "platform/notifier.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/system_tables.h"

namespace qarn::chart {

namespace {

/// The traded slot under x: its number in the base minute series; nothing over a slot
/// without trades or outside the series.
std::optional<long long> tradedslotunder(float x)
{
    const std::optional<long long> slot = common::minuteslotunder(x);
    if (!slot || common::currentchartsource().bar(common::seriesminute, *slot).empty) {
        return std::nullopt;
    }
    return slot;
}

/// The first slot of the shown day in the base minute series.
long long showndaystart()
{
    return static_cast<long long>(store::minutedisplayday - 1) * settings::barsperday + 1;
}

/// The shown day's summary, or the last shown daily bar when the day had no trades.
void daysummaryrelease()
{
    const minutedaysummaryrecord& summary = chartstate.minutechart.daysummary;
    if (summary.volume == 0) {
        lastbarpanelswrite();
        return;
    }
    if (minutereadouts().dayreadout) {
        minutereadouts().dayreadout(summary);
    }
    readoutpanelsshow(8, 9, true);
    readoutpanelsshow(10, 10, false);
    readoutpanelsshow(1, 1, true);
}

/// Views 5 and 6: the window step hours earlier or later, paging past either end.
void windowstep(bool earlier, int step, int lasthour)
{
    int& hour = chartstate.minutewindowhour;
    if (earlier) {
        if (hour != 0) {
            hour -= step;
            chartredraw();
        } else if (store::minutedisplayday > 1) {
            hour = lasthour;
            chartpageback();
        }
        return;
    }
    if (hour != lasthour) {
        hour += step;
        chartredraw();
    } else if (store::minutedisplayday < settings::minutefilecount) {
        hour = 0;
        chartpageforward();
    }
}

/// Views 2 and 3: the evening session of the day before or of the same day, or the day
/// session of the same day or of the next.
void sessionstep(bool earlier)
{
    const bool dayview = chartstate.eveningviewmode == 2;
    if (dayview != earlier) {
        chartstate.eveningviewmode = dayview ? 3 : 2;
        chartredraw();
    } else if (dayview ? store::minutedisplayday > 1 : store::minutedisplayday < settings::minutefilecount) {
        chartstate.eveningviewmode = dayview ? 3 : 2;
        dayview ? chartpageback() : chartpageforward();
    }
}

}  // namespace

minutereadouthooks& minutereadouts()
{
    static minutereadouthooks hooks;
    return hooks;
}

void minutereadout(const paneevent& event, bool press)
{
    const std::optional<long long> slot = tradedslotunder(event.x);
    if (!slot) {
        return;
    }
    if (minutereadouts().slotreadout) {
        minutereadouts().slotreadout(*slot);
    }
    if (press) {
        chartstate.drag.readoutmode = true;
    }
}

void minuterealtime(const paneevent& event, bool press)
{
    const std::optional<long long> slot = tradedslotunder(event.x);
    const long long first = showndaystart();
    if (!slot || *slot < first || *slot >= first + settings::barsperday) {
        return;  // the real-time view shows the shown day alone
    }
    if (press) {
        chartstate.drag.readoutmode = true;
    }
    chartstate.replayview = true;
    chartstate.replaytime = common::currentchartsource().bar(common::seriesminute, *slot).date;
    chartstate.replayslot = static_cast<int>(*slot - first + 1);
    chartredraw();
}

void minutereadoutrelease(const paneevent& event)
{
    if (event.button == rightbutton) {
        const long long last = showndaystart() + settings::barsperday - 1;
        chartstate.replayview = false;
        chartstate.replaytime = store::minutebars.contains(last) ? store::minutebars[last].datetime : 0;
        chartstate.replayslot = settings::barsperday;
        chartredraw();
    }
    daysummaryrelease();
}

bool minuteeveningstepallowed()
{
    const int mode = chartstate.eveningviewmode;
    return common::iseveningstock(store::currentstockcode) && !chartstate.minutemultiday &&
           (mode == 2 || mode == 3 || mode == 5 || mode == 6);
}

void minuteeveningstep(const paneevent& event)
{
    if (event.button != leftbutton && event.button != rightbutton) {
        return;
    }
    const platform::Hourglass busy;
    const bool earlier = event.button == leftbutton;
    switch (chartstate.eveningviewmode) {
    case 2:
    case 3: sessionstep(earlier); break;
    case 5: windowstep(earlier, 1, 21); break;
    case 6: windowstep(earlier, 3, 18); break;
    default: break;
    }
}

}  // namespace qarn::chart
