#include "chart/kinds/pricetable_scroll.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_redraw.h"
#include "chart/chart_window.h"
#include "chart/kinds/price_table.h"
#include "settings/settings.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"
#include "store/stock_lookup.h"

namespace qarn::chart {

namespace {

bool nodata(int day) { return store::dailybars.contains(day) && store::dailybars[day].empty(); }

/// The daily day of a weekly or monthly bar by its exact date; -999 (after the warning)
/// when the daily series lacks that day, or when there is no such bar.
int periodday(const store::BarTable& bars, int row)
{
    return bars.contains(row) ? store::dailydateindex(bars[row].date) : -999;
}

/// The daily day of the calendar date of the minute slot at the row's position, the last
/// day before it when it has none; the display end as it is when the slot has no date.
int minuteday(int row)
{
    const long long slot = static_cast<long long>(minuteskippedslots()) + row;
    const platform::DateTime date =
        store::minutebars.contains(slot) ? std::floor(store::minutebars[slot].datetime) : 0;
    return date != 0 ? store::dailydateindexnear(date) : store::displayendindex;
}

/// The upper pane follows the table: at least barsshown bars (within the loaded days), then
/// forward to the first day with data unless the newest day has none either.
void followtable(int day)
{
    const int newest = store::newestdayindex;
    day = std::max(day, static_cast<int>(settings::barsshown));
    if (newest >= 1) {
        day = std::min(day, newest);
    }
    while (day < newest && nodata(day) && !nodata(newest)) {
        ++day;
    }
    store::displayendindex = day;
    dailychartredraw();
}

}  // namespace

int pricetablescrollminimum() { return settings::mainchartshare != 0.0F ? 9 : 27; }

int pricetablescroll(int value)
{
    const int code = settings::charttype;
    const int table = code == 940 ? 1 : settings::pricetablechoice;
    if ((code != 10 && code != 940) || table < 1 || table > 5) {
        return value;
    }
    value = std::max(value, pricetablescrollminimum());
    int& row = pricetableposition(table);
    row = value;
    switch (table) {
    case 1:
        followtable(row);
        break;
    case 2:
        followtable(periodday(store::weeklybars, row));
        break;
    case 3:
        followtable(periodday(store::monthlybars, row));
        break;
    default:
        // The minute tables open at the scrolled position again, also for the next stock.
        store::minutedisplayend = row;
        followtable(minuteday(row));
        break;
    }
    lowerkinddraw(code, code == 940 ? 0 : table, row);
    return value;
}

}  // namespace qarn::chart
