/*
 * Supplies the weekly and monthly readouts as two readoutkind objects that differ in series,
 * change label and margin table but share one writer and the same release lists. The writer looks
 * up margins by the price bar's row, so both tables must number their periods alike.
 */
#include "chart/readouts/period_readout.h"

#include "chart/chart_frame.h"
#include "chart/status_readout.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

/// Sub-kind 1 shows the change and the volume, the others the margin balances of the bar.
void periodwrite(const readoutbar& b, const char* changelabel, const platform::Table<store::marginbar>& margins)
{
    readoutpricepanels(b.bar);
    if (settings::chartsubtype == 1) {
        readoutchangeandvolume(b, changelabel, changerule::wholepreviousclose);
        return;
    }
    // A row the margin table lacks gives a default record, so panels 8 and 9 are still rewritten
    // and do not keep the previous bar's balances.
    const store::marginbar margin = margins.contains(b.row) ? margins[b.row] : store::marginbar{};
    readoutpanel(8, "売り残 ", readoutmoneytext(moneyof(margin.sellbalance)));
    readoutpanel(9, "買い残 ", readoutmoneytext(moneyof(margin.buybalance)));
}

}  // namespace

const std::vector<int>& periodreleaseshown()
{
    static const std::vector<int> panels{1, 4, 5, 6, 7, 8, 9};
    return panels;
}

const std::vector<int>& periodreleasehidden()
{
    static const std::vector<int> panels{10};
    return panels;
}

const readoutkind& weeklyreadout()
{
    // The values fill readoutkind's fields by position, so reordering those fields breaks this.
    // The false is marked: no cursor line is drawn, and the release returns before it touches a
    // pen.
    static const readoutkind kind{weeklyreadoutseries,
                                  [](const readoutbar& b) { periodwrite(b, "前週比 ", store::marginbars); }, false,
                                  periodreleaseshown(), periodreleasehidden()};
    return kind;
}

const readoutkind& monthlyreadout()
{
    static const readoutkind kind{monthlyreadoutseries,
                                  [](const readoutbar& b) { periodwrite(b, "前月比 ", store::monthlymarginbars); },
                                  false, periodreleaseshown(), periodreleasehidden()};
    return kind;
}

}  // namespace qarn::chart
