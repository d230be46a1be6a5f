#pragma once
// The lower pane's mouse over the formula, composite, second-stock, spread, price-ratio
// and minute charts (kind 35 and the kinds from 810 up). Each handler runs the first row
// of its table that matches; a press that no row takes pages. The right button with Alt
// reads out the day's prices under the cursor on the formula, daily composite, spread
// and price-ratio charts; any other button with Alt their own values, and any button
// with Alt the second stock's bar on its daily chart. Ctrl and Alt draw and remove trend
// lines on the second stock's daily chart and on the minute chart.

#include <vector>

#include "chart/readouts/readout_frame.h"

namespace qarn::chart {

/// The day's prices with the change from the previous day's close and the volume.
const readoutkind& barpricereadout();

/// The rows of the press, the move and the release.
const std::vector<dispatchrow>& formulapressrows();
const std::vector<dispatchrow>& formulamoverows();
const std::vector<dispatchrow>& formulareleaserows();

void formulareadoutdown(const paneevent& event);
void formulareadoutmove(const paneevent& event);
/// The release's row; the lower pane's release then ends every drag.
void formulareadoutup(const paneevent& event);

}  // namespace qarn::chart
