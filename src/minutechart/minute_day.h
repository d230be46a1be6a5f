#pragma once
// One minute day as the single-day minute drawings show it: the day file's slots in the
// base minute series, the part of its 24 hours the evening view shows, the position of
// each shown slot across the pane, and the trading day before it in the daily series.

#include <optional>

#include "common/chart_mapping.h"
#include "platform/dates.h"
#include "store/minute_tables.h"
#include "store/price_tables.h"

namespace qarn::minutechart {

/// The shown part of day file dayfile: position p (1 to shown()) is slot slotof(p) of the
/// base minute series.
struct minuteday {
    int dayfile = 0;
    common::minutechartwindow window;  ///< one day

    /// The last slot of the day record in the series.
    long long dayend() const { return static_cast<long long>(dayfile) * window.slotsperday; }
    /// The first slot of the day record (its 09:00 slot).
    long long daystart() const { return dayend() - window.slotsperday + 1; }
    int shown() const { return window.slotsperday - window.startcut - window.endcut; }
    long long slotof(int position) const { return daystart() - 1 + window.startcut + position; }
    /// The number of the last shown slot within the day record.
    int endslot() const { return window.slotsperday - window.endcut; }
};

/// The day file as the chart window's evening view shows it alone; in evening views 5 and
/// 6 this stores the window's start and end minutes (common::eveningwindowstart/-end).
minuteday minutedayof(int dayfile);

/// Slot s of the base minute series; a slot the series does not hold reads as untraded.
store::minutebar minuteslot(long long slot);

/// The trading date of the day file (the session date of its last slot); 0 when the day
/// is not loaded.
platform::DateTime minutetradingdate(int dayfile);

/// The daily bar of the trading day before the day file's trading date: the newest daily
/// bar when the day is newer than the daily series, else the bar before the day's own (or
/// before the last one dated earlier). Nothing when no daily bar lies before the day or the
/// series is empty.
std::optional<store::dailybar> previoustradingday(int dayfile);

/// Publishes the trading day before the day file in store::previousdayopen to
/// previousdayvolume (an empty bar's values when there is none) and gives its close.
std::optional<float> previousdaypublish(int dayfile);

}  // namespace qarn::minutechart
