#pragma once
// Mapping a calendar date onto a bar of a loaded series: for chart marks, display ends,
// cursor readouts and the weekly and monthly formula terms. A date that a series does not
// hold is no error: the bisection ends on the last bar dated before it, or on bar 1.

#include "indicators/series.h"
#include "platform/dates.h"

namespace qarn::indicators {

/// Bisection of date over bars 1 .. last of a series: the bar dated exactly so, else the
/// last bar dated before it, else bar 1. 0 for an empty series.
long long datebisection(const Series& series, platform::DateTime date);

/// Index in weeklybars of the week that holds the date.
int weekbarofdate(platform::DateTime date);
/// Index in dailybars of the first trading day of the week that holds the date.
int weekfirstdayofdate(platform::DateTime date);
/// Index in monthlybars of the month that holds the date.
int monthbarofdate(platform::DateTime date);
/// The same over given days and their weeks or months (a copy of a series loaded before).
int weekbarofdate(const Series& days, const Series& weeks, platform::DateTime date);
int weekfirstdayofdate(const Series& days, platform::DateTime date);
int monthbarofdate(const Series& days, const Series& months, platform::DateTime date);

/// Display end in dailybars (secondbars) for a date: at least the setting barsshown, so
/// that a full pane can be shown, then forward over bars without data up to
/// newestdayindex. A pane wider than the series ends the chart on newestdayindex.
int viewendfordatedaily(platform::DateTime date);
int viewendfordatesecond(platform::DateTime date);

/// Offset (0 or negative) from the series' last bar of the first bar with data at or
/// after the date's bar.
int dateoffsetdaily(platform::DateTime date);
int dateoffsetweekly(platform::DateTime date);
int dateoffsetmonthly(platform::DateTime date);

/// Index in secondbars of the bar dated exactly so; otherwise a warning
/// "日付：yyyy/mm/ddが見つかりません。" and -999.
int seconddateindex(platform::DateTime date);
/// Index in secondbars of the bar dated so, else of the last bar before it; the same
/// warning and -999 when the date lies before the first bar (or no bar is loaded).
int seconddateindexnear(platform::DateTime date);

}  // namespace qarn::indicators
