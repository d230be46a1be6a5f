#pragma once
// Where a date-time lies among the time slots of the base minute series, for the ends of
// trend lines on the multi-day minute chart.

#include <cstdint>
#include <vector>

#include "platform/dates.h"

namespace qarn::formula {

/// The slot of store::minutebars (1 .. minutefilecount x barsperday) that holds the
/// date-time among the shown days (DaytimeFileViewcount, the newest ones): the slot whose
/// bar starts at it, or the later of two neighbouring bars it falls between. -999 when it
/// lies outside the shown bars, in a gap beside a slot without a bar, or when more days
/// are shown than loaded.
std::int32_t minutebarposition(platform::DateTime datetime);

/// minutebarposition over the shown bars as they stand when it is made, for a drawing that
/// looks up many date-times: where the shown times rise strictly (slots without a bar only
/// before the first one) a binary search answers, elsewhere the same walk back from the
/// newest bar.
class minutebarpositions {
public:
    minutebarpositions();
    std::int32_t operator()(platform::DateTime datetime) const;

private:
    std::int32_t first_ = 0;                 // the slot of times_[0]
    std::vector<platform::DateTime> times_;  // the shown slots' times, oldest first
    std::size_t firstbar_ = 0;               // where the rising times start
    bool rising_ = false;
};

}  // namespace qarn::formula
