#pragma once
// The oscillator kinds of the lower pane that draw up to two indicator lines on a fixed
// scale (RSI, volume ratio, stochastics, RCI) or on one fitted to their values (the
// divergences): each is a row of settings read through the
// table below, drawn in the lower-pane frame.

#include <array>
#include <cstdint>
#include <functional>

#include "chart/chart_state.h"
#include "chart/lower_frame.h"
#include "platform/canvas.h"

namespace qarn::chart {

/// One line of an oscillator kind.
struct oscillatorline {
    const char* shortname;                      ///< the legend's name, "RSI"
    std::function<bool()> on;                   ///< the line's check setting is 1
    std::function<int()> period;                ///< the number its legend shows
    std::function<std::int32_t()> colour;       ///< its colour setting
    std::function<float(int offset)> value;     ///< its value at the offset from the newest day, -999 none
    platform::Money latestvaluesrecord::*latest;  ///< where the screen keeps its value at the last bar
};

/// A two-line kind on a fixed scale, or on a scale fitted to the values shown.
struct oscillatorkind {
    int code;
    const char* title;
    lowerframestyle style;
    lowerscale scale;
    std::array<oscillatorline, 2> lines;
    /// When set, the scale from the highest and lowest value of the lines switched on
    /// (-999 and 999 when there is none) in place of the fixed one.
    lowerscale (*fitscale)(float top, float bottom, bool print) = nullptr;
    /// When set, whether the lines' segments are drawn in this medium.
    bool (*linesdrawn)(bool print) = nullptr;
};

/// Draws the kind into the lower pane with its last bar at lastbar.
void oscillatorchartdraw(platform::Canvas& pane, const oscillatorkind& kind, int lastbar);
/// Prints the kind into the lower band of the page.
void oscillatorchartprint(platform::Canvas& page, const oscillatorkind& kind, int lastbar);

}  // namespace qarn::chart
