#pragma once
// The M-point value of the chart stock's daily bars ("ＭＰＯＩＮＴ値"): the breaks of one
// direction in a window of n days ending offset days before the newest, kept in the daily
// record of MpointRecords with the break counts of both directions.

#include "formula/mpoint_records.h"

#include <cstdint>

namespace qarn::formula {

/// Fills records.daily for the window of n bars ending at bar newestdayindex + offset of
/// dailybars, in direction (0 rising, other falling) with rule set mode (0 or 2). At least
/// one bar must precede the window; a window too short, n < 1 or a window ending past the
/// newest bar (offset > 0) finds nothing: the results are cleared and the points kept.
void mpointvaluedaily(std::int32_t n, std::int16_t direction, std::int16_t mode,
                      std::int32_t offset, MpointRecords& records);

}  // namespace qarn::formula
