#pragma once
// The loaded price series of the chart stock and the second stock, shared by the charts,
// the indicators and the formula engine. The loaders of this folder fill them.

#include <bit>
#include <cstdint>
#include <functional>
#include <optional>

#include "platform/dates.h"
#include "platform/numbers.h"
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
    // Told from the volume's bits: no other float equals -1, so that one integer compare
    // with the bar in memory tells it, where a float compare takes a constant in a register
    // and a second jump for a volume that is not a number.
    bool empty() const { return std::bit_cast<std::uint32_t>(volume) == std::bit_cast<std::uint32_t>(-1.0F); }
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
extern int secondsplitindex;

/// A week or month table's last row, as the series end with the day counted today and as
/// they end on the stored day before it.
struct periodends {
    int todaycount = 0;  // the table's rows ending with today; 0: the load built no table
    dailybar today;
    int storedcount = 0;
    dailybar stored;
};
/// While the second stock's series may end either way (today counted without live data,
/// today within its as-of date), its weeks and months both ways: each load of another stock
/// ends the second's tables where that stock's series end (chartendsonstoredday).
struct secondstockends {
    periodends weeks;
    periodends months;
};
extern std::optional<secondstockends> secondperiodends;
/// Whether the last load of a stock other than the second left off the day counted today
/// without live data, its series ending on the stored day before it.
extern bool chartendsonstoredday;

/// One stored trend line: start and end date (0 = no line) and price.
struct trendline {
    platform::DateTime startdate = 0;
    platform::Money startprice = 0;
    platform::DateTime enddate = 0;
    platform::Money endprice = 0;
};
using TrendLineTable = platform::Table<trendline>;

/// Ten rows each; the counts are the last row with a start date, 0 when none.
extern TrendLineTable dailytrendlines;
extern int dailytrendlinecount;
extern TrendLineTable minutetrendlines;
extern int minutetrendlinecount;
extern TrendLineTable secondtrendlines;
extern int secondtrendlinecount;

/// A trading day's date and the market-wide foreign brokers' orders of its date slot.
struct tradingdateentry {
    platform::DateTime date = 0;
    float sellorders = 0;
    float buyorders = 0;
};
/// Rows 1 to the newest day index, by day index.
extern platform::Table<tradingdateentry> tradingdatetable;
/// The first block number the table was built for (0: not built yet).
extern int tradingdatesfirstblock;
/// -1 once a trading day has been counted in this run: the newest stored day is one
/// counted live, today's or (a window kept open overnight) the one before.
extern int tradingdayappended;
/// The session date last counted in this run; 0 before the first.
extern platform::DateTime tradingdayappendeddate;
/// -1 when the last tradingdayappend found today already stored.
extern int todayalreadystored;
/// Whether the session counted last has live data: its newest minute-bar day file is dated
/// that session, as the feed's start and the minute acquisition roll it before they count
/// the day. Noted by every tradingdayappend.
extern bool tradingdaylive;

/// -1 once start-up found dated slots in the newest margin file; margin rows load only then.
extern int marginvalid;
/// The margin file in which the last slot lookup found or created its slot.
extern int marginfilenumber;
/// The date of the slot marginlastslot returned.
extern platform::DateTime marginlastdate;

// Set by the chart window's split menu just before it reloads the chart stock: the manual
// split ratio (1 = none) and its direction (1 match the prices after the split, 2 before).
extern float splitratio;
extern int splitdirection;
/// -1 when a chart opens on the day the previous stock ended on (初期表示日付).
extern int viewpreviousdate;
/// Called by the chart stock's full load before it reads, so that the minute chart resets
/// its readout and window (installed by the minute chart).
extern std::function<void()> minutechartreset;

/// Empties every series, counter and flag of this header (tests).
void resetpricetables();

}  // namespace qarn::store
