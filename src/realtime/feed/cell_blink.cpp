/*
 * Sets a cell's two colours from a counter that falls by one at each blinking step. blinkstartfor
 * gives its start value, blinkstep and blinkstepanytext differ only in the condition they hand to
 * blinkphase, and blinkmark recolours a cell between steps without touching the counter.
 */
#include "realtime/feed/cell_blink.h"

#include <algorithm>
#include <limits>

#include "platform/numbers.h"

namespace qarn::realtime {

std::int16_t blinkstartfor(std::int16_t blinkcount)
{
    if (blinkcount <= 0) {
        return 0;
    }
    // an even start, so that every blink phase is followed by a plain second
    return static_cast<std::int16_t>(std::min(2 * int{blinkcount}, std::numeric_limits<std::int16_t>::max() - 1));
}

namespace {

void blinkphase(quotecell& cell, std::int16_t& counter, blinkcolours colours, bool blinking)
{
    if (blinking) {
        // A blink count of 2 starts the counter at 4, and the steps at 4, 3, 2 and 1 show swapped,
        // plain, swapped, plain.
        if (counter % 2 == 0) {
            cell.setcolours(colours.mark, colours.ground);
        } else {
            cell.setcolours(colours.ground, colours.mark);
        }
        --counter;
        return;
    }
    cell.setcolours(colours.ground, colours.mark);
}

}  // namespace

void blinkstep(quotecell& cell, std::int16_t& counter, blinkcolours colours)
{
    blinkphase(cell, counter, colours, counter > 0 && platform::isNumeric(cell.text()));
}

void blinkstepanytext(quotecell& cell, std::int16_t& counter, blinkcolours colours)
{
    blinkphase(cell, counter, colours, counter > 0);
}

void blinkmark(quotecell& cell, blinkcolours colours)
{
    if (cell.foreground() == colours.ground && cell.background() != colours.ground) {
        cell.setcolours(colours.mark, colours.ground);
    } else {
        cell.setcolours(cell.background(), colours.mark);
    }
}

}  // namespace qarn::realtime
