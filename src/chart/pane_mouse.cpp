/*
 * Turns presses, moves and releases over the upper pane into paging, single steps or one drag. A
 * press chooses by the modifier sum and may set a mode flag in the shared drag state; moves and
 * releases follow that flag and not the keys, so letting go of Shift halfway changes nothing. The
 * pane's geometry is worked out afresh for each event and can be missing. A drag that began
 * exclusive-or drawing must end it at the release, which also clears the modes.
 */
#include "chart/pane_mouse.h"

#include "chart/chart_frame.h"
#include "chart/chart_redraw.h"
#include "chart/chart_state.h"
#include "chart/chart_window.h"
#include "chart/command_host.h"
#include "chart/group_stepping.h"
#include "chart/mouse_buttons.h"
#include "chart/status_readout.h"
#include "chart/trendline_drag.h"
#include "chart/trendline_edit.h"
#include "chart/upper_pane_figures.h"
#include "platform/notifier.h"
#include "store/price_tables.h"

namespace qarn::chart {

namespace {



std::optional<uppergeometry> upper() { return uppergeometryof(chartwindow().upperpanes().chart); }

/// The daily chart's trend lines span the whole pane.
trendlinearea dailytrendarea(const uppergeometry& g)
{
    return {g.pane, 0, static_cast<int>(g.width), 0, static_cast<int>(g.height), drag().readoutupperdrawmode};
}

// ---- Readout ---------------------------------------------------------------------------

/// The bar at the row into the status bar, its change by the rule; false without data.
bool readoutwrite(int row, changerule rule)
{
    const store::dailybar* bar = dailyrowdata(row);
    if (bar == nullptr) {
        return false;
    }
    readoutpanelswrite(*bar, readoutchange(rule, *bar, dailyrowdata(row - 1)));
    return true;
}

void readoutfollow(const uppergeometry& g, int bar)
{
    // The slot moves only when the bar had data, so it keeps naming the bar whose values stand in
    // the status bar.
    if (readoutwrite(g.rowof(bar), changerule::roundedclose)) {
        drag().readoutcursorslot = bar;
    }
}

// ---- Date line -------------------------------------------------------------------------

void datelinepress(const uppergeometry& g, int bar)
{
    if (!labeldate(g, bar)) {
        return;
    }
    // The exclusive-or pen must be on before the first line is drawn, or drawing that line again
    // would not erase it.
    xorstart(g.pane);
    barline(g, bar);
    drag().readoutcursorslot = bar;
    drag().datelinemode = true;
}

void datelinemove(const uppergeometry& g, int bar)
{
    if (!labeldate(g, bar)) {
        return;
    }
    // The new line is drawn first and the old one again to erase it. On an unchanged bar the two
    // drawings cancel out and the line stays.
    barline(g, bar);
    barline(g, drag().readoutcursorslot);
    drag().readoutcursorslot = bar;
}

/// The display end the release on the bar asks for: the bar becomes the last shown bar
/// (left button) or the first (right button); 0 when the chart stays.
int datelineend(const uppergeometry& g, int button, int bar)
{
    if (g.data(bar) == nullptr) {
        return 0;
    }
    if (button == leftbutton) {
        // A row below the number of bars shown cannot end a full window: with 60 bars, row 59
        // leaves the chart where it is and row 60 becomes the end.
        const int row = g.rowof(bar);
        return row >= g.bars ? row : 0;
    }
    if (button == rightbutton) {
        // With the end at row 200 and 60 bars shown, slot 11 holds row 151; the new end 210 puts
        // that row first. Near the newest day the end is capped there.
        return std::min(store::displayendindex + bar - 1, store::newestdayindex);
    }
    return 0;
}

void datelinerelease(const uppergeometry& g, int button, int bar)
{
    chartstate.dailycaptions.labels[4].text.clear();
    // The line is erased while the exclusive-or pen is still on, and before the chart may move.
    barline(g, drag().readoutcursorslot);
    xorend(g.pane);
    const int end = datelineend(g, button, bar);
    if (end == 0) {
        return;
    }
    displayendmove(end);
}

// ---- Press -----------------------------------------------------------------------------

/// Pages or steps by the button under the hourglass; the middle button only shows it.
void pagingpress(int button, void (*back)(), void (*forward)())
{
    const platform::Hourglass busy;
    if (button == leftbutton) {
        back();
    } else if (button == rightbutton) {
        forward();
    }
}

}  // namespace

bool picture1pressstops()
{
    // These three are set before the stops are tested, so a press that only stops something has
    // set them as well.
    chartstate.minutestandardonce = true;
    chartstate.pagingfocus = 1;
    chartstate.lowerpanefull = false;
    if (commands().autodisplayrunning()) {
        autodisplaystop();
        return true;
    }
    if (chartstate.heldpagingbutton == 0) {
        return false;
    }
    // The number is copied because the field is cleared before the last test needs it.
    const int held = chartstate.heldpagingbutton;
    commands().toolbarbutton(held, false);
    commands().chartmovetimer(false);
    chartstate.heldpagingbutton = 0;
    if (held == 14 || held == 15) {
        chartstate.otherchartsheld = false;
    }
    return true;
}

void picture1_MouseDown(int button, int shift, float x, float y)
{
    if (drag().anymode()) {
        return;  // the drag under way keeps the pane and its drawing mode until its release
    }
    if (picture1pressstops()) {
        return;
    }
    // The stops come before this test, so a press can end the automatic display even when there is
    // no geometry.
    const std::optional<uppergeometry> g = upper();
    if (!g) {
        return;
    }
    const int bar = g->barunder(x);
    const bool left = button == leftbutton;
    const bool right = button == rightbutton;
    // The sum is compared as a whole: Shift+Alt (5) and all three keys (7) page just as a press
    // without keys does.
    switch (shift) {
    case 0:
    case 5:
    case 7: pagingpress(button, chartpageback, chartpageforward); break;
    case 1:
        if (left || right) {
            datelinepress(*g, bar);
        }
        break;
    case 2: pagingpress(button, chartstepback, chartstepforward); break;
    case 3:
        if (left) {
            timezonepress(*g, bar);
        } else if (right) {
            retracementpress(*g, bar, y);
        }
        break;
    case 4:
        // The mode is set only when the bar under the cursor could be shown, so a press on a day
        // without data starts no drag.
        if ((left || right) && readoutwrite(g->rowof(bar), changerule::roundedclose)) {
            drag().readoutmode = true;
            drag().readoutcursorslot = bar;
        }
        break;
    case 6:
        if (left) {
            trendlinepress(dailytrendarea(*g), x, y);
        } else if (right && trendlinedropnewest(trendlinetable::daily)) {
            chartredraw();
        }
        break;
    default: break;
    }
}

void Picture1_MouseMove(int /*button*/, int /*shift*/, float x, float y)
{
    const dragstaterecord& d = drag();
    if (!d.anymode()) {
        return;
    }
    const std::optional<uppergeometry> g = upper();
    if (!g) {
        return;
    }
    const int bar = g->barunder(x);
    if (d.datelinemode) {
        datelinemove(*g, bar);
    } else if (d.readoutmode) {
        readoutfollow(*g, bar);
    } else if (d.timezonemode) {
        timezonemove(*g, bar);
    } else if (d.retracementmode) {
        retracementmove(*g, bar, y);
    } else {
        // Some mode is set and the other four are ruled out, so this is the trend line.
        trendlinemove(dailytrendarea(*g), x, y);
    }
}

void Picture1_MouseUp(int button, int /*shift*/, float x, float /*y*/)
{
    dragstaterecord& d = drag();
    const std::optional<uppergeometry> g = upper();
    if (g && d.anymode()) {
        if (d.datelinemode) {
            datelinerelease(*g, button, g->barunder(x));
        } else if (d.readoutmode) {
            // The release returns the status bar to the last shown day, with its change by the
            // other rule.
            const int end = store::displayendindex;
            readoutwrite(end, changerule::roundeddifference);
        } else if (d.timezonemode) {
            timezonerelease(*g);
        } else if (d.retracementmode) {
            retracementrelease(*g);
        } else {
            trendlinerelease(dailytrendarea(*g));
        }
    } else if (d.anymode() && !d.readoutmode) {
        xorend(chartwindow().upperpanes().chart);  // no bars left to finish on: still end the exclusive-or drawing
    }
    // The modes are cleared on every path; a flag left set would make the next press return at
    // once.
    d.clearmodes();
}

}  // namespace qarn::chart
