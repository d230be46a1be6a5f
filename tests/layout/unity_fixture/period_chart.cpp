#include "chart_frame.h"
namespace qarn::chart {
namespace {
int shownlines(double range)
{
    chartstate.shown = gridlines;
    const framekind kind = framekind::lower;
    return static_cast<int>(range / pricegridstep(range)) + static_cast<int>(kind);
}
}  // namespace
}  // namespace qarn::chart
