#pragma once
// The eight composite charts' lines and their selected line: daily (chart 1), weekly (2),
// monthly (3) and minute composite charts 1 to 5 (4 to 8; chart 8 has twelve lines). The
// selected line names the chart's menu item and is the line the lower-pane legend offers
// to hide. A line qualifies when its check is 1 and it has a formula.

#include <cstdint>
#include <string>
#include <vector>

#include "chart/chart_window.h"

namespace qarn::chart {

/// References to the settings of one line, read and (the check) written in memory.
struct compositeline {
    std::uint8_t* check;
    const std::string* name;
    const std::string* formula;
    const std::int32_t* colour;
    const std::string* title;  ///< the menu item's title while the line is selected
    const std::uint8_t* scalemode;

    bool on() const { return *check == 1; }
    bool qualifies() const { return on() && !formula->empty(); }
};

/// One composite chart: its lines, its selected-line setting and its menu item with the
/// default caption's words and accelerator.
struct compositechart {
    std::vector<compositeline> lines;
    std::int16_t* selected;
    const char* defaultword;  ///< "複合チャート", "週足複合チャート", ...
    const char* accelerator;  ///< "(&U)", "(&1)", ...
    chartmenu menu;
    int menuindex;
};

/// A number in full-width digits ("１２").
std::string fullwidthnumber(int number);

/// Chart 1 to 8; throws std::out_of_range for another number.
const compositechart& compositechartof(int chart);
/// The composite chart the lower pane shows (by charttype and chartsubtype); 0 for none.
int showncompositechart();

/// Validates (step 0) or advances (step 1) the chart's selected line: from the selected
/// line (0 counts as 1) plus the step, wrapping past the last line to 1, the first
/// qualifying line at or after it, else the first qualifying line at all, else 1. Sets
/// the selected-line setting to the stepped number and the chart's name in the chart state
/// to the line found (empty when none qualifies); returns the line found.
std::int16_t compositenext(int chart, int step);
/// Mode 0 hides the selected line (its check 0); another mode sets every line's check to
/// 1. A chart number outside 1 to 8 or a selected line outside its lines changes nothing.
void compositelineshow(int chart, int mode);
/// Validates every chart's selected line in order and stores the results (the chart
/// window's load).
void compositelinesvalidate();

/// The menu item's caption for the selected line: the title up to its first blank and the
/// accelerator when the line is checked and titled, else the default caption of the line
/// number in full-width digits; a shortcut-key text after a Tab in the current caption is
/// kept.
std::string compositemenucaption(int chart, const std::string& current);

}  // namespace qarn::chart
