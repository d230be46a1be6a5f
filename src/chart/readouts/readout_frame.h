#pragma once
// What every cursor readout of the lower pane shares: the bar under the cursor, mapped
// onto the columns the chart draws; the skip of a bar without data; the dash-dot cursor
// line drawn, moved and erased with the exclusive-or pen; the release that puts the last
// shown bar back; and the paging a press falls back to.
//
// A chart kind's readout is one readoutkind: the series it reads, where the cursor stands
// on it (the equal columns, or the kind's own columns), what it writes into the status
// bar for a bar, whether the bar is marked (the date in Label4 and the cursor line, for
// some kinds in the upper pane as well), the buttons a press reads out with and which
// panels its release shows and hides. The dispatch tables of the lower pane's handlers
// choose a readoutkind; nothing else of a readout is written per kind.

#include <functional>
#include <optional>
#include <vector>

#include "chart/chart_state.h"
#include "chart/mouse_buttons.h"
#include "chart/status_readout.h"
#include "platform/canvas.h"
#include "store/price_tables.h"

namespace qarn::chart {

/// One mouse event of the lower pane: the button (a move: the buttons held, summed), the
/// modifier sum (1 Shift, 2 Ctrl, 4 Alt) and the position in the pane's user scale.
struct paneevent {
    int button = 0;
    int shift = 0;
    float x = 0;
    float y = 0;
};

inline constexpr int shiftmodifier = 1;
inline constexpr int ctrlmodifier = 2;
inline constexpr int altmodifier = 4;
inline constexpr int ctrlaltmodifiers = ctrlmodifier + altmodifier;

/// The rows a readout maps the cursor onto: the series, its newest row and the row the
/// chart shows last.
struct readoutseries {
    const store::BarTable* rows = nullptr;
    int newest = 0;
    int lastshown = 0;
};
readoutseries dailyreadoutseries();
readoutseries weeklyreadoutseries();
readoutseries monthlyreadoutseries();

/// The series' row when it exists and holds data, else nullptr.
const store::dailybar* readoutrowdata(const readoutseries& series, int row);

/// The lower pane cut into one column per bar the chart shows: the chart's fit (the
/// user's count lowered in steps of 10 while the series holds fewer bars) and its last
/// shown row held between that count and the newest row, as the charts hold it.
struct readoutcolumns {
    platform::Canvas& pane;
    readoutseries series;
    int count = 0;
    int lastrow = 0;
    double width = 0;
    double columnwidth = 0;

    /// The column under x, 1 (leftmost) to count: a cursor beyond an edge reads the edge.
    int columnunder(double x) const;
    int rowof(int column) const { return lastrow - count + column; }
    double centre(int column) const { return (column - 1) * columnwidth + columnwidth / 2; }
};
/// The columns of the lower pane for the series now; nothing when no bar is shown.
std::optional<readoutcolumns> readoutcolumnsof(const readoutseries& series);

/// Where a readout stands: the column under the cursor, the row it reads out, the x of
/// its cursor line in the lower pane and the upper pane's bar of that row.
struct readoutplace {
    int column = 0;
    int row = 0;
    double linex = 0;
    int upperslot = 0;
    int count = 0;  ///< what the kind counted at the column: a point-and-figure column's boxes
};
/// The place of the equal columns: the column under x, its row, its centre and its slot.
std::optional<readoutplace> columnplace(const readoutcolumns& columns, float x);

/// The bar a readout writes: its column, row and prices, and the event it answers.
struct readoutbar {
    const readoutcolumns& columns;
    int column;
    int row;
    const store::dailybar& bar;
    const paneevent& event;
    bool press;  ///< a press starts the readout; a move follows it
    const readoutplace& place;
};

/// One chart kind's readout.
struct readoutkind {
    readoutseries (*series)() = dailyreadoutseries;
    /// Writes the status-bar panels for the bar.
    std::function<void(const readoutbar& bar)> write;
    /// The bar's date goes to Label4 and the dash-dot cursor line marks its column.
    bool marked = true;
    /// The panels the release shows and hides after it put the last shown bar back.
    std::vector<int> releaseshown{8, 9};
    std::vector<int> releasehidden{};
    /// Finds where the cursor stands; nothing where it reads nothing.
    std::optional<readoutplace> (*place)(const readoutcolumns& columns, float x) = columnplace;
    /// The upper pane's bar gets a cursor line of its own.
    bool upperline = false;
    /// The buttons a press with Alt reads out with (summed codes); another does nothing.
    int buttons = leftbutton + rightbutton + middlebutton;
};

/// Which buttons a dispatch row takes: any, the left or right button alone, or any but
/// the right button alone.
enum class buttonmatch { any, left, right, notright };
/// Which sub-kinds of the chart kind a row takes: any, the plain chart (not 3) or the
/// composite chart (3).
enum class subkindmatch { any, plain, composite };
inline constexpr int anyshift = -1;

/// One row of a handler's dispatch table: the chart kinds it takes, the sub-kind, the
/// whole modifier sum (anyshift: not looked at), the buttons, the drag mode that must be
/// under way and a further condition; the first row that matches acts.
struct dispatchrow {
    std::vector<int> kinds;
    subkindmatch subkind = subkindmatch::any;
    int shift = anyshift;
    buttonmatch button = buttonmatch::any;
    bool dragstaterecord::*mode = nullptr;
    bool (*condition)() = nullptr;
    std::function<void(const paneevent&)> action;

    bool matches(const paneevent& event) const;
};
/// Runs the action of the first row that matches; false when none does.
bool dispatchfirst(const std::vector<dispatchrow>& rows, const paneevent& event);

/// The readout of the bar under the event's x: nothing when no bar with data lies there.
/// A press keeps the pane's draw mode, draws the marked kind's cursor line with the
/// exclusive-or pen and starts the readout (readoutmode); a move moves the line. True when
/// a bar was read out.
bool readoutrun(const readoutkind& kind, const paneevent& event, bool press);

/// Panel 8: the label and the bar's change from the series' previous row by the rule;
/// panel 9: "出来高 " and the volume as it stands, unrounded.
void readoutchangeandvolume(const readoutbar& bar, const char* label, changerule rule);

/// The release of a readout: the last shown day's bar with its change and volume back in
/// panels 1 to 9 (the panels stay as they are when that day has no data), the kind's
/// panels shown and hidden, and for a marked kind Label4 emptied, the cursor lines erased
/// and each pane's draw mode put back.
void readoutrelease(const readoutkind& kind);

/// The last shown day's bar into panels 1 to 9, its volume unrounded; false, writing
/// nothing, without data.
bool lastbarpanelswrite();

/// The dash-dot vertical line at x over the pane's height in the cursor-line colour;
/// drawn twice with the exclusive-or pen it is gone.
void cursorline(platform::Canvas& pane, double x);

/// A press that reads nothing out: a running automatic display stops and nothing more;
/// else under the hourglass the left button pages back and the right button forward.
void readoutpaging(int button);

/// The end of every release over the lower pane: every drag mode and the Ichimoku view
/// ahead are over.
void readoutreleaseend();

}  // namespace qarn::chart
