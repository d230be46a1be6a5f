/*
 * Describes a two-line oscillator in one constant table and hands it to the shared oscillator
 * drawing for screen or print. The table is built once, on first use, but holds functions instead
 * of values, so a changed period, colour or check is seen the next time they are called.
 */
#include "chart/kinds/volumeratio_chart.h"

#include "chart/kinds/oscillator_chart.h"
#include "indicators/oscillators.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

const oscillatorkind& volumeratiokind()
{
    using namespace settings;
    // The two entries differ only in the settings they read and the latestvaluesrecord field they
    // name.
    static const oscillatorkind volumeratio{
        90,
        "【ボリュームレシオ】",
        {},
        {100, 0, 25},
        {{{"VR", [] { return dekidakavr1_check == 1; }, [] { return int{dekidakavr1_number}; },
           [] { return dekidakavr1_color; },
           [](int offset) { return indicators::volumeratiodaily(dekidakavr1_number, offset, -999); },
           &latestvaluesrecord::vr1latest},
          {"VR", [] { return dekidakavr2_check == 1; }, [] { return int{dekidakavr2_number}; },
           [] { return dekidakavr2_color; },
           [](int offset) { return indicators::volumeratiodaily(dekidakavr2_number, offset, -999); },
           &latestvaluesrecord::vr2latest}}}};
    return volumeratio;
}

}  // namespace

void volumeratiochartdraw(platform::Canvas& pane, int& displayendindex)
{
    oscillatorchartdraw(pane, volumeratiokind(), displayendindex);
}

void volumeratiochartprint(platform::Canvas& page, int& displayendindex)
{
    oscillatorchartprint(page, volumeratiokind(), displayendindex);
}

}  // namespace qarn::chart
