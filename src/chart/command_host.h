#pragma once
// What the chart window's commands (keys, toolbar, list stepping, work lists, side list)
// need of the chart window and the windows around it. The chart window installs a host;
// tests install a recording one. Every call has a harmless default, so a window that does
// not offer a call yet simply leaves it out.

#include <cstdint>
#include <string>

#include "platform/dates.h"

namespace qarn::chart {

/// The help topic of the chart window.
inline constexpr int chartwindowhelpcontext = 800010;

class commandhost {
public:
    virtual ~commandhost() = default;

    // ---- Opening and drawing ------------------------------------------------------------
    /// Opens the stock at today's date (chartopen).
    virtual void chartopen(std::int32_t /*code*/) {}
    /// Opens the stock positioned at the date (chartopendate).
    virtual void chartopendate(std::int32_t /*code*/, platform::DateTime /*date*/) {}
    /// Loads the chart stock's three minute series, or the second stock's.
    virtual void minuteseriesload(int /*dataslot*/) {}
    virtual void secondminuteseriesload(int /*dataslot*/) {}
    /// Draws a comparison pair: the daily chart, then the lower pane as kind 920, 930 or
    /// 940 when that is the chart kind, else as the second stock's daily chart.
    virtual void pairdraw() {}
    /// Checks the chart-kind menu items of the pair's kind (910 unless 920 to 940).
    virtual void pairmenuchecks() {}
    /// Both panes again at the current position.
    virtual void chartredraw() {}
    /// The daily chart of the upper pane alone.
    virtual void dailychartdraw() {}

    // ---- The serial display window and the automatic display ----------------------------
    /// Shows the serial display window modally in the mode of comparemode; true when the
    /// user confirmed a file there.
    virtual bool serialdisplayshow() { return false; }
    /// The automatic display's timer: running, and switched on (with its interval) or off.
    virtual bool autodisplayrunning() { return false; }
    virtual void autodisplaytimer(bool /*on*/, int /*intervalms*/) {}
    /// Toolbar button's pressed state (1-based button index).
    virtual void toolbarbutton(int /*button*/, bool /*pressed*/) {}

    // ---- The side list ----------------------------------------------------------------
    /// The side list's rows, scroll position or highlight changed (chartstate.grouplists).
    virtual void sidelistchanged() {}

    // ---- Other windows ------------------------------------------------------------------
    /// Opens an address in the browser.
    virtual void openaddress(const std::string& /*address*/) {}
    /// Opens the help at the topic of the context number.
    virtual void help(int /*context*/) {}

    // ---- What the toolbar asks of the window ------------------------------------------
    /// Shows or hides the side stock list.
    virtual void sidelistview(bool /*shown*/) {}
    /// Pages the charts of every running copy whose chart window fills its main window,
    /// this one included: key code 37 back, 39 forward; one bar when scrolling, else a page.
    virtual void otherchartspage(int /*keycode*/, bool /*scrolling*/) {}
    /// Switches the continuous-paging timer chart_move_Timer on or off.
    virtual void chartmovetimer(bool /*on*/) {}
};

/// Installs the host (nullptr: the default host that does nothing); returns the one before.
commandhost* setcommandhost(commandhost* host);
/// The host in use.
commandhost& commands();

}  // namespace qarn::chart
