#pragma once
// The minute chart's view options of the chart window's 画面表示 menu: the evening-session
// view, a past minute chart ending at a chosen date, the switch between the standard and
// the long-term minute-bar files, and the date at which a newly chosen stock opens.

#include <functional>
#include <optional>
#include <string>

#include "platform/dates.h"
#include "store/minute_tables.h"

namespace qarn::chart {

/// イブニングチャート, modes 1 to 6: mode 4 leaves the evening-session bars out of the minute
/// series, modes 5 and 6 start their window at the day's first hour. The minute series are
/// loaded again with the shown minute day kept, and the window redrawn.
void eveningview(int mode);

/// 初期表示日付: 1 opens a newly chosen stock at its newest date, 2 at the date shown for the
/// stock before. Nothing is redrawn.
void meigaraviewdate(int item);

/// The chart stock's minute series (and the second stock's, when there is one) loaded
/// again from the day files, every series repacked, the shown minute day kept.
void minuteseriesreload();
/// The minute series loaded again under the hourglass, then the chart drawn again.
void reloadandredraw();
/// One minute series loaded again in the same way (the second stock's when series is
/// second); nothing without that stock.
void minuteseriesreload(store::MinuteSeries series);

/// The calendar date of day file n's first slot in the folder; none when the file is
/// missing, too short or undated.
std::optional<platform::DateTime> minutefiledate(const std::string& folder, int n);

/// The newest of day files count down to 1 of the folder whose first slot falls on or
/// before the date; none when every file is later (or unreadable).
std::optional<int> minutefileupto(const std::string& folder, int count, platform::DateTime date);

/// 過去分足チャート表示, with the minute chart shown: after the question, pickdate shows the
/// calendar and gives the date picked ("yyyy/mm/dd", empty when none); the minute series
/// then end with the newest day file on or before it.
void pastminutechart(const std::function<std::string()>& pickdate);

/// 分足ディレクトリの選択: Yes takes the long-term minute files, No the standard ones again.
/// Without a long-term folder the user is told so and nothing changes.
void longtermminutefolder();

}  // namespace qarn::chart
