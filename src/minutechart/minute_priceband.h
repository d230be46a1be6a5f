#pragma once
// The minute chart's price-band panel (Picture4, shown while Shift and the left button
// are held on the lower pane's caption): the volume of the shown day's traded slots by
// the band of their close, over the minute chart's price range with its previous close,
// the highs and lows of the shown slots, the averages and the fixed scales.

#include "platform/canvas.h"

namespace qarn::minutechart {

/// Draws the panel of day file dayfile; leaves the two averages at the last shown slot.
void pricebandvolumeminute(platform::Canvas& panel, int dayfile);

}  // namespace qarn::minutechart
