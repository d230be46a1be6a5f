/*
 * Takes the lower pane's mouse and arrow key events and hands each to the formula handlers, the
 * indicator handlers or the tables here, by the chart kind alone. A press may start a drag, whose
 * mode in the shared drag state then picks the row for the moves and the release. The release runs
 * its handler first and the common end of the drag after it. Arrow keys without Shift are turned
 * into presses and take the same path.
 */
#include "chart/readouts/lower_pane_mouse.h"

#include <exception>

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/chart_window.h"
#include "chart/command_host.h"
#include "chart/readouts/composite_readout.h"
#include "chart/readouts/formula_readout.h"
#include "chart/readouts/indicator_readout.h"
#include "chart/readouts/line_readouts.h"
#include "chart/readouts/lower_trendlines.h"
#include "chart/readouts/period_readout.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

constexpr int leftarrow = 37;
constexpr int rightarrow = 39;


/// Who handles an event of the lower pane, by the chart kind alone.
enum class route { formula, indicator, own };

route routeof(int kind)
{
    // Kind 35 has to be caught here, as it would otherwise fall below 60 and be handled by this
    // file's tables. At the upper border 809 still goes to the indicators and 810 to the formulas.
    if (kind >= 810 || kind == 35) {
        return route::formula;
    }
    return kind >= 60 ? route::indicator : route::own;
}

/// The readout of the kind shown: the weekly or monthly chart or its composite chart, the
/// volume or RCI chart.
const readoutkind& shownreadout()
{
    const int kind = settings::charttype;
    // Tested before the plain weekly and monthly charts, which share the kinds 20 and 30 and would
    // otherwise hide the composite ones.
    if ((kind == 20 || kind == 30) && settings::chartsubtype == 3) {
        return compositereadout(kind);
    }
    if (kind == 20) {
        return weeklyreadout();
    }
    return kind == 30 ? monthlyreadout() : dailylinereadout(kind);
}

// A row's action gets the event alone, so these three look up the readout of the shown kind at
// each event.
void readoutpress(const paneevent& e) { readoutrun(shownreadout(), e, true); }
void readoutmove(const paneevent& e) { readoutrun(shownreadout(), e, false); }
void readoutend(const paneevent&) { readoutrelease(shownreadout()); }

void pressown(const paneevent& event)
{
    // Kind 10 has no row in the table, so a press over it pages.
    if (!dispatchfirst(lowerpressrows(), event)) {
        readoutpaging(event.button);
    }
}

}  // namespace

const std::vector<dispatchrow>& lowerpressrows()
{
    using enum subkindmatch;
    static const std::vector<dispatchrow> rows{
        {.kinds = {20, 30}, .shift = altmodifier, .action = readoutpress},
        {.kinds = {20, 30}, .subkind = plain, .shift = ctrlaltmodifiers, .action = lowertrendpress},
        {.kinds = {40, 50}, .shift = altmodifier, .action = readoutpress},
    };
    return rows;
}

// The rows name a drag mode and no modifier: what the press began decides what a move does.
const std::vector<dispatchrow>& lowermoverows()
{
    using enum subkindmatch;
    static const std::vector<dispatchrow> rows{
        {.kinds = {20, 30, 40, 50}, .mode = &dragstaterecord::readoutmode, .action = readoutmove},
        {.kinds = {20, 30}, .subkind = plain, .mode = &dragstaterecord::trendlinemode, .action = lowertrendband},
    };
    return rows;
}

const std::vector<dispatchrow>& lowerreleaserows()
{
    static const std::vector<dispatchrow> rows{
        {.kinds = {20, 30, 40, 50}, .mode = &dragstaterecord::readoutmode, .action = readoutend},
        {.kinds = {20, 30}, .mode = &dragstaterecord::trendlinemode, .action = lowertrendcommit},
    };
    return rows;
}

void picture2_MouseDown(int button, int shift, float x, float y)
{
    // Comes before the pane state is touched, so an ignored press leaves the paging focus as it
    // was.
    if (drag().anymode() || drag().ichimokuaheadshown) {
        return;  // the drag under way keeps the pane until its release
    }
    chartstate.lowerpanefull = true;
    chartstate.pagingfocus = 0;
    const barsshownfit fit;
    const paneevent event{button, shift, x, y};
    switch (routeof(settings::charttype)) {
    case route::formula: formulareadoutdown(event); break;
    case route::indicator: indicatorreadoutdown(event); break;
    case route::own: pressown(event); break;
    }
}

void Picture2_MouseMove(int button, int shift, float x, float y)
{
    const barsshownfit fit;
    const paneevent event{button, shift, x, y};
    switch (routeof(settings::charttype)) {
    case route::formula: formulareadoutmove(event); break;
    case route::indicator: indicatorreadoutmove(event); break;
    case route::own: dispatchfirst(lowermoverows(), event); break;
    }
}

void Picture2_MouseUp(int button, int shift, float x, float y)
{
    {
        // The inner block ends the life of fit before readoutreleaseend runs.
        const barsshownfit fit;
        const paneevent event{button, shift, x, y};
        switch (routeof(settings::charttype)) {
        case route::formula: formulareadoutup(event); break;
        case route::indicator: indicatorreadoutup(event); break;
        case route::own: dispatchfirst(lowerreleaserows(), event); break;
        }
    }
    // Runs for every route, even when no row matched. It has to come last, because the handlers
    // read the drag marks to know what to release.
    readoutreleaseend();
}

void Picture2_KeyDown(int keycode, int shift)
{
    if (keycode != leftarrow && keycode != rightarrow) {
        return;
    }
    // Shift alone; with Ctrl or Alt added, the key pages this chart only.
    if (shift == shiftmodifier) {
        try {
            commands().otherchartspage(keycode, false);
        } catch (const std::exception&) {
            // The other copies could not be paged: the key ends here and this chart stays.
        }
        return;
    }
    const int button = keycode == leftarrow ? leftbutton : rightbutton;
    try {
        // The modifiers go in as 0 whatever keys are held, so on the indicator charts and those
        // handled here the press pages and cannot start a readout or a trend line.
        picture2_MouseDown(button, 0, 0, 0);
    } catch (const std::exception&) {
        picture2_MouseDown(button, 0, 0, 0);  // the key is handled once more, as the press again
    }
}

}  // namespace qarn::chart
