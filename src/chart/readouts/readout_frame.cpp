#include "chart/readouts/readout_frame.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "chart/chart_window.h"
#include "chart/command_host.h"
#include "chart/group_stepping.h"
#include "chart/status_readout.h"
#include "platform/notifier.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

dragstaterecord& drag() { return chartstate.drag; }

platform::Canvas& lowerpane() { return chartwindow().lowerpanes().chart; }

void label4(const std::string& text) { chartstate.dailycaptions.labels[4].text = text; }

}  // namespace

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
    if (series.rows == nullptr || row < 1 || row > series.newest || !series.rows->contains(row) ||
        (*series.rows)[row].empty()) {
        return nullptr;
    }
    return &(*series.rows)[row];
}

int readoutcolumns::columnunder(double x) const
{
    const double column = std::floor(x / columnwidth) + 1;
    return static_cast<int>(std::clamp(column, 1.0, static_cast<double>(count)));
}

std::optional<readoutcolumns> readoutcolumnsof(const readoutseries& series)
{
    platform::Canvas& pane = lowerpane();
    const int count = fittedbarcount(settings::barsshown, series.newest);
    const double width = pane.width();
    if (count <= 0 || width <= 0) {
        return std::nullopt;  // no bar is shown: no column to read
    }
    const int last = std::clamp(series.lastshown, count, series.newest);
    return readoutcolumns{pane, series, count, last, width, width / count};
}

void cursorline(const readoutcolumns& columns, int column)
{
    const double x = columns.centre(column);
    columns.pane.setDrawStyle(platform::LineStyle::DashDot);
    columns.pane.line(x, columns.pane.height(), x, 0, colourof(settings::chartmoveline_color));
    columns.pane.setDrawStyle(platform::LineStyle::Solid);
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
    const bool buttonok = button == buttonmatch::any || (button == buttonmatch::left && event.button == leftbutton) ||
                          (button == buttonmatch::right && event.button == rightbutton) ||
                          (button == buttonmatch::notright && event.button != rightbutton);
    if (!buttonok) {
        return false;
    }
    return (mode == nullptr || chartstate.drag.*mode) && (condition == nullptr || condition());
}

bool dispatchfirst(const std::vector<dispatchrow>& rows, const paneevent& event)
{
    for (const dispatchrow& row : rows) {
        if (row.matches(event)) {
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
    const int column = columns->columnunder(event.x);
    const int row = columns->rowof(column);
    const store::dailybar* bar = readoutrowdata(columns->series, row);
    if (bar == nullptr) {
        return false;  // a bar without data: everything stays as it is
    }
    kind.write({*columns, column, row, *bar, event, press});
    if (kind.marked) {
        label4(shortdatelabel(bar->date));
        if (press) {
            drag().readoutdrawmode = columns->pane.drawMode();
            columns->pane.setDrawMode(platform::DrawMode::XorPen);
            cursorline(*columns, column);
        } else {
            cursorline(*columns, column);
            cursorline(*columns, drag().readoutcursorslot);
        }
        drag().readoutcursorslot = column;
    }
    if (press) {
        drag().readoutmode = true;
    }
    return true;
}

void readoutchangeandvolume(const readoutbar& b, const char* label, changerule rule)
{
    const platform::Money change = readoutchange(rule, b.bar, readoutrowdata(b.columns.series, b.row - 1));
    readoutpanel(8, label, readoutmoneytext(change));
    readoutpanel(9, "出来高 ", readoutvolumetext(b.bar.volume));
}

bool lastbarpanelswrite()
{
    const readoutseries daily = dailyreadoutseries();
    const int end = store::displayendindex;
    const store::dailybar* bar = readoutrowdata(daily, end);
    if (bar == nullptr) {
        return false;
    }
    readoutpanelswrite(*bar, readoutchange(changerule::roundeddifference, *bar, readoutrowdata(daily, end - 1)));
    return true;
}

void readoutrelease(const readoutkind& kind)
{
    lastbarpanelswrite();
    for (const int panel : kind.releaseshown) {
        readoutpanelsshow(panel, panel, true);
    }
    for (const int panel : kind.releasehidden) {
        readoutpanelsshow(panel, panel, false);
    }
    if (!kind.marked) {
        return;
    }
    label4("");
    if (const std::optional<readoutcolumns> columns = readoutcolumnsof(kind.series())) {
        cursorline(*columns, drag().readoutcursorslot);
    }
    lowerpane().setDrawMode(drag().readoutdrawmode);
}

void readoutpaging(int button)
{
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
    drag().clearmodes();
}

}  // namespace qarn::chart
