#pragma once
// The word tables of the minute stages: the words of the four minute series, each the
// standard call of a minute built-in or a small handler of its own.

#include "formula/minute/minute_accessors.h"
#include "formula/terms/term_words.h"

#include <span>

namespace qarn::formula {

/// The close that closepriceminute (or a signal-cross price) found is the term's value.
inline double termvalue(const MinuteClose& found) { return found.close; }

/// A word of one argument that is never read: a stored value, or the clock. Most of them
/// fail on a value of 0 (nothing stored).
constexpr TermWord oneargument(std::string_view word, TermHandler handler, OkRule ok = OkRule::zerofails)
{
    return {word, {1}, handler, ok};
}

/// The reach of a word over the bar at its offset argument (from 1) of a minute series and
/// `before` bars before it.
constexpr TermReach minuteonebar(store::MinuteSeries series, std::int16_t before = 0)
{
    return {minutereachseries(series), 0, 1, before};
}

/// The reach of a minute window word (n, offset …): the n bars ending at the offset, and
/// `before` bars before them.
constexpr TermReach minutewindow(store::MinuteSeries series, std::int16_t before = 0)
{
    return {minutereachseries(series), 1, 2, before};
}

/// Stage 3: the 56 words of minute prices, sums and the moving-average family.
std::span<const TermWord> minutepricewordtable();
/// Stage 4: the 45 words of minute extremes, oscillators, the kagi line and Ichimoku.
std::span<const TermWord> minuteextremewordtable();
/// Stage 5: the 103 words of bands, MACD and signal, directional indicators, energies,
/// channel mode, ticks and quotes, and the previous-day, pivot and acquisition words.
std::span<const TermWord> minutebandwordtable();
/// Stage 6: the 46 clock, date, time-window, VWAP and target-price words.
std::span<const TermWord> minuteclockwordtable();
/// The analysis-result list sets, one per stage: base (7), Ｘ (8), Ｙ (9).
enum class ResultSet : std::uint8_t { base, x, y };
/// Stages 7 to 9: the ten result-list words and the ten count words of a set.
std::span<const TermWord> analysisresultwordtable(ResultSet set);
/// Stage 9: the 29 words of the MPVA band, the range ratio, the screening values and order
/// variables, the manual-trade requests and state flags, the bar lengths, the resolved
/// argument and the M-point values.
std::span<const TermWord> screeningwordtable();

}  // namespace qarn::formula
