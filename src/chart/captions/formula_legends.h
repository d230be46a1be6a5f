#pragma once
// The legends of the charts whose lines the user names: the formula charts (kinds 810 to
// 830) and the composite charts, each line's name aligned before its latest value.

#include "chart/captions/legend_text.h"

namespace qarn::chart {

/// Formula chart 810, 820 or 830 from the values its last drawing left.
legendlines formulalegend(int kind);
/// Composite chart 1 to 8 (daily, weekly, monthly, minute 1 to 5) from the values the
/// composite chart drawn last left.
legendlines compositelegend(int chart);

}  // namespace qarn::chart
