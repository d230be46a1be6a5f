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
#include "platform/canvas.h"
#include "store/price_tables.h"

namespace qarn::chart {

/// How a scale label writes its value.
enum class scalelabelform {
    plain,      ///< the value's shortest decimal text
    nearest,    ///< the nearest whole number, halves to the even one
    truncated,  ///< the whole part
};

/// The columns in which the kinds of the lower pane depart from the common frame.
struct lowerframestyle {
    double topmargin = 0.5;           ///< the pane's top margin, in layout units (u/2 or 0)
    double printtopmargin = 0.5;      ///< the top end label's height above the band, in print units
    std::size_t labelwidth = 7;       ///< the scale labels' right-aligned field, in characters
    bool gridreachestop = true;       ///< on screen the grid runs while level <= top, else < top
    bool printgridreachestop = true;  ///< the same in print
    bool gridlabelsunfitted = false;  ///< screen grid labels are written without the room test
    bool gridlines = true;            ///< the grid draws its dotted lines (else labels only)
    bool widenflatrange = false;      ///< a range without height grows by a tenth of its value each way
    scalelabelform gridlabels = scalelabelform::plain;
    scalelabelform endlabels = scalelabelform::plain;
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
    /// The first legend (Label8; print at the title row's middle less 10 units) and the
    /// second (Label11; print at the middle).
    virtual std::array<lowerlegend, 2> legends(const lowerframe& frame) const = 0;
    /// The kind's own drawing of shown bar k, after the month separator before it.
    virtual void drawbar(lowerframe& frame, int k) = 0;
};

/// One run of the frame on a canvas: the pane on screen or the page in print.
class lowerframe {
public:
    lowerframe(platform::Canvas& canvas, bool print);

    /// Draws the kind with its last shown bar at lastbar, a row of the chart stock's
    /// daily bars.
    void run(lowerchartkind& kind, int lastbar);

    // What a kind reads and draws with during the run.
    bool print() const { return print_; }
    int count() const { return n_; }
    /// The daily row of the last shown bar.
    int lastbar() const { return lastbar_; }
    /// Shown bar k (1 to count()) and its offset from the newest day (0 the newest).
    const store::dailybar& bar(int k) const { return bars_.at(static_cast<std::size_t>(k)); }
    int offset(int k) const { return lastbar_ - n_ + k - store::newestdayindex; }
    /// The width of one bar's slot, the centre of bar k and the y of a value.
    double slot() const { return slot_; }
    double centre(int k) const { return (k - 1) * slot_ + slot_ / 2; }
    double y(double value) const;
    /// A colour setting as this medium draws it: in print by the print colour rule.
    platform::Color colour(std::int32_t setting) const;
    platform::Canvas& canvas() { return canvas_; }
    /// Bar k's daily candle in the chart's candle colours.
    void drawcandle(int k);

private:
    void fitwindow(int lastbar);
    void setscale(const lowerchartkind& kind);
    void setscreen(const lowerchartkind& kind);
    void setpage(const lowerchartkind& kind);
    void writelegends(const std::array<lowerlegend, 2>& legends);
    void drawgrid(const lowerframestyle& style);
    void drawmonthseparator(int k);
    void writedaterange(int k);
    void drawendlabels(const lowerframestyle& style);
    void printtext(double x, double y, const std::string& text, std::int32_t colour);
    void printlabel(double y, double value, scalelabelform form, std::size_t width);

    platform::Canvas& canvas_;
    bool print_;
    int n_ = 0;
    int lastbar_ = 0;
    std::vector<store::dailybar> bars_;  // 1 to n_
    double width_ = 0;   // W: the drawing area's width
    double height_ = 0;  // H on screen, PH in print
    double unit_ = 1;    // u on screen, U in print
    double gap_ = 0;     // print: the gap g between the bands
    double slot_ = 0;    // X
    lowerscale scale_;
    bool daterangewritten_ = false;
};

/// Draws the kind into the lower pane with its last bar at lastbar. A failure ends the
/// drawing where it stands; the user's bar count comes back in any case.
void lowerchartdraw(platform::Canvas& pane, lowerchartkind& kind, int lastbar);
/// Prints the kind into the lower band of the page; a failure goes to the print command.
void lowerchartprint(platform::Canvas& page, lowerchartkind& kind, int lastbar);

/// The legend of an indicator line: its short name, period, ":" and its value rounded to
/// two decimals in its shortest text ("RSI14:45.3", "VR32:-999").
std::string linelegend(const std::string& shortname, int period, float value);

}  // namespace qarn::chart
