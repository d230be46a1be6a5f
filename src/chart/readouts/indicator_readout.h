#pragma once
// The lower pane's mouse over the indicator and pattern charts (kinds 60 to 809): a press
// with Alt alone reads out the bar under the cursor by the kind's readout, a move follows
// it and the release puts the last shown bar back; Shift with the right button over the
// Ichimoku chart at the newest bar shows its days ahead until the release; any other
// press pages. Each of the kinds 60 to 180 has a row with its readout; a press with Alt
// and a button its readout does not take does nothing.

#include <vector>

#include "chart/readouts/readout_frame.h"

namespace qarn::chart {

/// One indicator kind: its code and its readout.
struct indicatorkindrow {
    int kind = 0;
    readoutkind readout;
};
/// The kinds 60 to 180.
const std::vector<indicatorkindrow>& indicatorkindrows();

void indicatorreadoutdown(const paneevent& event);
void indicatorreadoutmove(const paneevent& event);
/// The release's branch; the lower pane's release then ends every drag.
void indicatorreadoutup(const paneevent& event);

}  // namespace qarn::chart
