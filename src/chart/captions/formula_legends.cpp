/*
 * Pairs each user-named line of a formula or composite chart with its latest value and leaves the
 * alignment to namedlinelegend.
 */
#include "chart/captions/formula_legends.h"

#include <vector>

#include "chart/chart_state.h"
#include "chart/composite_lines.h"
#include "chart/kinds/formula_chart.h"

namespace qarn::chart {

legendlines formulalegend(int kind)
{
    std::vector<namedline> lines;
    for (const formulaline& line : originalchartlines(kind)) {
        lines.push_back({*line.check, *line.itemname, *line.colour, *line.latest});
    }
    return namedlinelegend(lines);
}

legendlines compositelegend(int chart)
{
    std::vector<namedline> lines;
    std::size_t k = 0;
    for (const compositeline& line : compositechartof(chart).lines) {
        // Names and values meet by position alone, so the stored values must follow the order of
        // the chart's lines; at() throws when there are fewer values than lines.
        lines.push_back({*line.check, *line.name, *line.colour, chartstate.latestvalues.compositelatest.at(k++)});
    }
    return namedlinelegend(lines);
}

}  // namespace qarn::chart
