#pragma once
// One trading day's raw minute slots between two clock times ("分足時刻高値", "分足時刻安値",
// "分足時刻終値", "分足時刻始値" and their ２ forms, "分足時刻高値時安値", "分足時刻安値時高値",
// the "分足時刻出来高最大…" words, "分足レンジ高値" and "分足レンジ安値"). Unlike the other
// minute built-ins these address slots by clock time, one slot per bar interval whether it
// traded or not, so that a window such as 09:00 to 10:30 of the day before means the same
// slots on every chart.
//
// Times are minutes after 09:00 (0 is 09:00, 90 is 10:30, above 900 after midnight); the
// slot of minute m is the day's first slot + m / minutesperbar, the sum rounded with halves
// to even. A window runs from the start's slot to the end's, both included (empty when the
// start's lies after the end's), and may run on into the next day's slots. Day d is the
// loaded day minutefilecount + day offset. A slot takes part when it traded (volume not -1;
// a volume of 0 counts) and holds a bar (a row of a day that is not loaded has the
// date-time 0). Nothing (std::nullopt) when a window that reads slots lies outside the
// loaded slots, or the bar length is 0.
//
// The start 999 means 09:00; for the high and low words it also takes the previous trading
// day's close as the first extreme, as if it were one more slot whose high and low equal it.

#include <cstdint>

#include "formula/minute_bars.h"

namespace qarn::formula {

/// The start that means 09:00 with the previous day's close as the first extreme.
constexpr std::int16_t windowstartmarker = 999;

/// Highest high (lowest low) of the opening range: the day's first slot and the slots up
/// to (span - 1) / minutesperbar after it (rounded, halves to even); the default at once
/// for a negative count, or when no slot traded.
MinuteValue rangehighminute(std::int16_t span, std::int32_t dayoffset, std::int16_t defaultvalue);
MinuteValue rangelowminute(std::int16_t span, std::int32_t dayoffset, std::int16_t defaultvalue);

/// Highest high (lowest low) of the window in the base or ２ series. With the day-base flag
/// not 0 the day offset counts from the day the minute charts show, and a result of 0
/// gives the default. The default when no slot traded (with the start marker, the
/// previous day's close: the chart stock's for the base series, the second stock's for ２).
MinuteValue timehighminute(store::MinuteSeries series, std::int16_t start, std::int16_t end,
                           std::int32_t dayoffset, std::int16_t daybase, std::int16_t defaultvalue);
MinuteValue timelowminute(store::MinuteSeries series, std::int16_t start, std::int16_t end,
                          std::int32_t dayoffset, std::int16_t daybase, std::int16_t defaultvalue);

/// Close of the window's last traded slot; with the day-base flag as for timehighminute
/// (a close of 0 gives the default).
MinuteValue timecloseminute(store::MinuteSeries series, std::int16_t start, std::int16_t end,
                            std::int32_t dayoffset, std::int16_t daybase, std::int16_t defaultvalue);

/// Open of the window's first traded slot.
MinuteValue timeopenminute(store::MinuteSeries series, std::int16_t start, std::int16_t end,
                           std::int32_t dayoffset, std::int16_t defaultvalue);

/// The low of the slot at the window's highest high: with the tie flag 0 the lowest low
/// among the slots that share it, otherwise the low of the latest of them.
MinuteValue timelowathighminute(std::int16_t start, std::int16_t end, std::int32_t dayoffset,
                                std::int16_t tie, std::int16_t defaultvalue);
/// The mirror: the high of the slot at the lowest low (the highest such high with tie 0).
MinuteValue timehighatlowminute(std::int16_t start, std::int16_t end, std::int32_t dayoffset,
                                std::int16_t tie, std::int16_t defaultvalue);

/// Largest (smallest) volume of a traded slot of the window.
MinuteValue timemaxvolumeminute(std::int16_t start, std::int16_t end, std::int32_t dayoffset,
                                std::int16_t defaultvalue);
MinuteValue timeminvolumeminute(std::int16_t start, std::int16_t end, std::int32_t dayoffset,
                                std::int16_t defaultvalue);

/// The field (open, high, low or close) of the slot with the window's largest volume; the
/// earlier slot among equal volumes.
MinuteValue timeatmaxvolumeminute(MinuteField field, std::int16_t start, std::int16_t end,
                                  std::int32_t dayoffset, std::int16_t defaultvalue);

}  // namespace qarn::formula
