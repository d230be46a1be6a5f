/*
 * Records 5 shown lines in the shared chartstate, then counts lines from range and step.
 */
#include "chart_frame.h"
namespace qarn::chart {
namespace {
struct gridcell {
    char mark;
    int lines;
};
int shownlines(double range)
{
    chartstate.shown = gridlines;
    const framekind kind = framekind::lower;
    // Finds qarn's long overload; store's is not in scope.
    const gridcell cell{'-', static_cast<int>(range / pricegridstep(range) * gridscale(3))};
    return cell.lines + static_cast<int>(kind);
}
}  // namespace
}  // namespace qarn::chart
