#pragma once
// The figures the upper pane's drags draw over the daily chart: the date line, Fibonacci
// time zones and retracement lines (the trend line is trendline_drag.h's). Each works on the
// pane's geometry for one event and on chartstate.drag.

#include <optional>
#include <string>

#include "platform/canvas.h"
#include "store/price_tables.h"

namespace qarn::chart {

/// The upper pane for one mouse event: its size, the price-scale margin m at the bottom,
/// the bars shown (fitted to the loaded bars) and their width.
struct uppergeometry {
    platform::Canvas& pane;
    double width;
    double height;
    double margin;
    int bars;
    double barwidth;

    /// The shown bar under x, 1 (leftmost) to bars.
    int barunder(double x) const;
    /// The row of dailybars shown at the bar.
    int rowof(int bar) const;
    /// The bar's daily row when it holds data; nullptr for a bar without data or before
    /// the first row.
    const store::dailybar* data(int bar) const;
};

/// The geometry of the upper pane now; nothing when no bar is shown.
std::optional<uppergeometry> uppergeometryof(platform::Canvas& pane);

/// The daily row when it exists and holds data, else nullptr.
const store::dailybar* dailyrowdata(int row);

/// Label4 shows the text.
void label4(const std::string& text);
/// Label4 shows the bar's date "yy/mm/dd" when the bar holds data; false when it holds none.
bool labeldate(const uppergeometry& g, int bar);

/// Keeps the pane's draw mode in the drag state and draws with the exclusive-or pen.
void xorstart(platform::Canvas& pane);
/// Puts the kept draw mode back and draws solid lines again.
void xorend(platform::Canvas& pane);
/// A dash-dot vertical line through the bar's centre in the date-line colour.
void barline(const uppergeometry& g, int bar);

void timezonepress(const uppergeometry& g, int bar);
void timezonemove(const uppergeometry& g, int bar);
void timezonerelease(const uppergeometry& g);

/// Starts nothing at or below the margin or on a price scale without height.
void retracementpress(const uppergeometry& g, int bar, double y);
void retracementmove(const uppergeometry& g, int bar, double y);
void retracementrelease(const uppergeometry& g);

}  // namespace qarn::chart
