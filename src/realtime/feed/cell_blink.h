#pragma once
// The blinking of a changed number cell, driven by a one-second timer: a counter set to
// twice the number of blinks on a change, and each second's colours from it. The quote
// board and the order window's board share it, each with its own colours.

#include <cstdint>

#include "realtime/feed/quote_cell.h"

namespace qarn::realtime {

/// The two colours of a blinking cell: the mark is its plain text colour, the ground its
/// plain background; a blink phase swaps them.
struct blinkcolours {
    std::int32_t mark = 0;
    std::int32_t ground = 0;
};

/// The counter a change sets: twice the blink count when it is above 0, else 0.
std::int16_t blinkstartfor(std::int16_t blinkcount);

/// One second of a cell: while its text is a number and the counter is above 0, an even
/// counter swaps the colours, an odd one shows them plain, and the counter falls by 1;
/// otherwise the cell shows them plain and the counter waits.
void blinkstep(quotecell& cell, std::int16_t& counter, blinkcolours colours);
/// The same without the number test: any counter above 0 blinks, whatever the text.
void blinkstepanytext(quotecell& cell, std::int16_t& counter, blinkcolours colours);

/// A new mark between two seconds, such as a change cell's sign colour after a tick: the
/// phase the last second showed stays, with the new mark in it. An inverted cell (its
/// text in the ground colour, on another) takes the mark as its background; any other
/// keeps its background and takes the mark as its text. Ticks faster than the one-second pass so
/// never paint the text in the colour behind it.
void blinkmark(quotecell& cell, blinkcolours colours);

}  // namespace qarn::realtime
