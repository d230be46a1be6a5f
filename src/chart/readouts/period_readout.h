#pragma once
// The readout of the weekly (kind 20) and monthly (kind 30) charts: the bar under the
// cursor with its change against the previous bar and its volume (sub-kind 1), or with
// its margin balances. Their release, and that of their composite charts, brings back
// every panel a readout of them may have hidden.

#include <vector>

#include "chart/readouts/readout_frame.h"

namespace qarn::chart {

const readoutkind& weeklyreadout();
const readoutkind& monthlyreadout();

/// The panels the release of the weekly and monthly charts shows and hides.
const std::vector<int>& periodreleaseshown();
const std::vector<int>& periodreleasehidden();

}  // namespace qarn::chart
