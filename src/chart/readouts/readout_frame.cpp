/*
 * Carries a lower-pane mouse event from dispatch to readout: dispatchfirst picks a row, and
 * readoutrun maps x to a column and a bar, writes the panels and marks the bar. The cursor line's
 * last position and the pane's earlier draw mode are held in the chart's shared drag state between
 * events. A marked readout therefore needs its press first, then moves, then readoutrelease, and
 * readoutreleaseend last.
 */
#include "chart/readouts/readout_frame.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/chart_window.h"
#include "chart/command_host.h"
#include "chart/group_stepping.h"
#include "chart/status_readout.h"
#include "chart/upper_pane_figures.h"
#include "platform/notifier.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {


platform::Canvas& lowerpane() { return chartwindow().lowerpanes().chart; }

platform::Canvas& upperpane() { return chartwindow().upperpanes().chart; }


/// A press keeps the lower pane's draw mode, takes the exclusive-or pen and draws the
/// cursor line; a move draws it at the place and once more where it stood, erasing it there.
void lowerlinemove(platform::Canvas& pane, const readoutplace& place, bool press)
{
    if (press) {
        // Saved before the pen changes, since the release puts this mode back.
        drag().readoutdrawmode = pane.drawMode();
        pane.setDrawMode(platform::DrawMode::XorPen);
        cursorline(pane, place.linex);
    } else {
        // From x 100 to 110, the first call draws at 110 and the second wipes 100. When the column
        // is unchanged the two calls cancel out and the line stays.
        cursorline(pane, place.linex);
        cursorline(pane, drag().readoutlinex);
    }
    // Stored last, because the move above still needs the old position to erase.
    drag().readoutlinex = place.linex;
}

/// The same in the upper pane, through the centre of the place's bar of the daily chart.
void upperlinemove(const readoutplace& place, bool press)
{
    platform::Canvas& pane = upperpane();
    const std::optional<uppergeometry> g = uppergeometryof(pane);
    if (!g) {
        return;
    }
    if (press) {
        xorstart(pane);
        barline(*g, place.upperslot);
    } else {
        barline(*g, place.upperslot);
        barline(*g, drag().readoutupperslot);
    }
    drag().readoutupperslot = place.upperslot;
}

}  // namespace

// Built anew at each call, so the result follows the current newest and last shown rows.
readoutseries dailyreadoutseries() { return {&store::dailybars, store::newestdayindex, store::displayendindex}; }

readoutseries weeklyreadoutseries()
{
    return {&store::weeklybars, store::weeklycount, store::weeklydisplayendindex};
}

readoutseries monthlyreadoutseries()
{
    return {&store::monthlybars, store::monthlycount, store::monthlydisplayendindex};
}

const store::dailybar* readoutrowdata(const readoutseries& series, int row)
{
    // Rows count from 1, so asking for the row before the first one gives nullptr. The contains
    // test has to come before the lookup.
    if (series.rows == nullptr || row < 1 || row > series.newest || !series.rows->contains(row) ||
        (*series.rows)[row].empty()) {
        return nullptr;
    }
    return &(*series.rows)[row];
}

int readoutcolumns::columnunder(double x) const
{
    // With columns 10 wide and 60 of them, x 25 gives floor(2.5) + 1 = 3, x -4 gives 0 and is held
    // to 1, and x 600 gives 61 and is held to 60. Clamping comes before the cast, so a far-off x
    // cannot overflow the int.
    const double column = std::floor(x / columnwidth) + 1;
    return static_cast<int>(std::clamp(column, 1.0, static_cast<double>(count)));
}

std::optional<readoutcolumns> readoutcolumnsof(const readoutseries& series)
{
    platform::Canvas& pane = lowerpane();
    const int count = common::fittedbarcount(settings::barsshown, series.newest);
    const double width = pane.width();
    if (count <= 0 || width <= 0) {
        return std::nullopt;  // no bar is shown: no column to read
    }
    // Keeps column 1 on row 1 or later: with 60 columns and a last shown row of 45, last becomes
    // 60 and rowof(1) is 1 instead of -14. The clamp needs count to be no greater than newest.
    const int last = std::clamp(series.lastshown, count, series.newest);
    return readoutcolumns{pane, series, count, last, width, width / count};
}

std::optional<readoutplace> columnplace(const readoutcolumns& columns, float x)
{
    // The line goes to the column's centre, so it jumps from bar to bar: column 3 of width 10
    // gives x 25. The upper slot equals the column because both count the shown bars from the
    // left.
    const int column = columns.columnunder(x);
    return readoutplace{column, columns.rowof(column), columns.centre(column), column};
}

// The line style is returned to solid, but the draw mode is the caller's business. Erasing works
// only with the same x and colour as the first drawing.
void cursorline(platform::Canvas& pane, double x)
{
    pane.setDrawStyle(platform::LineStyle::DashDot);
    pane.line(x, pane.height(), x, 0, colourof(settings::chartmoveline_color));
    pane.setDrawStyle(platform::LineStyle::Solid);
}

bool dispatchrow::matches(const paneevent& event) const
{
    const int kind = settings::charttype;
    if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) {
        return false;
    }
    const bool composite = settings::chartsubtype == 3;
    if ((subkind == subkindmatch::plain && composite) || (subkind == subkindmatch::composite && !composite)) {
        return false;
    }
    if (shift != anyshift && event.shift != shift) {
        return false;
    }
    // On a move the button is a sum, so left and right held together match neither left nor right,
    // but do match notright.
    const bool buttonok = button == buttonmatch::any || (button == buttonmatch::left && event.button == leftbutton) ||
                          (button == buttonmatch::right && event.button == rightbutton) ||
                          (button == buttonmatch::notright && event.button != rightbutton);
    if (!buttonok) {
        return false;
    }
    // The condition runs last, only once every other test has passed.
    return (mode == nullptr || chartstate.drag.*mode) && (condition == nullptr || condition());
}

bool dispatchfirst(const std::vector<dispatchrow>& rows, const paneevent& event)
{
    for (const dispatchrow& row : rows) {
        if (row.matches(event)) {
            // A matching row without an action still ends the search and returns true, so it can
            // shield an event from later rows.
            if (row.action) {
                row.action(event);
            }
            return true;
        }
    }
    return false;
}

bool readoutrun(const readoutkind& kind, const paneevent& event, bool press)
{
    const std::optional<readoutcolumns> columns = readoutcolumnsof(kind.series());
    if (!columns) {
        return false;
    }
    const std::optional<readoutplace> place = kind.place(*columns, event.x);
    const store::dailybar* bar = place ? readoutrowdata(columns->series, place->row) : nullptr;
    // The stored line position is untouched too, so the next move that finds a bar erases the line
    // where it really stands.
    if (bar == nullptr) {
        return false;  // no column or a bar without data: everything stays as it is
    }
    // The readoutbar holds references to locals of this function, so a write callback must not
    // keep it after returning.
    kind.write({*columns, place->column, place->row, *bar, event, press, *place});
    if (kind.marked) {
        label4(shortdatelabel(bar->date));
        if (kind.upperline) {
            upperlinemove(*place, press);
        }
        lowerlinemove(columns->pane, *place, press);
        drag().readoutcursorslot = place->column;
    }
    if (press) {
        drag().readoutmode = true;
    }
    return true;
}

void readoutchangeandvolume(const readoutbar& b, const char* label, changerule rule)
{
    // The previous bar is a null pointer when b.row is 1 or the row before holds no data.
    const platform::Money change = readoutchange(rule, b.bar, readoutrowdata(b.columns.series, b.row - 1));
    readoutpanel(8, label, readoutmoneytext(change));
    readoutpanel(9, "出来高 ", readoutvolumetext(b.bar.volume, volumeform::unrounded));
}

bool lastbarpanelswrite()
{
    // Reads the daily series whatever chart is shown, so a weekly or monthly readout also ends on
    // the last shown day.
    const readoutseries daily = dailyreadoutseries();
    const int end = store::displayendindex;
    const store::dailybar* bar = readoutrowdata(daily, end);
    if (bar == nullptr) {
        return false;
    }
    readoutpanelswrite(*bar, readoutchange(changerule::roundeddifference, *bar, readoutrowdata(daily, end - 1)),
                       volumeform::unrounded);
    return true;
}

void readoutrelease(const readoutkind& kind)
{
    lastbarpanelswrite();
    for (const int panel : kind.releaseshown) {
        readoutpanelsshow(panel, panel, true);
    }
    // Hiding follows showing, so a panel in both lists ends up hidden.
    for (const int panel : kind.releasehidden) {
        readoutpanelsshow(panel, panel, false);
    }
    // An unmarked kind drew no line, and an exclusive-or stroke here would leave one behind.
    if (!kind.marked) {
        return;
    }
    label4("");
    if (kind.upperline) {
        platform::Canvas& pane = upperpane();
        if (const std::optional<uppergeometry> g = uppergeometryof(pane)) {
            barline(*g, drag().readoutupperslot);
        }
        pane.setDrawMode(drag().readoutupperdrawmode);
    }
    // Erase while the exclusive-or pen is still set; restoring the draw mode first would paint the
    // line instead of removing it.
    cursorline(lowerpane(), drag().readoutlinex);
    lowerpane().setDrawMode(drag().readoutdrawmode);
}

void readoutpaging(int button)
{
    // Stopping the automatic display uses up the press, so the same click does not page as well.
    if (commands().autodisplayrunning()) {
        autodisplaystop();
        return;
    }
    const platform::Hourglass busy;
    if (button == leftbutton) {
        chartpageback();
    } else if (button == rightbutton) {
        chartpageforward();
    }
}

void readoutreleaseend()
{
    drag().ichimokuaheadshown = false;
    // Run this after the release has been dispatched, since rows that name a drag mode no longer
    // match once the modes are cleared.
    drag().clearmodes();
}

}  // namespace qarn::chart
