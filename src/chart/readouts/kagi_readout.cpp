#include "chart/readouts/kagi_readout.h"

#include <string>

#include "chart/chart_state.h"
#include "chart/status_readout.h"
#include "indicators/kagi.h"
#include "platform/numbers.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

/// The line is built again over the shown bars, as the chart builds it, and read at the
/// bar's column; its level is written as the float stands, unrounded.
void kagiwrite(const readoutbar& b)
{
    readoutpricepanels(b.bar);
    if (settings::key_check != 1) {
        readoutchangeandvolume(b, "前日比 ", changerule::roundedclose);
        return;
    }
    platform::Table<float> line;
    const int turns = indicators::kagiturncountdaily(b.columns.count, settings::key_teiritu,
                                                     b.columns.lastrow - store::displayendindex, line, -999);
    chartstate.statusbar.panels[8].text =
        "かぎ足 " + std::to_string(settings::key_teiritu) + "%" + "  転換数 " + std::to_string(turns);
    readoutpanel(9, "かぎ足値 ", platform::formatSingle(line[b.column]));
}

}  // namespace

const readoutkind& kagireadout()
{
    static const readoutkind kind{dailyreadoutseries, kagiwrite};
    return kind;
}

}  // namespace qarn::chart
