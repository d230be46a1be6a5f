/*
 * Joins the readouts of the line pairs, line runs, kagi and point-and-figure charts into one table
 * and answers the lower pane's press, move and release from it. Each event looks its row up afresh
 * by the chart kind in the settings. A press starts a readout, shows the Ichimoku days ahead or
 * pages. The move and the release go by the marks in the shared drag state, not by the modifier
 * keys.
 */
#include "chart/readouts/indicator_readout.h"

#include "chart/chart_kinds.h"
#include "chart/chart_state.h"
#include "chart/chart_window.h"
#include "chart/kinds/ichimoku_chart.h"
#include "chart/readouts/kagi_readout.h"
#include "chart/readouts/line_readouts.h"
#include "chart/readouts/pointfigure_readout.h"
#include "chart/readouts/volumeprice_readout.h"
#include "settings/settings.h"
#include "store/price_tables.h"

namespace qarn::chart {

namespace {

constexpr int ichimokukind = 110;


// Null for a kind without a row, such as 200; a press with Alt then pages like any other.
const indicatorkindrow* rowof(int kind)
{
    for (const indicatorkindrow& row : indicatorkindrows()) {
        if (row.kind == kind) {
            return &row;
        }
    }
    return nullptr;
}

/// Shift and the right button over the Ichimoku chart that ends at the newest bar.
bool aheadasked(const paneevent& event)
{
    return event.shift == shiftmodifier && settings::charttype == ichimokukind && event.button == rightbutton &&
           store::displayendindex == store::newestdayindex;
}

void aheadshow()
{
    // A second call while the mark is set draws nothing. The mark is also what tells the release
    // to bring the ordinary view back.
    if (drag().ichimokuaheadshown) {
        return;
    }
    drag().ichimokuaheadshown = true;
    store::displayendindex = store::newestdayindex;
    ichimokuchartaheaddraw(chartwindow().lowerpanes().chart, store::displayendindex);
}

/// The Ichimoku chart in its ordinary view again, ending at the newest bar.
void aheadend()
{
    store::displayendindex = store::newestdayindex;
    chartkinddraw(ichimokukind, 0, chartwindow().lowerpanes(), store::displayendindex);
}

}  // namespace

// Built on the first call. The pair and run readouts keep references to rows of linepairrows() and
// linerunrows(), which are static, so copying them into this table is harmless.
const std::vector<indicatorkindrow>& indicatorkindrows()
{
    static const std::vector<indicatorkindrow> rows = [] {
        std::vector<indicatorkindrow> made;
        for (const linepairrow& row : linepairrows()) {
            // Pairs 40 and 50 stay out: the lower pane reads those out through dailylinereadout.
            if (row.kind >= 60) {
                made.push_back({row.kind, linepairreadout(row)});
            }
        }
        for (const linerunrow& row : linerunrows()) {
            made.push_back({row.kind, linerunreadout(row)});
        }
        made.push_back({100, kagireadout()});
        made.push_back({170, pointfigurereadout()});
        // Where the kinds depart from the frame.
        for (indicatorkindrow& row : made) {
            if (row.kind == 130) {
                row.readout = volumepricereadout(row.readout);
            } else if (row.kind == 140) {
                row.readout.upperline = true;
            } else if (row.kind == 150) {
                // A run of all seven lines fills panels 4 to 10, hence a list that reaches past
                // panel 9.
                row.readout.releaseshown = {4, 5, 6, 7, 8, 9};
                row.readout.releasehidden = {10};
            }
        }
        return made;
    }();
    return rows;
}

void indicatorreadoutdown(const paneevent& event)
{
    const indicatorkindrow* row = rowof(settings::charttype);
    if (event.shift == altmodifier && row != nullptr && row->readout.write) {
        // Tested inside the branch on purpose: as part of the outer condition, a button the
        // readout does not take would fall through and page.
        if ((event.button & row->readout.buttons) != 0) {
            readoutrun(row->readout, event, true);
        }
    } else if (aheadasked(event)) {
        aheadshow();
    } else {
        readoutpaging(event.button);
    }
}

void indicatorreadoutmove(const paneevent& event)
{
    const indicatorkindrow* row = rowof(settings::charttype);
    if (drag().readoutmode && row != nullptr && row->readout.write) {
        readoutrun(row->readout, event, false);
    }
}

void indicatorreadoutup(const paneevent& /*event*/)
{
    const indicatorkindrow* row = rowof(settings::charttype);
    if (drag().readoutmode && row != nullptr) {
        readoutrelease(row->readout);
    } else if (drag().ichimokuaheadshown && settings::charttype == ichimokukind) {
        aheadend();
    }
}

}  // namespace qarn::chart
