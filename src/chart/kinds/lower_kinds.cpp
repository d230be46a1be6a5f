/*
 * Builds the table of lower-pane kinds, joining a code and a variant to one function that draws
 * and one that prints. The renderers take different arguments, so small helpers wrap them into the
 * common form of chart panes or page plus a position. Inputs, profiles and table members are
 * passed as functions and called at each drawing, which keeps the table free of data that could go
 * stale. Code and variant together tell the rows apart, since 10, 20 and 30 occur more than once.
 */
#include "chart/chart_kinds.h"
#include "chart/chart_redraw.h"

#include "chart/kinds/bollinger_chart.h"
#include "chart/kinds/composite_chart.h"
#include "chart/kinds/correlation_chart.h"
#include "chart/kinds/divergence_chart.h"
#include "chart/kinds/formula_chart.h"
#include "chart/kinds/ichimoku_chart.h"
#include "chart/kinds/kagi_chart.h"
#include "chart/kinds/parabolic_chart.h"
#include "chart/kinds/period_kinds.h"
#include "chart/kinds/pointfigure_chart.h"
#include "chart/kinds/price_table.h"
#include "chart/kinds/priceratio_chart.h"
#include "chart/kinds/rci_chart.h"
#include "chart/kinds/reversewatch_chart.h"
#include "chart/kinds/rsi_chart.h"
#include "chart/kinds/second_chart.h"
#include "chart/kinds/spread_chart.h"
#include "chart/kinds/stochastics_chart.h"
#include "chart/kinds/volume_chart.h"
#include "chart/kinds/volumeprice_chart.h"
#include "chart/kinds/volumeratio_chart.h"

namespace qarn::chart {

namespace {

/// A kind drawn on the lower pane itself by a drawer of the daily display end.
builtkind dailykind(int code, void (*draw)(platform::Canvas&, int&), void (*print)(platform::Canvas&, int&))
{
    // The drawer gets the caller's position by reference and so could move it. Drawing needs a
    // wrapper to pick the chart pane out of the panes; print already has the form wanted and goes
    // in directly.
    return {code, 0, [draw](const chartpanes& panes, int& position) { draw(panes.chart, position); }, print};
}

/// A price table of kind 10, filled at its end row.
builtkind pricetablekind(int choice, pricetablemember (*member)())
{
    // The panes are ignored: the table is filled from its member and the position alone. member is
    // called at each fill or print, not when the row is built.
    return {10, choice, [member](const chartpanes&, int& position) { pricetablefill(member(), position); },
            [member](platform::Canvas& page, int& position) { pricetableprint(page, member(), position); }};
}

/// A row of the period-chart renderer (the plain variant of the weekly or monthly chart,
/// or the second stock's daily chart) with the inputs the chart window hands it at each
/// drawing.
builtkind periodkind(int code, int variant, void (*draw)(const chartpanes&, const periodchartinputs&, int),
                     void (*print)(platform::Canvas&, const periodchartinputs&, int), periodchartinputs (*inputs)())
{
    // inputs() runs inside the lambdas, so each drawing gets the inputs as they are then; calling
    // it here would freeze them at the time the table is built. The renderers take the position by
    // value, so unlike the daily drawers they cannot move it. The function pointers are captured
    // by value because the lambdas outlive this call.
    return {code, variant, [draw, inputs](const chartpanes& panes, int& position) { draw(panes, inputs(), position); },
            [print, inputs](platform::Canvas& page, int& position) { print(page, inputs(), position); }};
}

/// A composite chart, drawn and printed by the one composite renderer with its profile.
builtkind compositekind(int code, int variant, compositeprofile (*profile)())
{
    // The profile is what sets one composite chart apart from another, so a further one needs a
    // new profile function and a row, not a new renderer. It too is fetched again at each drawing.
    return {code, variant,
            [profile](const chartpanes& panes, int& position) { compositechartdraw(panes.chart, profile(), position); },
            [profile](platform::Canvas& page, int& position) { compositechartprint(page, profile(), position); }};
}

}  // namespace

// Each call builds a new vector, which belongs to the caller.
std::vector<builtkind> builtlowerkinds()
{
    // A new row needs a pair of code and variant that is not taken yet: 20 and 30 appear with
    // variants 1 and 3, and 10 with 1 to 5. Kind 940 is written out by hand because its functions
    // take neither panes nor a member. The view ahead of kind 110 has no row of its own here.
    return {
        dailykind(40, volumechartdraw, volumechartprint),
        dailykind(50, rcichartdraw, rcichartprint),
        dailykind(60, madivergencechartdraw, madivergencechartprint),
        dailykind(70, rsichartdraw, rsichartprint),
        dailykind(80, stochasticschartdraw, stochasticschartprint),
        dailykind(90, volumeratiochartdraw, volumeratiochartprint),
        dailykind(100, kagichartdraw, kagichartprint),
        dailykind(110, ichimokuchartdraw, ichimokuchartprint),
        dailykind(120, indexdivergencechartdraw, indexdivergencechartprint),
        dailykind(130, volumepricechartdraw, volumepricechartprint),
        dailykind(140, reversewatchchartdraw, reversewatchchartprint),
        dailykind(150, bollingerchartdraw, bollingerchartprint),
        dailykind(160, parabolicchartdraw, parabolicchartprint),
        dailykind(170, pointfigurechartdraw, pointfigurechartprint),
        dailykind(810, originalchart1draw, originalchart1print),
        dailykind(820, originalchart2draw, originalchart2print),
        dailykind(830, originalchart3draw, originalchart3print),
        dailykind(180, correlationchartdraw, correlationchartprint),
        dailykind(920, spreadchartdraw, spreadchartprint),
        dailykind(930, priceratiochartdraw, priceratiochartprint),
        compositekind(840, 0, dailycompositeprofile),
        compositekind(20, 3, weeklycompositeprofile),
        compositekind(30, 3, monthlycompositeprofile),
        periodkind(20, 1, weeklychartdraw, weeklychartprint, weeklychartinputsfromstore),
        periodkind(30, 1, monthlychartdraw, monthlychartprint, monthlychartinputsfromstore),
        periodkind(910, 0, secondstockchartdraw, secondstockchartprint, secondchartinputsfromstore),
        pricetablekind(1, dailytablemember),
        pricetablekind(2, weeklytablemember),
        pricetablekind(3, monthlytablemember),
        pricetablekind(4, minutetablemember),
        pricetablekind(5, minutetable2member),
        {940, 0, [](const chartpanes&, int& position) { spreadtablefill(position); },
         [](platform::Canvas& page, int& position) { spreadtableprint(page, position); }},
    };
}

}  // namespace qarn::chart
