/*
 * Describes the RCI chart as one table of settings-driven lines and hands it to the shared
 * oscillator renderer, which draws it to the pane or prints it to the page.
 */
#include "chart/kinds/rci_chart.h"

#include "chart/kinds/oscillator_chart.h"
#include "indicators/oscillators.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

lowerframestyle rcistyle()
{
    lowerframestyle style;
    style.gridlabelsunfitted = true;
    return style;
}

const oscillatorkind& rcikind()
{
    using namespace settings;
    // Built once, on first use. The lambdas read the settings at each call, so a changed period,
    // colour or switch takes effect without rebuilding the table. 100 down to -100 in steps of 25
    // gives nine levels.
    static const oscillatorkind rci{
        50,
        "【ＲＣＩチャート】",
        rcistyle(),
        {100, -100, 25},
        {{{"RCI", [] { return rci1_check == 1; }, [] { return int{rci1_number}; }, [] { return rci1_color; },
           [](int offset) { return indicators::rcidaily(rci1_number, offset, -999); }, &latestvaluesrecord::rci1latest},
          {"RCI", [] { return rci2_check == 1; }, [] { return int{rci2_number}; }, [] { return rci2_color; },
           [](int offset) { return indicators::rcidaily(rci2_number, offset, -999); },
           &latestvaluesrecord::rci2latest}}}};
    return rci;
}

}  // namespace

void rcichartdraw(platform::Canvas& pane, int& displayendindex)
{
    oscillatorchartdraw(pane, rcikind(), displayendindex);
}

void rcichartprint(platform::Canvas& page, int& displayendindex)
{
    oscillatorchartprint(page, rcikind(), displayendindex);
}

}  // namespace qarn::chart
