#pragma once
// The table of chart kinds: for each chart-kind code of the lower pane and its variant,
// the operation that draws it on screen and the one that prints it. Every redraw, page
// move, menu choice and print of the chart window dispatches through this table.
//
// The table starts from the kinds built so far (builtlowerkinds, defined in kinds/ beside
// the kinds it lists); setchartkind installs other operations. A kind not built yet clears
// the lower pane and records the kind in charttype on screen, and prints nothing.

#include <functional>
#include <vector>

#include "chart/daily_chart.h"
#include "platform/canvas.h"

namespace qarn::chart {

/// The lower pane and the price-band panel laid over its left part (Picture2, Picture4).
using chartpanes = dailychartpanes;

/// Draws a kind ending at the position (a bar, a table row or a minute day) on screen.
using chartdrawer = std::function<void(const chartpanes& panes, int& position)>;
/// Prints a kind ending at the position onto the current page.
using chartprinter = std::function<void(platform::Canvas& page, int& position)>;

/// A kind of the lower pane built so far, with its screen and print operations.
struct builtkind {
    int code = 0;
    int variant = 0;
    chartdrawer screen;
    chartprinter print;
};

/// The kinds built so far (kinds/lower_kinds.cpp).
std::vector<builtkind> builtlowerkinds();

/// The variant that picks a kind's operations: the table choice of kind 10 (1 to 5), the
/// sub-kind of 20 and 30 (3 the composite chart, any other the plain chart, given as 1)
/// and of 35 (1, 3 to 7); 0 for every other kind.
int chartvariant(int code, int subkind);

/// True when the code and variant stand in the table (kind 35 variant 2 does not: it draws
/// nothing).
bool chartkindknown(int code, int variant);

/// Installs the operations of a kind of the table; false when the kind is not in it.
bool setchartkind(int code, int variant, chartdrawer screen, chartprinter print);

/// Draws the kind at the position; nothing for a kind outside the table.
void chartkinddraw(int code, int variant, const chartpanes& panes, int& position);
/// Prints the kind at the position; nothing for a kind outside the table.
void chartkindprint(int code, int variant, platform::Canvas& page, int& position);

/// Puts every kind back to the operation that leaves the pane empty (tests).
void resetchartkinds();

}  // namespace qarn::chart
