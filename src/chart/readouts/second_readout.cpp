#include "chart/readouts/second_readout.h"

#include "chart/chart_state.h"
#include "chart/readouts/formula_readout.h"
#include "store/price_tables.h"

namespace qarn::chart {

namespace {

/// Attached, the chart ends at the display end; detached, at the bar it was last drawn with.
readoutseries secondreadoutseries()
{
    const int end = chartstate.secondchartstays ? chartstate.seconddrawnend : store::displayendindex;
    return {&store::secondbars, store::newestdayindex, end};
}

/// The equal columns counted back from the drawn end as it stands: a detached chart drawn
/// with fewer bars than are counted now has no bar at its left columns.
std::optional<readoutplace> secondplace(const readoutcolumns& columns, float x)
{
    std::optional<readoutplace> place = columnplace(columns, x);
    if (chartstate.secondchartstays) {
        place->row = columns.series.lastshown - columns.count + place->column;
    }
    return place;
}

}  // namespace

const readoutkind& secondstockreadout()
{
    static const readoutkind kind{.series = secondreadoutseries,
                                  .write = barpricereadout().write,
                                  .marked = false,
                                  .releaseshown = {},
                                  .place = secondplace};
    return kind;
}

}  // namespace qarn::chart
