#pragma once
// Where a date-time lies among the time slots of the base minute series, for the ends of
// trend lines on the multi-day minute chart.

#include <cstdint>

#include "platform/dates.h"

namespace qarn::formula {

/// The slot of store::minutebars (1 .. minutefilecount x barsperday) that holds the
/// date-time among the shown days (DaytimeFileViewcount, the newest ones): the slot whose
/// bar starts at it, or the later of two neighbouring bars it falls between. -999 when it
/// lies outside the shown bars, in a gap beside a slot without a bar, or when more days
/// are shown than loaded.
std::int32_t minutebarposition(platform::DateTime datetime);

}  // namespace qarn::formula
