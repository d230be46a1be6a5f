#pragma once
// The M-point value of a minute series ("分足ＭＰＯＩＮＴ値" and its ２, Ｘ and Ｙ forms,
// the minute charts and the M-point report): the breaks of one orientation in a window
// of packed bars ending at the bar that an offset designates. Each series keeps its own record
// in MpointRecords; the base series also lists every break for the charts and the report.

#include "formula/mpoint_engine.h"
#include "formula/mpoint_records.h"
#include "store/minute_bar_index.h"
#include "store/minute_tables.h"

#include <cstdint>

namespace qarn::formula {

/// Finds the breaks of orientation (0 buy, other sell) in the window of period packed bars
/// ending at the bar that the offset designates (looked up with modes), cut at bar 1. The
/// series' record takes the results and the points of the last pattern followed. Returns 1
/// when the latest break lies on the bar at the offset, else defaultvalue; when no bar lies
/// at the offset the results are cleared and the points kept. A mode other than 0 and 2
/// finds no pattern.
float mpointvalueminute(store::MinuteSeries series, std::int32_t period, std::int16_t orientation,
                        std::int16_t mode, std::int32_t offset, std::int16_t defaultvalue,
                        const store::barindexmodes& modes, MpointRecords& records);

/// The search of one minute series over its packed bars first .. last, into its record.
void mpointsearchminute(store::MinuteSeries series, std::int32_t first, std::int32_t last,
                        std::int16_t direction, std::int16_t mode, MpointRecords& records);

/// The break walk of one minute series over its packed bars first .. last.
MpointOutcome mpointbreakminute(store::MinuteSeries series, std::int32_t first,
                                std::int32_t last, std::int16_t direction, std::int16_t mode,
                                MpointRecords& records);

}  // namespace qarn::formula
