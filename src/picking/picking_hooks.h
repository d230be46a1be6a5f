#pragma once
// What the stock list window asks of windows that are built after it: the chart window,
// the group and selected-stock windows, the ranking viewer and the main window. Each
// window sets its hooks when it is created; a hook that is not set does nothing (and a
// picker hook then reports that nothing was chosen).

#include <cstdint>
#include <functional>

namespace qarn::picking {

struct PickingHooks {
    /// Loads the chart stock's daily bars of the data slot as of today and sets the
    /// display end by the display-end rule (a stock opened from the list grid).
    std::function<void(int dataslot)> chartdailyload;
    /// Opens the stock in the chart window: brings it to the front, makes the upper pane
    /// the one paging moves, lays the window out, runs chartopen and shows the window.
    std::function<void(std::int32_t code)> chartopen;
    /// Clears the list-entry date the daily chart of the chart stock (false) or of the
    /// second stock (true) marks: a stock opened from a list or a picker has none.
    std::function<void(bool secondstock)> listentryclear;
    /// Hides the chart window.
    std::function<void()> charthide;
    /// Stops (true) and restarts (false) the drawing of the main window and its children.
    std::function<void(bool frozen)> freeze;
    /// Shows (true) or hides the chart readout panels 3 to 9 of the main window's status bar.
    std::function<void(bool shown)> readoutpanelsshow;
    /// Opens the help topic of the context number.
    std::function<void(int context)> help;

    /// Shows the selected-stock window modally for picking (stepping mode 0, list 0,
    /// mode 2, no code); true when a list was chosen.
    std::function<bool()> selectedstockschoose;
    /// Shows the chosen selected stocks in the chart window: side list and the stock
    /// picked there, the chart window shown in front.
    std::function<void()> selectedstocksopen;
    /// Shows the stock-list window modally to make (edit 0) or revise (edit 1) the serial
    /// (kind 1), comparison (2) or selected (3) list, the chart stock's code preset.
    std::function<void(int kind, int edit)> worklistedit;
    /// Shows the ranking viewer modally; the picked code, 0 = none.
    std::function<std::int32_t()> rankingpick;
    /// Shows the group window modally for the serial (0) or comparison (1) groups; true
    /// when a group was chosen.
    std::function<bool(int groupkind)> groupchoose;
    /// Shows the first stock (pair) of the chosen group in the chart window, in front.
    std::function<void(int groupkind)> groupopen;
};

/// The hooks in use.
PickingHooks& pickinghooks();

}  // namespace qarn::picking
