#pragma once
// The quote board's second of blinking: each row's open, high, low, last-price and volume
// cells and its change cell painted from their blink counters, the change cell in the
// colour of its sign. Only colours change, so no change handler runs.

namespace qarn::realtime {

/// Paints the price cells of every row in use and counts their blink counters down.
void quoteboardblink();

}  // namespace qarn::realtime
