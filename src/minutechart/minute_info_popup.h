#pragma once
// The minute-bar information pop-up: a small window beside the real-time windows with the
// newest values of the lines of the minute chart the lower pane shows, one row a line in
// the line's colour, as the last minute drawing left them. The rows are the minute
// legends' (chart/captions), and the window is laid out by the legend pop-up's rules:
// rows in use stacked from the top, one common width from the widest text.

#include <array>

#include "chart/captions/legend_popup.h"
#include "chart/captions/legend_text.h"

namespace qarn::minutechart {

/// The rows for the chart the lower pane shows: the minute chart's two averages, or the
/// lines of minute composite chart 1 to 5 (12 for chart 5, else 6); rowcount is the
/// size of that line set, 0 when the lower pane shows no minute chart (kind 35). Rows past
/// the line set are empty and not shown; row 13 is never used.
struct minuteinforows {
    chart::legendlines lines;
    int rowcount = 0;
};
minuteinforows minuteinfolines();

/// In twips: each row's height and top, the common width, and the window's height with
/// room for its title bar and borders (two heights of the last row in use).
struct minuteinfoplace {
    std::array<int, 13> heights{};
    std::array<int, 13> tops{};
    int width = 0;
    int height = 0;
};
/// extent measures a row text in pixels in the calling window's font; fontlineheight is
/// the rows' own font's line height in twips.
minuteinfoplace minuteinfolayout(const chart::legendlines& lines, const chart::textextent& extent, int twipsperpixel,
                                 int fontlineheight);

/// Set when the user or a closing real-time window closed the pop-up; the real-time
/// windows clear it when they open and fill the pop-up only while it is clear.
extern bool minuteinfopopupclosed;

}  // namespace qarn::minutechart
