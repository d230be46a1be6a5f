#pragma once
// The formula lines a readout shows at the bar under the cursor, shared by the original
// charts and the composite charts. The press that starts a readout prepares the lines it
// reads out; each move of its drag evaluates them again at its bar (nothing the formulas
// read can change while the button is held). A value is rounded to two decimals, half
// away from zero; -999 where the formula fails or its value lies beyond money.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/numbers.h"

namespace qarn::chart {

/// Prepares the chart's formulas, one entry per line (nullptr: a line not read out), on a
/// press or when the prepared lines are another chart's.
void readoutlinesprepare(int chart, const std::vector<const std::string*>& formulas, bool press);

/// Whether line n (0-based) was prepared.
bool readoutlineprepared(std::size_t n);

/// The value of prepared line n at the bar offset (0 the newest day), as shown.
platform::Money readoutlinevalue(std::size_t n, int offset);

}  // namespace qarn::chart
