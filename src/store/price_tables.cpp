/*
 * Defines the price series, counters and flags that the loaders and charts share, each with its
 * value before any load. They are plain mutable globals with no locking here, so whoever changes a
 * table must also keep its separate count and end indexes in step. The reset function repeats
 * these starting values by hand; a variable added here needs a line there too.
 */
#include "store/price_tables.h"

#include "store/daily_loader.h"

namespace qarn::store {

BarTable dailybars;
int newestdayindex = 0;
int displayendindex = 0;
int previousdisplayendindex = 0;
int dailytableendindex = 0;
// Starts at -999 rather than 0, as does secondsplitindex; the reset restores the same value.
int currentsplitindex = -999;

BarTable weeklybars;
int weeklycount = 0;
int weeklyloadedcount = 0;
int weeklydisplayendindex = 0;
int weeklytableendindex = 0;

BarTable monthlybars;
int monthlycount = 0;
int monthlyloadedcount = 0;
int monthlydisplayendindex = 0;
int monthlytableendindex = 0;

platform::Table<marginbar> marginbars;
platform::Table<marginbar> monthlymarginbars;

BarTable secondbars;
BarTable secondweeklybars;
BarTable secondmonthlybars;
int secondsplitindex = -999;
std::optional<secondstockends> secondperiodends;
bool chartendsonstoredday = false;

// The three trend line tables are built with ten rows at once, while the bar tables start without
// a size.
TrendLineTable dailytrendlines(10);
int dailytrendlinecount = 0;
TrendLineTable minutetrendlines(10);
int minutetrendlinecount = 0;
TrendLineTable secondtrendlines(10);
int secondtrendlinecount = 0;

platform::Table<tradingdateentry> tradingdatetable;
int tradingdatesfirstblock = 0;
int tradingdayappended = 0;
platform::DateTime tradingdayappendeddate = 0;
bool tradingdaylive = false;
int todayalreadystored = 0;

int marginvalid = 0;
int marginfilenumber = 0;
platform::DateTime marginlastdate = 0;

float splitratio = 1;
int splitdirection = 1;
int viewpreviousdate = 0;
std::function<void()> minutechartreset;

void resetpricetables()
{
    // This one is not declared in this module's header, but is dropped together with the daily
    // bars.
    provisionalnewestday.reset();
    dailybars.clear();
    newestdayindex = displayendindex = previousdisplayendindex = dailytableendindex = 0;
    currentsplitindex = -999;
    weeklybars.clear();
    weeklycount = weeklyloadedcount = weeklydisplayendindex = weeklytableendindex = 0;
    monthlybars.clear();
    monthlycount = monthlyloadedcount = monthlydisplayendindex = monthlytableendindex = 0;
    marginbars.clear();
    monthlymarginbars.clear();
    secondbars.clear();
    secondweeklybars.clear();
    secondmonthlybars.clear();
    secondsplitindex = -999;
    secondperiodends.reset();
    chartendsonstoredday = false;
    // Reset to ten rows instead of cleared, matching the construction above.
    dailytrendlines.reset(10);
    minutetrendlines.reset(10);
    secondtrendlines.reset(10);
    dailytrendlinecount = minutetrendlinecount = secondtrendlinecount = 0;
    tradingdatetable.clear();
    tradingdatesfirstblock = tradingdayappended = todayalreadystored = 0;
    tradingdayappendeddate = 0;
    tradingdaylive = false;
    marginvalid = marginfilenumber = 0;
    marginlastdate = 0;
    splitratio = 1;
    splitdirection = 1;
    viewpreviousdate = 0;
    // Leaves no callback installed; calling an empty std::function throws std::bad_function_call,
    // so it has to be set again or tested before use.
    minutechartreset = nullptr;
}

}  // namespace qarn::store
