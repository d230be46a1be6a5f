#pragma once
// The chart window's procedures without the window: opening a stock, the redraw by chart
// kind, the chart-kind menus, paging and stepping, the print of both panes and the view
// menus. They reach the window (its panes, the price table's scroll bar, the stock search
// and the history of shown stocks) through the chartwindowhost that the window installs,
// so that tests can drive them with recording canvases.

#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_kinds.h"
#include "platform/canvas.h"
#include "platform/dates.h"

namespace qarn::chart {

/// The check-marked menus of the chart-kind choice.
enum class chartmenu {
    chart,           // mnu_chart: index = chart-kind code
    chartdata,       // mnu_chartdata 1 to 5: the price tables of kind 10
    wchartsubchart,  // mnu_wchartsubchart 1 to 3: weekly variants
    mchartsubchart,  // mnu_mchartsubchart 1 to 3: monthly variants
    tchartsubchart,  // mnu_tchartsubchart 1 to 7: minute variants
    secondchart,     // mnu_secondchart 1 to 4: kinds 910 to 940
};

struct menucheck {
    chartmenu menu;
    int index;
    bool operator==(const menucheck&) const = default;
};

/// What the procedures need of the chart window and the windows around it.
class chartwindowhost {
public:
    virtual ~chartwindowhost() = default;
    /// Picture1 with Picture3, and Picture2 with Picture4.
    virtual chartpanes upperpanes() = 0;
    virtual chartpanes lowerpanes() = 0;
    /// The price table's scroll bar VScroll1: its maximum and value.
    virtual void setpricetablescroll(int maximum, int value) = 0;
    /// The check marks of the chart-kind menus changed (they are in chartmenuchecks()).
    virtual void menuchecksupdate() = 0;
    /// Makes the chart window visible, or brings it to the front.
    virtual void showchartwindow() = 0;
    virtual void bringtofront() = 0;
    /// The stock search window, shown modally to choose the second stock; the code picked,
    /// 0 when it was closed without a pick.
    virtual std::int32_t picksecondstock() = 0;
    /// Puts the code at the newest end of the history of shown stocks.
    virtual void historyadd(std::int32_t code) = 0;
    /// Shows the caption in Label10 at once (the quote window's countdown to the next bar).
    virtual void label10show(const std::string& /*caption*/) {}
    /// Shows the captions, the status bar and the menu checks the drawings wrote.
    virtual void drawingsshow() {}
};

/// Installs the window the procedures work on (nullptr: none); returns the one before.
chartwindowhost* setchartwindowhost(chartwindowhost* host);
/// The installed window; throws std::logic_error when none is installed.
chartwindowhost& chartwindow();
/// A chart window is installed.
bool chartwindowinstalled();
/// Kinds 910 to 940 chart a second stock beside the chart stock.
bool secondstockkind(int code);

/// The menu items that carry a check mark now; the check-mark rule keeps one choice.
const std::vector<menucheck>& chartmenuchecks();
/// Clears the check marks of every chart-kind menu.
void chartmenuchecksclear();
/// Checks one item.
void chartmenucheck(chartmenu menu, int index);

// ---- Opening a stock -----------------------------------------------------------------

/// Opens the stock in the chart window with its data as of today and draws both panes by
/// the chart kind, then shows the window with the captions, title and status bar of the
/// stock; stops after the stock master's message when the code is unknown.
void chartopen(std::int32_t code);
/// Opens the stock positioned at the date, with the second stock brought up to date.
void chartopendate(std::int32_t code, platform::DateTime date);

/// The daily chart in the upper pane at displayendindex.
void dailychartredraw();

// ---- Redraw and the chart-kind menus --------------------------------------------------

/// Redraws both panes at the current position without moving it, and shows what the
/// drawings wrote into the captions and the status bar.
void chartredraw();

void mnu_chart_Click(int code);
void mnu_chartdata_Click(int table);
void mnu_wchartsubchart_Click(int subkind);
void mnu_mchartsubchart_Click(int subkind);
void mnu_tchartsubchart_Click(int subkind);
void mnu_secondchart_Click(int item);

/// The weekly or monthly display end for the daily bar shown: the bar holding its date,
/// raised to the first full window when it lies in it, and never so low that the chart's
/// window would start before the first bar.
int weeklyendfordisplay();
int monthlyendfordisplay();

// ---- Paging -----------------------------------------------------------------------------

void chartpageback();
void chartstepback();
void chartpageforward();
void chartstepforward();
void chartfirstpage();
void chartlatestbar();
void mnu_leftchart_Click();
void mnu_rightchart_Click();

// ---- Printing -----------------------------------------------------------------------------

/// Prints what the window shows onto the page: the daily chart unless the upper pane is
/// hidden, then the lower pane's kind at its position unless the lower pane is hidden.
void chartprint(platform::Canvas& page);

// ---- View menus -----------------------------------------------------------------------

/// True when the share is exactly 1.0 in single precision: the lower pane is hidden.
bool lowerpanehidden();

}  // namespace qarn::chart
