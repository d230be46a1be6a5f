/*
 * Holds the single chart state shared by the chart code and resets it to its defaults.
 */
#include "chart/chart_state.h"

namespace qarn::chart {

chartstaterecord chartstate;

void resetchartstate() { chartstate = chartstaterecord{}; }

}  // namespace qarn::chart
