#pragma once
// The loaded price series of the chart stock and the second stock, shared by the charts,
// the indicators and the formula engine. The loaders of this folder fill them.

#include "platform/dates.h"
#include "platform/table.h"

namespace qarn::store {

/// One bar of a daily, weekly or monthly series; a weekly or monthly bar is dated by its
/// first day. volume == -1 marks a day without trading.
struct dailybar {
    platform::DateTime date = 0;
    float open = 0;
    float high = 0;
    float low = 0;
    float close = 0;
    float volume = -1;
    bool empty() const { return volume == -1; }
};

/// Margin balances lined up with a weekly or monthly bar.
struct marginbar {
    platform::DateTime date = 0;
    float sellbalance = 0;  // 売り残
    float buybalance = 0;   // 買い残
};

using BarTable = platform::Table<dailybar>;

// The chart stock.
extern BarTable dailybars;
extern int newestdayindex;
extern int displayendindex;
extern int previousdisplayendindex;
extern int dailytableendindex;
extern int currentsplitindex;

extern BarTable weeklybars;
extern int weeklycount;
extern int weeklyloadedcount;
extern int weeklydisplayendindex;
extern int weeklytableendindex;

extern BarTable monthlybars;
extern int monthlycount;
extern int monthlyloadedcount;
extern int monthlydisplayendindex;
extern int monthlytableendindex;

extern platform::Table<marginbar> marginbars;
extern platform::Table<marginbar> monthlymarginbars;

// The second stock, on the chart stock's day axis.
extern BarTable secondbars;
extern BarTable secondweeklybars;
extern BarTable secondmonthlybars;

/// Empties every series and counter (tests, and before a new stock master).
void resetpricetables();

}  // namespace qarn::store
