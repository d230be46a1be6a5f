/*
 * Builds the status-bar readout of charts made of formula lines. originalreadout hands out a
 * prebuilt readoutkind whose write callback gathers the lines switched on, prepares their formulas
 * and then evaluates each one at the bar's date. The three steps refer to a line by its index in
 * the chart's full line list, so that numbering must stay the same throughout.
 */
#include "chart/readouts/original_readout.h"

#include <string>
#include <vector>

#include "chart/kinds/formula_chart.h"
#include "chart/readouts/line_evaluation.h"
#include "chart/status_readout.h"
#include "indicators/date_mapping.h"

namespace qarn::chart {

namespace {

/// The lines read out: those switched on, none when a switch is neither 0 nor 1.
std::vector<std::size_t> linesreadout(const std::vector<formulaline>& lines)
{
    std::vector<std::size_t> on;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (*lines[n].check > 1) {
            // Lines already gathered are dropped as well, which sends originalwrite to its
            // change-and-volume branch.
            return {};
        }
        if (lines[n].on()) {
            on.push_back(n);
        }
    }
    return on;
}

void originalwrite(int kind, const readoutbar& b)
{
    readoutpricepanels(b.bar);
    const std::vector<formulaline> lines = originalchartlines(kind);
    const std::vector<std::size_t> on = linesreadout(lines);
    if (on.empty()) {
        readoutchangeandvolume(b, "前日比 ", changerule::roundeddifference);
        return;
    }
    // Sized for all lines, not just those on: with switches 1, 0, 1 the indices are 0 and 2, entry
    // 1 stays null, and the values go to panels 8 and 9.
    std::vector<const std::string*> formulas(lines.size(), nullptr);
    for (const std::size_t n : on) {
        formulas[n] = lines[n].formula;
    }
    readoutlinesprepare(kind, formulas, b.press);
    const int offset = indicators::dateoffsetdaily(b.bar.date);
    int panel = 8;
    for (const std::size_t n : on) {
        readoutpanel(panel++, *lines[n].itemname + " ", readoutmoneytext(readoutlinevalue(n, offset)));
    }
    // Moves only rewrite the texts; the press alone changes which panels are visible.
    if (!b.press) {
        return;
    }
    if (on.size() == 1) {
        readoutpanelsshow(9, 9, false);
    } else if (on.size() == 3) {
        readoutpanelsshow(10, 10, true);
        readoutpanelsshow(1, 1, false);
    }
}

readoutkind originalreadoutkind(int kind)
{
    readoutkind made{.write = [kind](const readoutbar& b) { originalwrite(kind, b); }};
    // Assigning releaseshown replaces the default list, so 8 and 9 are repeated beside panel 1.
    if (kind == 830) {
        made.releaseshown = {8, 9, 1};
        made.releasehidden = {10};
    }
    return made;
}

}  // namespace

const readoutkind& originalreadout(int kind)
{
    static const readoutkind chart1 = originalreadoutkind(810);
    static const readoutkind chart2 = originalreadoutkind(820);
    static const readoutkind chart3 = originalreadoutkind(830);
    switch (kind) {
    case 810: return chart1;
    case 820: return chart2;
    default: return chart3;
    }
}

}  // namespace qarn::chart
