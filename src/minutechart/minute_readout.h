#pragma once
// What the minute drawings write into the main window's status bar (panels 1 to 9 of
// chartstate.statusbar): the shown day's summary with its change against the previous
// trading day, the indicative opening price in the five minutes before the afternoon and
// the evening session open, and one slot as it stood at a time of day, with its change
// against the last traded slot before it. The cursor readout writes the same texts.

#include <span>

#include "chart/chart_state.h"
#include "platform/dates.h"
#include "store/minute_tables.h"

namespace qarn::minutechart {

/// The day summary: "日付 " with the date of the day's first shown slot, the open, high,
/// low, close, "前日比 " against the previous close (0 without one) and the volume, rounded
/// to three decimals unless unroundedvolume asks for it as it stands; all values 0 while
/// the day has no close.
void minutedayreadout(const chart::minutedaysummaryrecord& summary, platform::DateTime firstslottime,
                      bool unroundedvolume = false);

/// Before 09:00 of today (by the clock), while the shown day's first slot is today's 09:00
/// slot holding a quote without a trade: the day readout of that quote alone, its change
/// against the previous close and its volume (-1). rows are the shown slots from the first.
void minuteopeningreadout(std::span<const store::minutebar> rows, float prevclose);

/// In the five minutes before 12:30 and before 16:30 of today (by the clock), the close of
/// the shown slot of that time when it holds a quote: panel 7 and the change in panel 8.
/// rows are the shown slots from the first; the others are left alone.
void minutepreopeningreadout(std::span<const store::minutebar> rows, int minutesperbar, float prevclose);

/// Slot s of the base minute series: "取引時刻　　" with its time, its prices and volume, and
/// "時刻比 " against the newest traded slot before it up to the cut-off (also in earlier
/// day files; 0 at slot 1 or without one). The volume is rounded to three decimals unless
/// unroundedvolume asks for it as it stands.
void minuteslotreadout(long long slot, platform::DateTime cutoff, bool unroundedvolume = false);

}  // namespace qarn::minutechart
