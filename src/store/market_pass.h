#pragma once
// The one way a whole-market run (screening, ranking, verification, the simulator) walks
// the stocks: each block file is read once per pass, a run of stocks' records at a time,
// its dates record decoded once; a stock's load then copies its slots out of what was
// read. A stock gets the daily, weekly and monthly series the chart stock's loader gives
// it, bar for bar; with a look-back, only their newest bars, read from the newest block
// files alone.
//
//     store::MarketPass pass(asof, store::Lookback{.daily = 75, .weekly = 13});
//     for (int row = 1; row <= store::stockcount; ++row) {
//         store::currentstockindex = row;
//         pass.load(dataslotofrow(row));   // dailybars, weeklybars, monthlybars, margin rows, counters
//         ...
//     }

#include <memory>
#include <optional>
#include <vector>

#include "platform/dates.h"
#include "store/lookback_bars.h"
#include "store/record_file_cache.h"
#include "store/series_load.h"

namespace qarn::store {

/// Bars loaded beyond a look-back, for the bar a run may step back over.
constexpr int lookbackmargin = 5;

class MarketPass {
public:
    /// A pass as of the date over the store of the loaded master header. Without a
    /// look-back every day is loaded and weeks, months and their margin rows are built;
    /// with one, each only when it reads them (margin rows over the whole history). A
    /// look-back that reads the second stock limits the days only when the second stock's
    /// data slot is given: its series are then loaded on the same days before each stock's
    /// (secondbars, secondweeklybars, secondmonthlybars) and put back as they were when the
    /// pass ends; without the slot every day is loaded.
    explicit MarketPass(platform::DateTime asof, std::optional<Lookback> lookback = std::nullopt,
                        std::optional<int> seconddataslot = std::nullopt);
    ~MarketPass();
    MarketPass(const MarketPass&) = delete;
    MarketPass& operator=(const MarketPass&) = delete;

    /// Loads the stock of data slot dataslot, whose master row is currentstockindex, into
    /// dailybars, weeklybars, monthlybars and the margin rows marginbars and
    /// monthlymarginbars with newestdayindex, weeklycount, monthlycount and their end
    /// indices, as dailypriceload does (the display end and trend lines are the chart's and
    /// are left as they are). With a look-back the series hold the newest bars only:
    /// newestdayindex counts the loaded days. Throws platform::FileError when a block file
    /// was cut by another program while the pass read it.
    void load(int dataslot);

    /// The stored day index (from 1) of dailybars' row 1 in the last load.
    int firstday() const { return loadedfirst_; }

private:
    class Files;

    int firstfor(const Lookback& lookback) const;
    /// The second stock's series from day first (or, when they cannot be cut there, from
    /// day 1); the day they start from.
    int secondload(int first);
    struct SecondSeries;

    RecordFilePass recordfiles_;  // the files read beside the block files, stat'ed once
    platform::DateTime asof_;
    LoadPlan plan_;
    int first_ = 1;
    int loadedfirst_ = 1;
    std::unique_ptr<Files> files_;
    std::optional<int> secondslot_;   // the second stock lined up with each stock
    int secondfirst_ = 0;             // the day its series start from; 0: not yet loaded
    std::unique_ptr<SecondSeries> secondsaved_;  // its series as they were before the pass
};

}  // namespace qarn::store
