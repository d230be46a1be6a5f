#pragma once
// The readout of the original charts 1 to 3 (kinds 810, 820, 830): the day's prices, then
// each line switched on, headed by its name, in panels 8, 9 and 10 in line order. A chart
// with no line on, or with a switch other than 0 or 1, shows the change and the volume.
// With one line on the press hides panel 9; with chart 3's three lines it shows panel 10
// and hides panel 1, which its release puts back.

#include "chart/readouts/readout_frame.h"

namespace qarn::chart {

const readoutkind& originalreadout(int kind);

}  // namespace qarn::chart
