#include "chart/pane_mouse.h"

#include "chart/chart_state.h"
#include "chart/command_host.h"
#include "chart/group_stepping.h"

namespace qarn::chart {

void picture1_MouseDown()
{
    chartstate.minutestandardonce = true;
    chartstate.pagingfocus = 1;
    chartstate.lowerpanefull = false;
    if (commands().autodisplayrunning()) {
        autodisplaystop();
        return;
    }
    if (chartstate.heldpagingbutton != 0) {
        const int held = chartstate.heldpagingbutton;
        commands().toolbarbutton(held, false);
        commands().chartmovetimer(false);
        chartstate.heldpagingbutton = 0;
        if (held == 14 || held == 15) {
            chartstate.otherchartsheld = false;
        }
    }
}

}  // namespace qarn::chart
