#pragma once
// The numbers behind the named moments of minute formula arguments: the bar offset, in a
// minute series, of the open position's time, of a stored analysis result, of a given
// date-time or of a clock time; and the economic-indicator announcements of the day as
// minutes after 09:00 or as a bar offset of the base series. Each routine reads stored
// data only and returns its caller's default when it finds nothing; nothing (std::nullopt)
// when the lookup cannot be made at all (an offset whose slot lies outside the series).
//
// A bar offset found here is 0 or negative: the bars from the starting bar (the one the
// offset designates) back to the bar found.

#include <cstdint>
#include <optional>
#include <string_view>

#include "formula/context.h"
#include "formula/inputs.h"
#include "platform/dates.h"
#include "store/minute_tables.h"

namespace qarn::formula {

/// A bar offset found, the caller's default, or nothing when the lookup failed.
using MomentOffset = std::optional<std::int32_t>;

/// The latest bar within nine days of base bars back from the starting bar (the one the
/// offset designates) whose date-time is at or before `target`, compared to the whole
/// second; the default when the target is 0, when no bar lies at the offset, when the
/// starting bar itself is at or before the target, or when no bar within the width is.
MomentOffset datetimeoffsetminute(const EvaluationContext& context, store::MinuteSeries series,
                                  std::int32_t offset, platform::DateTime target,
                                  std::int32_t defaultvalue);

/// The open position's date plus its time of day (no value when either is 0), searched as
/// datetimeoffsetminute does.
MomentOffset buyselltimeoffset(const EvaluationContext& context, store::MinuteSeries series,
                               std::int32_t offset, std::int32_t defaultvalue);

/// The latest result of analysis title `item` (1 to 10) in the series' own lists, over nine
/// days of the series' bars; an item outside 1 to 10 has no result.
MomentOffset dailyanalysistimeoffset(const EvaluationContext& context, store::MinuteSeries series,
                                     std::int32_t offset, std::int32_t item, std::int32_t defaultvalue);

/// Result (r div 10) + 1 of the title's list of result times (the latest first), searched
/// over three days of bars for the base series and nine for Ｘ and Ｙ, then moved back
/// (r mod 10) x k bars further: the default minus that shift when the result is missing or
/// not found.
MomentOffset dailyanalysistimeindexed(const EvaluationContext& context, store::MinuteSeries series,
                                      std::int32_t offset, std::int32_t item, std::int16_t r,
                                      std::int16_t k, std::int32_t defaultvalue);

/// A clock time as the clock-time search orders it: seconds after midnight, with hours 0 to
/// 6 counted as 24 to 30 so that the night after an evening session follows the evening.
std::int32_t clocktimekey(const platform::TimeOfDay& time);

/// A text that is a clock time of the day, hours 0 to 23: its hours, minutes and seconds.
std::optional<platform::TimeOfDay> clocktime(std::string_view text);

/// The latest bar within one day of the series' bars back from the starting bar whose time
/// of day (by clocktimekey) is at or before the key; the default when no bar lies at the
/// offset or the starting bar's own time is at or before it.
MomentOffset timetextoffsetminute(const EvaluationContext& context, store::MinuteSeries series,
                                  std::int32_t offset, std::int32_t key, std::int32_t defaultvalue);

/// An economic-indicator word: "economicindextime1" to "economicindextime9" (the k-th
/// announcement) or "economicindextimelevel21" to "economicindextimelevel29" (the k-th of
/// level 2, or the ninth when fewer have that level).
struct EconomicWord {
    std::int16_t k = 1;
    bool level2 = false;
};
/// The word the text is exactly; nothing for any other text.
std::optional<EconomicWord> economicword(std::string_view text);

/// The announcement's clock time as minutes after 09:00 (hours 0 to 8 count as 24 to 32:
/// after midnight belongs to the evening before), or the default when the entry is not a
/// clock time.
std::int32_t economicindextimeslot(const EconomicCalendar& calendar, EconomicWord word,
                                   std::int32_t defaultvalue);

/// The announcement as a bar offset of the base series: the whole bars (toward zero) from
/// the clock of the bar at offset 0 (the present time when there is none) back to it; 0
/// while it is now or still ahead, the default when the entry is not a clock time.
MomentOffset economicindextimeoffset(const EvaluationContext& context, const EconomicCalendar& calendar,
                                     EconomicWord word, std::int32_t defaultvalue);

}  // namespace qarn::formula
