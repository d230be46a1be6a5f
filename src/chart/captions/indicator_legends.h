#pragma once
// The legends of the indicator and pattern kinds of the lower pane (40 to 180): a line for
// each line the chart draws, with its period or parameter, its name and the value its last
// drawing left. Every modifier gives the same legend.

#include "chart/captions/legend_text.h"

namespace qarn::chart {

/// The legend of the kind; empty lines for a kind without one.
legendlines indicatorlegend(int kind);

}  // namespace qarn::chart
