#pragma once
// The steps of a daily load, shared by the chart stock's loader (one stock, its block files
// read record by record) and the market pass (every stock, each block file read once).

#include <cstdint>
#include <span>
#include <vector>

#include "platform/dates.h"
#include "store/daily_blocks.h"

namespace qarn::store {

/// Which of the full load's steps a load runs.
struct LoadPlan {
    bool second = false;          // into the second stock's series, its split row, its trend lines
    bool manualsplit = false;     // the chart menu's split ratio
    bool datesload = false;       // the trading-date table
    bool weekly = false;
    bool margin = false;          // margin rows by week
    bool monthly = false;
    bool monthlymargin = false;
    bool loadedcounts = false;    // weeklyloadedcount, monthlyloadedcount
    bool trendlines = false;
    bool displayend = true;       // the day the chart ends on
};

/// One block file's share of a stock: the 100 dates of record 1 and the stock's record,
/// none when the file does not wholly hold it (100 empty days); and a record the source
/// expects to be read soon after it, fetched toward the cache while this one is copied, when
/// the source has it in memory.
struct blockpart {
    std::span<const platform::DateTime, daysperblock> dates;
    const std::uint8_t* record = nullptr;
    const std::uint8_t* next = nullptr;
};

/// A day that opens a week or a month or both (periodopening flags): its row from 0.
struct periodstart {
    int row = 0;
    std::uint8_t opens = 0;
};

/// Where the weeks and months of a run of days begin, row 0 opening both, and after the last
/// a start past every row, where a walk over the rows ends; their counts and the count of days.
struct periodstarts {
    std::vector<periodstart> rows;
    int weeks = 0;
    int months = 0;
    int days = 0;
};

class blockparts {
public:
    virtual ~blockparts() = default;
    virtual blockpart part(int number, int dataslot) = 0;
    /// The period starts of the stored days first .. first + count - 1 up to the newest not
    /// after the as-of date (at least day first), when the source knows the dates of every
    /// stored day; null: the load works them out of the days it read.
    virtual const periodstarts* starts(int /*first*/, int /*count*/, platform::DateTime /*asof*/) { return nullptr; }
};

/// Flags of the days that open a week (a weekday not after the day before's, or 7 days or
/// more after it) and a month (another month number); the first day opens both.
enum periodopening : std::uint8_t { opensweek = 1, opensmonth = 2 };
std::vector<std::uint8_t> periodopenings(std::span<const platform::DateTime> dates);
/// The starts of the periods of the days whose opening flags are given (row 0 opens both).
periodstarts periodstartsof(std::span<const std::uint8_t> openings);

/// The manual split window's first day: the 2 x barsshown newest days.
int manualwindowstart(int n);
/// True when the chart menu's split ratio applies to a load of the plan.
bool manualsplitactive(const LoadPlan& plan);

/// Runs the plan's steps on days first .. n of the block files (n the stored day count),
/// day first landing in row 1. With first > 1 the series are those of the whole history
/// cut to their newest rows, provided first opens a week and a month where the plan builds
/// them, and lies before the manual split window when it applies; false when that cannot
/// be told from the loaded days (a day without volume right after a split's rights date
/// opens them): load again from day 1.
bool loadseries(const LoadPlan& plan, blockparts& source, int dataslot, platform::DateTime asof,
                int first);

}  // namespace qarn::store
