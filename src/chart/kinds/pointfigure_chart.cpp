/*
 * Builds the point-and-figure boxes for the shown bars and draws them as crosses and circles on a
 * grid of columns and price levels. computevalues runs the build and derives the price range; the
 * scale, the legend and the box drawing depend on its results. Since columns do not correspond to
 * bars, the per-bar step is empty and all boxes are drawn in one pass after the bars. With the
 * chart's setting off nothing is built, and the scale is reported as empty.
 */
#include "chart/kinds/pointfigure_chart.h"

#include "chart/chart_frame.h"
#include "chart/lower_frame.h"
#include "indicators/indicator_tables.h"
#include "indicators/pointfigure.h"
#include "platform/numbers.h"
#include "platform/table.h"
#include "settings/settings.h"

namespace qarn::chart {

namespace {

using Color = platform::Color;

// Start value of the search for the lowest close. If it is still there afterwards, no bar had a
// positive close, which scale() takes as having no range.
constexpr float nolowest = 1000000000;

lowerframestyle pointfigurestyle()
{
    lowerframestyle style = patternframestyle();
    style.topmargin = 0.5;
    style.gridreachestop = true;
    style.gridlines = false;
    style.widenflatrange = false;
    style.monthlines = false;
    style.legendalignment = captionalignment::centre;
    return style;
}

// Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
double whole(double value) { return platform::roundHalfEven(value); }

/// Where one box is drawn: its centre and its corners, in whole units.
struct boxplace {
    double x = 0;
    double y = 0;
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

class pointfigurechart : public lowerchartkind {
public:
    int code() const override { return 170; }
    std::string title() const override { return "【ポイント＆フィギュア】"; }
    const lowerframestyle& style() const override
    {
        static const lowerframestyle style = pointfigurestyle();
        return style;
    }

    void computevalues(const lowerframe& frame) override
    {
        const int n = frame.count();
        if (built()) {
            count_ = indicators::pointfiguredaily(n, settings::pointandfigure_teiritu,
                                                  settings::pointandfigure_reversecount, frame.offset(n), boxes_,
                                                  columns_, -999);
            // The count is stored in the scaled units of Money. This happens for a print as well
            // as for a screen drawing, but not while the chart is switched off.
            chartstate.latestvalues.pointfigurepointcount = platform::Money{count_} * platform::moneyScale;
        }
        for (int k = 1; k <= n; ++k) {
            const float close = frame.bar(k).close;
            // Closes of zero or less are skipped, as they would drag the range down: 0, 520 and
            // 498 give 498.
            if (close > 0 && close < lowest_) {
                lowest_ = close;
            }
        }
        // Comes after the build, whose level count and box size it uses. With 20 levels of size 5
        // above a lowest close of 498 the top is 598.
        highest_ = static_cast<float>(indicators::pointfigurelevelcount) * indicators::pointfigureboxsize + lowest_;
    }

    /// The lowest close to the top price line of the build; without a build of this
    /// window (switched off, or no close) there is no scale.
    lowerscale scale(const lowerframe&) const override
    {
        if (!built() || lowest_ == nolowest || highest_ <= lowest_) {
            return {1, 0, 0, true};
        }
        return {highest_, lowest_};
    }

    std::array<lowerlegend, 2> legends(const lowerframe&) const override
    {
        lowerlegend legend{"", settings::chartup_color};
        if (built() && settings::current_check == 1) {
            legend.text = "P&F値幅率：" + std::to_string(settings::pointandfigure_teiritu) + "%" + "  総ﾎﾟｲﾝﾄ数：" +
                          std::to_string(count_);
        }
        return {legend, lowerlegend{}};
    }

    void drawbar(lowerframe&, int) override {}

    /// The boxes, after the date range: columns of the plot's width shared out, price
    /// lines of its height.
    void drawafterbars(lowerframe& frame) override
    {
        const int columns = indicators::pointfigurecolumncount;
        const int levels = indicators::pointfigurelevelcount;
        // Rounded to whole units, so the columns together need not fill the plot exactly.
        const double width = columns != 0 ? whole(frame.width() / columns) : 0;
        const double height = levels != 0 ? whole(frame.height() / levels) : 0;
        // A width rounded down to 0 must stop here, because drawbox divides by it. An empty scale
        // must stop here too, because place() divides by the price range.
        if (width == 0 || scale(frame).empty) {
            return;
        }
        // Boxes count from 1, so slot 0 is not drawn.
        for (int k = 1; k <= count_; ++k) {
            const indicators::pointfigurebox& box = boxes_[k];
            drawbox(frame, box.state, place(frame, box, width, height), width, height);
        }
    }

private:
    static bool built() { return settings::pointandfigure_check == 1; }

    boxplace place(const lowerframe& frame, const indicators::pointfigurebox& box, double width, double height) const
    {
        const double plot = frame.height();
        const double range = highest_ - lowest_;
        boxplace place;
        // Columns count from 1: at a width of 40, column 1 is centred at 20 and column 3 at 100.
        place.x = whole(width / 2 + width * (box.column - 1));
        // The price's share of the range, measured up from the lowest close. In a plot 2000 high
        // with a range from 498 to 598, a price of 548 gives 10960 - 9960 = 1000, the middle.
        place.y = whole(plot * box.price / range - lowest_ * plot / range);
        // The box takes nine tenths of its cell, which leaves a gap to its neighbours: at a width
        // of 40 it reaches 18 to either side.
        const double dx = width / 2 * 0.9;
        const double dy = height / 2 * 0.9;
        place.left = whole(place.x - dx);
        place.right = whole(place.x + dx);
        place.top = whole(place.y + dy);
        place.bottom = whole(place.y - dy);
        return place;
    }

    /// X: two diagonals; X signal: a block with the X and its sides cut out in the
    /// background colour; O: an ellipse of the box's proportions; O signal: a disc.
    static void drawbox(lowerframe& frame, int state, const boxplace& at, double width, double height)
    {
        platform::Canvas& canvas = frame.canvas();
        const Color up = frame.colour(settings::chartup_color);
        const Color down = frame.colour(settings::chartdown_color);
        const double radius = width / 2 * 0.9;
        const double aspect = height / width;
        switch (state) {
        case 2: {
            // The block has to be painted before the lines in the background colour, or it would
            // cover them.
            canvas.filledBox(at.left, at.top, at.right, at.bottom, up);
            const Color cut = frame.colour(settings::chartbase_color);
            drawcross(canvas, at, cut);
            canvas.line(at.left, at.top, at.left, at.bottom, cut);
            canvas.line(at.right, at.top, at.right, at.bottom, cut);
            break;
        }
        case 1:
            drawcross(canvas, at, up);
            break;
        case -1:
            canvas.circle(at.x, at.y, radius, down, aspect);
            break;
        case -2:
            canvas.setFillStyle(platform::FillStyle::Solid);
            canvas.setFillColor(down);
            canvas.circle(at.x, at.y, radius, down, aspect);
            // Put back so that the plain O boxes drawn later do not come out filled.
            canvas.setFillStyle(platform::FillStyle::Transparent);
            break;
        default:
            break;
        }
    }

    static void drawcross(platform::Canvas& canvas, const boxplace& at, Color colour)
    {
        canvas.line(at.left, at.top, at.right, at.bottom, colour);
        canvas.line(at.right, at.top, at.left, at.bottom, colour);
    }

    platform::Table<indicators::pointfigurebox> boxes_;
    platform::Table<indicators::pointfigurecolumn> columns_;
    int count_ = 0;
    // Both limits start afresh with each chart object, and computevalues only ever lowers this
    // one.
    float lowest_ = nolowest;
    float highest_ = nolowest;
};

}  // namespace

void pointfigurechartdraw(platform::Canvas& pane, int& displayendindex)
{
    pointfigurechart chart;
    lowerchartdraw(pane, chart, displayendindex);
}

void pointfigurechartprint(platform::Canvas& page, int& displayendindex)
{
    pointfigurechart chart;
    lowerchartprint(page, chart, displayendindex);
}

}  // namespace qarn::chart
