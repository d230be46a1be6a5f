#pragma once
// The kinds of the lower pane built so far, with their screen and print operations: the
// kind table of the chart window starts from this list.

#include <vector>

#include "chart/chart_kinds.h"

namespace qarn::chart {

struct builtkind {
    int code = 0;
    int variant = 0;
    chartdrawer screen;
    chartprinter print;
};

std::vector<builtkind> builtlowerkinds();

}  // namespace qarn::chart
