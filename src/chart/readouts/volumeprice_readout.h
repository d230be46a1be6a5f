#pragma once
// The cursor readout of the volume-price chart (kind 130): each shown bar has a column
// whose width follows its volume, the room of the bars without data lying left of all
// columns, so the bar under the cursor is found by summing the widths the chart drew.

#include <cstdint>
#include <optional>

#include "chart/readouts/readout_frame.h"
#include "platform/table.h"

namespace qarn::chart {

/// The column under an x of the lower pane and where it lies.
struct volumepricecolumn {
    int column = 0;  ///< 1 (leftmost); one past the last when x lies right of every column
    long long left = 0;  ///< its left edge, counted from the end of the room of the bars without data
    long long gap = 0;   ///< that room: a bar's width for each, summed and rounded at each step
};
/// Walks the widths (-999: a bar without data) of count shown bars in a pane of the
/// width; a boundary belongs to the column on its right. Widths 30, 50, 20: x 0 is column
/// 1 at 0, x 30 column 2 at 30, x 100 column 4 at 80.
volumepricecolumn columnatx(const platform::Table<std::int32_t>& widths, int count, double panewidth, float x);

/// The readout over the chart's columns, its cursor lines through the column in the lower
/// pane and through the bar's slot in the upper pane; only the left and right buttons
/// read out. The lines' readout gives the panels.
readoutkind volumepricereadout(readoutkind lines);

}  // namespace qarn::chart
