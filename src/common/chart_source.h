#pragma once
// What the chart coordinate mappings and the trend-line clipping read of the rest of the
// program: the loaded series (price store), the chart window's view and the bar-position
// lookups (price store, indicators, formula engine). All of these are built on top of this
// folder, so they reach the mappings through this interface: the chart window installs the
// program's own source with setchartsource, tests install their own.

#include <functional>

#include "platform/dates.h"

namespace qarn::common {

/// Chart series codes, the selector of every mapping.
enum chartseries : int {
    seriesdaily = 0,    // the chart stock's daily bars
    seriesweekly = 1,   // its weekly bars
    seriesmonthly = 2,  // its monthly bars
    seriessecond = 3,   // the second stock's daily bars on the chart stock's day axis
    seriesminute = 4,   // the chart stock's base minute series
};

/// One bar (series 0 to 3) or minute slot (series 4) as the mappings see it.
struct chartbar {
    platform::DateTime date = 0;
    bool empty = true;  // volume -1: no trading, or no bar at that index
};

/// The chart window's view state that the mappings read, as it stands when they are called.
struct chartview {
    int barsshown = 0;               // bars a daily, weekly or monthly chart shows
    int layoutunit = 1;              // 1/32 of the main window's inner height, at least 1
    bool dailychartflipped = false;  // the daily chart's price axis is upside down
    bool tradingdayappended = false; // the daily series end on the trading day appended in this run
    bool ShowTrendlineExtension = false;  // trend lines run over every shown bar

    // The minute chart.
    int minutesperbar = 5;
    int minutedisplayday = 1;     // the loaded minute day shown at the right end
    int minutemultidaydays = 1;   // days shown side by side, 1 to 5 (0 counts as 1)
    // The window the last minute drawing published, cuts and all: the mappings follow it as
    // it was drawn. Unset before any drawing, when the view's own window is worked out.
    bool minutewindowdrawn = false;
    int minutestartcut = 0;       // slots cut before the first shown one of the first day
    int minuteendcut = 0;         // slots cut after the last shown one of the last day
    int currentstockcode = 0;
    int eveningviewmode = 1;      // 1 to 6, the evening-session view
    int minutewindowhour = 0;     // hours from 09:00 to the start of the 3- or 6-hour window
    int lowerpanewidth = 0;       // width of the lower pane, where the minute chart is drawn
};

class chartsource {
public:
    virtual ~chartsource() = default;

    virtual chartview view() const = 0;
    /// Bars loaded in series 0 to 3 (the daily count for series 3 too).
    virtual int barcount(int series) const = 0;
    /// Index of the last shown bar of series 0 to 3 (for series 3 the daily one, or the bar
    /// a detached second-stock chart was last drawn with).
    virtual int lastshownbar(int series) const = 0;
    /// Bar index of series 0 to 3, or slot number of series 4; an index where nothing is
    /// loaded reads as an empty bar.
    virtual chartbar bar(int series, long long index) const = 0;
    /// Position of a date on the series' bar axis, over which a trend line is straight:
    /// series 0 the day's index (dailydateindex), 1 the weekly bar holding it
    /// (weekbarofdate), 2 the monthly one (monthbarofdate), 3 the second stock's day
    /// (seconddateindex), 4 the minute slot (minutebarposition); -999 when it has none,
    /// after the warning those lookups give.
    virtual long long barposition(int series, platform::DateTime date) const = 0;
    /// barposition of the series as it stands now, for a drawing that looks up many dates
    /// of it in a row (the series unchanged meanwhile); by default barposition itself.
    virtual std::function<long long(platform::DateTime)> barpositions(int series) const;
};

/// Installs the source the mappings read (nullptr: none); returns the one it replaces.
const chartsource* setchartsource(const chartsource* source);
/// The installed source; throws std::logic_error when none is installed.
const chartsource& currentchartsource();

}  // namespace qarn::common
