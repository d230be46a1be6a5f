#pragma once
// The cursor readout of the kagi chart (kind 100): the day's prices, then the reversal
// percentage with the line's turns over the shown bars and the line's level at the bar.

#include "chart/readouts/readout_frame.h"

namespace qarn::chart {

const readoutkind& kagireadout();

}  // namespace qarn::chart
