#include "chart/kinds/lower_kinds.h"

#include "chart/kinds/kagi_chart.h"
#include "chart/kinds/rci_chart.h"
#include "chart/kinds/rsi_chart.h"
#include "chart/kinds/stochastics_chart.h"
#include "chart/kinds/volumeratio_chart.h"

namespace qarn::chart {

namespace {

/// A kind drawn on the lower pane itself by a drawer of the daily display end.
builtkind dailykind(int code, void (*draw)(platform::Canvas&, int&), void (*print)(platform::Canvas&, int&))
{
    return {code, 0, [draw](const chartpanes& panes, int& position) { draw(panes.chart, position); }, print};
}

}  // namespace

std::vector<builtkind> builtlowerkinds()
{
    return {
        dailykind(50, rcichartdraw, rcichartprint),
        dailykind(70, rsichartdraw, rsichartprint),
        dailykind(80, stochasticschartdraw, stochasticschartprint),
        dailykind(90, volumeratiochartdraw, volumeratiochartprint),
        dailykind(100, kagichartdraw, kagichartprint),
    };
}

}  // namespace qarn::chart
