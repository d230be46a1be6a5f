#pragma once
// What every price chart frame shares: the fit of the shown bars, the grid step of a
// price range, the texts of its labels (prices right-aligned in a fixed field, month and
// date-range labels), the daily candle and the colour rule of printed charts.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/chart_mapping.h"
#include "platform/canvas.h"
#include "platform/dates.h"
#include "platform/numbers.h"
#include "settings/settings.h"
#include "store/price_tables.h"

namespace qarn::chart {

/// The gap between the two chart panes, and between the bands of a printed page, as a
/// share of the height.
inline constexpr double panegapfraction = 0.05;
/// The points a pane title's font is larger than the pane's text.
inline constexpr double titlefontraise = 4;

/// Lowers barsshown to the fitted count (common::fittedbarcount) of the chart stock's daily bars (or of a series
/// of count bars) for one drawing, so that every routine called meanwhile sees it, and
/// gives the user's count back when the drawing ends, however it ends.
class barsshownfit {
public:
    barsshownfit();
    explicit barsshownfit(int count);
    ~barsshownfit();
    barsshownfit(const barsshownfit&) = delete;
    barsshownfit& operator=(const barsshownfit&) = delete;
    int count() const;

private:
    std::int16_t kept_;
};

/// The grid step of a price range: with a the least a >= first (1 unless a chart starts
/// lower) for which floor(range / (5 x 10^a)) <= 0 and q = floor(range / (5 x 10^(a - 1))),
/// the step is d x 10^(a - 1) with d = 2 for q 1 or 2, 5 for q 3 or 4, else 10.
/// Ranges 700, 2,000, 4,000, 300, 60 give 200, 500, 1,000, 100, 20; below 5 gives 10
/// (from a = -1, as the minute chart starts: 0.6 gives 0.2, 3 gives 1).
double pricegridstep(double range, int first = 1);
/// The same step as its factor d (2, 5 or 10) and its power 10^(a - 1).
struct gridstepparts {
    double factor = 10;
    double power = 1;
    double step() const { return factor * power; }
};
gridstepparts gridsteprule(double range, int first = 1);
/// The step of a volume scale up to top: the rule over the range, except that where it
/// falls to its last case (d = 10) a top below 0.01, 0.1 or 1 takes 0.001, 0.01 or 0.1.
double volumegridstep(double range, double top, int first = 1);
/// The first grid price above the low: (floor(low / step) + 1) x step.
double firstgridprice(double low, double step);

/// A price label's text: the value rounded by priceround with the digit code, written as
/// a plain decimal number ("1234.5").
std::string pricelabel(platform::Money value, int digits);
/// A price as money; the value as far as money holds it (prices always fit).
platform::Money moneyof(double price);

/// The text right-aligned in a field of width half-width characters (the format "@@@@").
std::string rightaligned(std::string_view text, std::size_t width);

/// Prints the text with its upper-left corner at (x, y) in the canvas's fore colour.
void printat(platform::Canvas& canvas, double x, double y, std::string_view text);
/// Prints the text so that it ends where a field of width digits starting at x ends:
/// the charts' right-aligned labels, measured so that they line up in any font.
void printright(platform::Canvas& canvas, double x, double y, std::string_view text,
                std::size_t width);

/// Where a scale label's field of digits begins: x, or further left where the font's
/// digits are wider than half an em, so that a label never runs into the chart area.
double scalelabelx(const platform::Canvas& canvas, double x, std::size_t digits);

/// "yymm" and "yy/mm/dd" of a date.
std::string yearmonthlabel(platform::DateTime date);
std::string shortdatelabel(platform::DateTime date);

/// A colour setting as a canvas colour.
platform::Color colourof(std::int32_t setting);
/// The colour a print uses: the setting's colour when printing in colour and the gate (the
/// setting itself unless given) is not pure white, else black (white would vanish on paper).
platform::Color printcolourof(std::int32_t setting, bool printincolour);
platform::Color printcolourof(std::int32_t setting, bool printincolour, std::int32_t gate);

/// Where a printed element takes its colour: the setting it is drawn in and the setting
/// whose whiteness sends it to black on paper.
struct colourgate {
    const std::int32_t* colour = nullptr;
    const std::int32_t* gate = nullptr;
};

/// The colour gates of a chart's printed elements, by default those of the price charts.
struct printcolourtable {
    colourgate text{&settings::chartchar_color, &settings::chartchar_color};  ///< title, labels, dates
    colourgate grid{&settings::chartline_color, &settings::chartline_color};  ///< grid, hour lines, frame
    colourgate previousclose{&settings::chartup_color, &settings::chartline_color};
    colourgate trendlines{&settings::charttrendline_color, &settings::chartmoveline_color};
    colourgate bottomfigures{&settings::chartup_color, &settings::chartmoveline_color};
    colourgate topfigures{&settings::chartdown_color, &settings::chartmoveline_color};
    colourgate rising{&settings::chartup_color, &settings::chartup_color};
    colourgate falling{&settings::chartdown_color, &settings::chartdown_color};
    /// The setting whose whiteness sends the lines' segments to black; none: each line's own colour.
    const std::int32_t* linegate = nullptr;
};

/// Whether a rising candle body (or box) is filled rather than outlined: on screen when
/// boxfillstyle_check is 1; in print only then in a colour print whose rising colour (the
/// gate) is not white, so that in black print every rising body is an outline, black ones too.
bool risingbodyfilled(bool print, bool printincolour);
bool risingbodyfilled(bool print, bool printincolour, std::int32_t gate);

/// The colours of a daily candle, and whether a rising body is filled (else outlined).
struct candlestyle {
    platform::Color up = 0;
    platform::Color down = 0;
    bool fillrising = false;
};

/// Where a candle stands: its body from left to right, its shadows at centre, and the
/// price-to-y mapping of the chart.
struct candleplace {
    double left = 0;
    double right = 0;
    double centre = 0;
    std::function<double(double)> y;
};

/// A daily bar's candle: a falling bar's body filled in the down colour with its shadows
/// from the open up to the high and from the close down to the low; any other bar's body
/// in the up colour, filled or outlined by the style, with its shadows from the close up
/// and from the open down.
void drawcandle(platform::Canvas& canvas, const store::dailybar& bar, const candleplace& place,
                const candlestyle& style);

}  // namespace qarn::chart
