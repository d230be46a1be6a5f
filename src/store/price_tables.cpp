#include "store/price_tables.h"

namespace qarn::store {

BarTable dailybars;
int newestdayindex = 0;
int displayendindex = 0;
int previousdisplayendindex = 0;
int dailytableendindex = 0;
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

void resetpricetables()
{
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
}

}  // namespace qarn::store
