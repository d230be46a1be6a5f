/*
 * Both commands open the serial display window in a given mode and step into a list only if a file
 * was confirmed there, keeping the earlier comparemode in case it has to be put back.
 */
#include "chart/display_files.h"

#include "chart/chart_state.h"
#include "chart/command_host.h"
#include "chart/stock_stepping.h"

namespace qarn::chart {

namespace {

/// The serial display window in the mode; true when a file was confirmed there.
bool displayfileconfirmed(bool compare)
{
    grouplistsrecord& gl = chartstate.grouplists;
    // Cleared first, so that a confirmation left from an earlier showing does not count for this
    // one.
    gl.groupfilechosen = false;
    chartstate.comparemode = compare;
    commands().serialdisplayshow();
    return gl.groupfilechosen;
}

}  // namespace

void displaymodefile(bool compare)
{
    const bool foundmode = chartstate.comparemode;
    if (displayfileconfirmed(compare)) {
        serialorcomparenext();
    } else if (!compare) {
        chartstate.comparemode = foundmode;
    }
}

void displayfilechoose(bool compare)
{
    const bool foundmode = chartstate.comparemode;
    chartstate.grouplists.stocklistedit = 2;
    if (!displayfileconfirmed(compare)) {
        chartstate.comparemode = foundmode;
        return;
    }
    // Reached only with a confirmed file; closing the window without one leaves personalmode as it
    // was.
    chartstate.personalmode = false;
    if (compare) {
        comparestep(1);
    } else {
        serialstep(1);
    }
}

}  // namespace qarn::chart
