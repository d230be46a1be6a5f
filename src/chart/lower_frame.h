#pragma once
// The frame every chart of the lower pane is drawn in, on screen and in the lower band of
// the printed page: the fit of the shown bars, the window caption and the pane's caption
// labels, the pane's coordinates and margins, the bar slots, the level grid with its
// labels, the month separators with their "yymm" labels, the date range, the end labels,
// the border and the price table put away; in print the band below the daily chart, the
// print unit, the title row and the print colour rule.
//
// A kind hands the frame its code, title, values, scale, legends and its own drawing of a
// bar; where a kind departs from the common frame is a column of lowerframestyle, never a
// copy of the frame.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_state.h"
#include "chart/period_chart.h"
#include "platform/canvas.h"
#include "store/price_tables.h"

namespace qarn::chart {

/// How a scale label writes its value.
enum class scalelabelform {
    plain,      ///< the value's shortest decimal text
    nearest,    ///< the nearest whole number, halves to the even one
    truncated,  ///< the whole part
    floored,    ///< the whole number at or below the value
    nearestfromten,  ///< from 10 up the nearest whole number (halves to even), below it the float's text
};

/// Where a range from 0 to 0 becomes 0 to 100.
enum class zerorangerule { never, print, always };

/// The columns in which the kinds of the lower pane depart from the common frame.
struct lowerframestyle {
    double topmargin = 0.5;           ///< the pane's top margin, in layout units (u/2 or 0)
    double printtopmargin = 0.5;      ///< the top end label's height above the band, in print units
    std::size_t labelwidth = 7;       ///< the scale labels' right-aligned field, in characters
    std::optional<std::size_t> printlabelwidth;  ///< in print, when it differs from the screen
    std::optional<std::size_t> printendlabelwidth;  ///< the end labels' in print, when it differs from the grid's
    bool gridreachestop = true;       ///< on screen the grid runs while level <= top, else < top
    bool printgridreachestop = true;  ///< the same in print
    bool gridlabelsunfitted = false;  ///< screen grid labels are written without the room test
    bool gridlines = true;            ///< the grid draws its dotted lines (else labels only)
    bool moneylevels = false;         ///< the grid's levels are summed in money, exact to four decimals
    bool widenflatrange = false;      ///< a range without height grows by a tenth of its magnitude each way
    zerorangerule zerorange = zerorangerule::never;  ///< after the widening
    bool monthlines = true;           ///< the frame draws the time marks (else the kind, or none)
    timemarks marks = timemarks::months;  ///< which changes of the date the time marks mark
    scalelabelform gridlabels = scalelabelform::plain;
    std::optional<scalelabelform> printgridlabels;  ///< in print, when it differs from the screen
    scalelabelform endlabels = scalelabelform::plain;
    std::optional<scalelabelform> printendlabels;  ///< in print, when it differs from the screen
    /// In print the second legend follows the first on one line after this text, else it
    /// stands at the title row's middle.
    const char* printlegendjoin = nullptr;
    double printlegendshift = 10;  ///< in print the first legend's units left of the title row's middle
    double printdateshift = 13;    ///< in print the date range's units left of the right edge
    /// The shift counts line heights of the title row's raised font (21 x its points), not print units.
    bool printlegendshiftraised = false;
    /// Label6, and in print the title row's left end, name the second stock's market section.
    bool secondsection = false;
    captionalignment legendalignment = captionalignment::left;  ///< Label8's alignment
};

/// The vertical scale of one run: the top T, the bottom B and the level step, 0 for the
/// 2-5-10 step of the range. An empty scale (a window without data) has neither grid nor
/// end labels.
struct lowerscale {
    double top = 0;
    double bottom = 0;
    double step = 0;
    bool empty = false;
};

/// The price range of a window as the candle charts find it: the highest high and value,
/// the lowest low above 0 and value; -999 is no value.
struct pricerange {
    float top = 0;
    float bottom = 100000000;

    void takebar(const store::dailybar& bar);
    /// A value that may raise the top, lower the bottom, or either.
    void takeabove(float value);
    void takebelow(float value);
    void takevalue(float value);
    /// The range; none (an empty scale) when no bar with data and no value was taken.
    lowerscale scale() const;
};

/// A legend: its text (empty when it is not shown) and its colour setting; on screen the
/// caption Label8 or Label11, in print a place on the title row.
struct lowerlegend {
    std::string text;
    std::optional<std::int32_t> colour;
};

class lowerframe;

/// One kind of the lower pane as the frame runs it.
class lowerchartkind {
public:
    virtual ~lowerchartkind() = default;
    virtual int code() const = 0;
    virtual std::string title() const = 0;
    virtual const lowerframestyle& style() const = 0;
    /// The values of the shown bars, which the frame has copied; on screen the kind also
    /// keeps its latest values in chartstate.latestvalues.
    virtual void computevalues(const lowerframe& frame) = 0;
    virtual lowerscale scale(const lowerframe& frame) const = 0;
    /// The first legend (Label8; print at the title row's middle less the style's shift) and the
    /// second (Label11; print at the middle).
    virtual std::array<lowerlegend, 2> legends(const lowerframe& frame) const = 0;
    /// The kind's own drawing of shown bar k, after the month separator before it.
    virtual void drawbar(lowerframe& frame, int k) = 0;
    /// What the kind draws after the level grid, before the bars.
    virtual void drawbeforebars(lowerframe&) {}
    /// What the kind draws after the bars and the date range, before the end labels.
    virtual void drawafterbars(lowerframe&) {}
    /// The rows the shown bars are copied from: the chart stock's daily bars, or another
    /// series on the same day axis.
    virtual const store::BarTable& shownrows() const { return store::dailybars; }
    /// The newest row of those rows, which the window is fitted to and offsets count from.
    virtual int newestrow() const { return store::newestdayindex; }
    /// The shown bars looked at for the date range, from the first.
    virtual int daterangecount(const lowerframe& frame) const;
};

/// The columns the pattern charts share: the top edge at the plot's top, labels of whole
/// numbers in eight characters, the grid strictly below the top and a flat range widened.
lowerframestyle patternframestyle();

/// One run of the frame on a canvas: the pane on screen or the page in print.
class lowerframe {
public:
    lowerframe(platform::Canvas& canvas, bool print);

    /// Draws the kind with its last shown bar at lastbar, a row of the chart stock's
    /// daily bars, and ahead empty slots after it (days to come) at the window's end.
    void run(lowerchartkind& kind, int lastbar, int ahead = 0);

    // What a kind reads and draws with during the run.
    bool print() const { return print_; }
    int count() const { return n_; }
    /// The row of the last shown bar.
    int lastbar() const { return lastbar_; }
    /// The empty slots for days to come at the window's end.
    int ahead() const { return ahead_; }
    /// Shown bar k (1 to count()) and its offset from the newest day (0 the newest, above
    /// 0 a slot ahead).
    const store::dailybar& bar(int k) const { return bars_.at(static_cast<std::size_t>(k)); }
    int offset(int k) const { return lastbar_ + ahead_ - n_ + k - newest_; }
    bool isahead(int k) const { return k > n_ - ahead_; }
    /// True when bar k + 1 lies in another month (by month number) than bar k.
    bool monthchangesafter(int k) const;
    /// The plot's width and height, and the unit of its margins (the layout unit on
    /// screen, the print unit in print).
    double width() const { return width_; }
    double height() const { return height_; }
    double unit() const { return unit_; }
    /// The width of one bar's slot, the centre of bar k and the y of a value.
    double slot() const { return slot_; }
    double centre(int k) const { return (k - 1) * slot_ + slot_ / 2; }
    double y(double value) const;
    /// A colour setting as this medium draws it: in print by the print colour rule.
    platform::Color colour(std::int32_t setting) const;
    platform::Canvas& canvas() { return canvas_; }
    /// Bar k's daily candle in the chart's candle colours.
    void drawcandle(int k);
    /// The same candle on a range of its own, top to bottom over the plot's height.
    void drawcandle(int k, double top, double bottom);
    /// A line's segment from bar k's centre at from to bar k + 1's at to, when both are
    /// values (not -999).
    void drawsegment(int k, float from, float to, std::int32_t colour);
    /// A text with its upper-left corner at (x, y) in a colour setting as this medium
    /// draws it.
    void text(double x, double y, const std::string& text, std::int32_t colour);
    /// The month separator's dotted line at x and, when it keeps clear of the right edge,
    /// the "yymm" label of the date.
    void drawmonthline(double x, platform::DateTime date, bool labelled);

private:
    void fitwindow(int lastbar, const store::BarTable& rows);
    void drawtimemark(int k, timemarker& marker);
    void drawboundary(double x, const std::string& label);
    void setscale(const lowerchartkind& kind);
    void setscreen(const lowerchartkind& kind);
    void setpage(const lowerchartkind& kind);
    void writelegends(const std::array<lowerlegend, 2>& legends, const lowerframestyle& style);
    void drawgrid(const lowerframestyle& style);
    void writedaterange(int k, const lowerframestyle& style);
    void drawendlabels(const lowerframestyle& style);
    void printlabel(double y, double value, scalelabelform form, std::size_t width);
    std::size_t labelwidth(const lowerframestyle& style) const;

    platform::Canvas& canvas_;
    bool print_;
    int n_ = 0;
    int lastbar_ = 0;
    int newest_ = 0;
    int ahead_ = 0;
    std::vector<store::dailybar> bars_;  // 1 to n_
    double width_ = 0;   // W: the drawing area's width
    double height_ = 0;  // H on screen, PH in print
    double unit_ = 1;    // u on screen, U in print
    double gap_ = 0;     // print: the gap g between the bands
    double slot_ = 0;    // X
    lowerscale scale_;
    bool daterangewritten_ = false;
};

/// The printed page's division: the gap g between the bands, the lower band's height, the
/// upper band's (0 with the upper pane hidden) and the print unit L.
struct lowerprintband {
    double gap = 0;
    double lower = 0;
    double upper = 0;
    double unit = 0;
};
/// Divides the page by the panes' shares and sets its scale: x from -4L to the paper's
/// width, y growing upward from -(g + L) at the bottom edge to upper + 3g + lower.
lowerprintband lowerprintpage(platform::Canvas& page);

/// Draws the kind into the lower pane with its last bar at lastbar. A failure ends the
/// drawing where it stands; the user's bar count comes back in any case.
void lowerchartdraw(platform::Canvas& pane, lowerchartkind& kind, int lastbar, int ahead = 0);
/// Prints the kind into the lower band of the page; a failure goes to the print command.
void lowerchartprint(platform::Canvas& page, lowerchartkind& kind, int lastbar);

/// The legend of an indicator line: its short name, period, ":" and its value rounded to
/// two decimals in its shortest text ("RSI14:45.3", "VR32:-999").
std::string linelegend(const std::string& shortname, int period, float value);

}  // namespace qarn::chart
