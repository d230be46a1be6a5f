#pragma once
// The one renderer of the candle charts of a period series: the daily chart of the upper
// pane and the weekly, monthly and second stock's daily charts of the lower pane are rows
// of it. A row names the series with its count, the lines and their settings, the time
// marks, the fixed scale, the scale pair it leaves, the split test, the trend-line series,
// the marked day, the stock named beside the title, the sub-chart (or none) and the daily
// chart's extras; the renderer draws every row on screen and in print, upright or (the
// daily chart) flipped.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "platform/canvas.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "store/price_tables.h"

namespace qarn::chart {

/// One trend line of the chart stock: its two anchors.
struct periodtrendline {
    platform::DateTime startdate = 0;
    platform::Money startprice = 0;
    platform::DateTime enddate = 0;
    platform::Money endprice = 0;
};

/// A least-squares value over the closes of the n bars of a series ending offset bars
/// before its newest (offset 0 or negative), x = 1 .. n: the line's value at x = 0, its
/// slope or the correlation; dflt when a bar of the window has no data or the series is
/// too short.
using periodfitfunction = std::function<double(int n, int offset, int dflt)>;

/// What a chart reads of the price store's trend lines and of the least-squares fits,
/// handed in by the chart window. Without the intercept and slope no regression line is
/// made; without the correlation a print records none.
struct periodchartinputs {
    std::vector<periodtrendline> trendlines;
    periodfitfunction regressionintercept;
    periodfitfunction regressionslope;
    periodfitfunction regressioncorrelation;
};

using averagefunction = float (*)(int n, int offset, int dflt);
using envelopefunction = float (*)(int n, int percent, int offset, int dflt);

/// The three moving averages and the envelope of a series as the settings set them.
struct periodlines {
    std::array<int, 3> checks{};
    std::array<int, 3> periods{};
    std::array<std::int32_t, 3> colours{};
    int envelopecheck = 0;
    int envelopepercent = 0;
    std::int32_t envelopecolour = 0;
    averagefunction average = nullptr;
    envelopefunction envelope = nullptr;
};

/// How the time axis is marked: every month change ("yymm"), every third month from the
/// first change ("yymm"), or every year change ("yyyy", and the first year at the left
/// edge when the window starts in January to April).
enum class timemarks { months, quarters, years };

/// What the time axis shows between bar k and the next: a boundary at bar k's right edge
/// with its label (empty when it has no room), or the window's first year at the left edge.
struct timemark {
    bool boundary = false;
    std::string label;
    std::string leftlabel;
};

/// The marks of one window, asked bar after bar from the first: the marks of every third
/// month count from the month last marked.
class timemarker {
public:
    explicit timemarker(timemarks marks) : marks_(marks) {}
    timemark after(int k, platform::DateTime here, platform::DateTime next, bool labelroom);

private:
    timemarks marks_;
    int lastmarkedmonth_ = 0;
};

/// The newest shown bar's line values (averages 1 to 3, upper and lower envelope, -999
/// none) and its margin balances, as a screen drawing leaves them for the legend.
struct periodnewest {
    std::array<float, 5> lines{};
    store::marginbar margin;
};

/// Keeps the newest line values of the lines switched on as money for the legend; a line
/// switched off keeps its older value.
void publishlines(const periodnewest& newest, const periodlines& lines, std::array<platform::Money, 3>& averages,
                  std::array<platform::Money, 2>& envelope);

/// The stock a chart names beside its title: its market section (Label6, printed at the
/// left of the title row) and its name with its code (a centred Label8, printed left of
/// the title row's middle) in the colour setting of its listing type.
struct periodheading {
    int listingcode = 0;
    std::string name;
    std::int32_t namecolour = 0;
};

/// One row of the renderer.
struct periodrow {
    int code = 0;                ///< the kind put in charttype; 0 leaves it (the upper pane)
    std::string title;           ///< the lower pane's title, also the printed one
    const store::BarTable* bars = nullptr;
    int count = 0;               ///< the series' newest row
    /// The margin rows beside the bars; with them the row has a sub-chart below the
    /// price area (volume for sub-kind 1, margin balances for the others).
    const platform::Table<store::marginbar>* margins = nullptr;
    periodlines lines;
    timemarks marks = timemarks::months;
    bool fixedscale = false;     ///< the fixed price scale is in force
    platform::Money* scalehigh = nullptr;  ///< the scale pair the screen drawing leaves
    platform::Money* scalelow = nullptr;
    int trendseries = 0;         ///< the series the trend lines are mapped on
    /// In print the trend and regression lines turn black with a white moving-line colour too.
    bool trendinkbymoveline = false;
    int splitindex = -999;       ///< the stock's row in the stock-split list, -999 none
    bool (*split)(const store::dailybar&, int) = nullptr;
    const std::uint8_t* splitkind = nullptr;
    regressionline* regression = nullptr;  ///< where the fit is recorded
    void (*publish)(const periodnewest&) = nullptr;  ///< the screen's legend values
    /// The day marked dash-dot while the entry-date switch is on (0 none), in its colour.
    platform::DateTime markeddate = 0;
    std::int32_t markedcolour = 0;
    std::optional<periodheading> heading;
    /// The daily chart of the upper pane: its captions, data panel and printed heading,
    /// the entry-date and simulation marks, the margin widening of its scale, price
    /// labels in prices, and the price-band hook.
    bool upperpane = false;
};

/// Where a drawing goes and which way up.
struct periodlayout {
    bool print = false;
    bool flipped = false;
};

/// Draws the row ending at lastbar (held inside the series) on the canvas. The band
/// panel is the daily chart's price-band panel (null for the other rows). A screen
/// drawing lowers barsshown to the bars the series has while it draws.
void periodchartrender(platform::Canvas& canvas, platform::Canvas* bandpanel, const periodrow& row,
                       const periodchartinputs& inputs, periodlayout layout, int lastbar);
/// Draws a lower-pane row on screen; a failure ends the drawing where it stands (what was
/// drawn stays) and is not passed on.
void periodpanedraw(platform::Canvas& pane, const periodrow& row, const periodchartinputs& inputs, int lastbar);

}  // namespace qarn::chart
