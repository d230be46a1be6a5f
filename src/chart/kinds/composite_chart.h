#pragma once
// The composite charts: up to six of the user's formula lines over the candles of the
// chart stock's daily, weekly or monthly bars, each line on a scale of its own, one of
// them the selected line that names the chart and carries the value axis. One renderer
// draws them all; a chart is a profile of settings and series, never a copy of the drawing.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chart/chart_frame.h"
#include "chart/composite_lines.h"
#include "chart/formula_lines.h"
#include "chart/lower_frame.h"
#include "chart/period_chart.h"
#include "platform/canvas.h"
#include "store/price_tables.h"

namespace qarn::chart {

/// A minute moving average of the closes that a chart draws as one of its series: a fixed
/// computation in place of a formula, drawn and scaled like a line of the candle scale.
struct compositeaverage {
    const std::uint8_t* check = nullptr;   ///< 1: drawn and taking part in the scales
    const std::int16_t* length = nullptr;  ///< bars averaged
    const std::int32_t* colour = nullptr;
    platform::Money* latest = nullptr;  ///< its value at the window's last slot (-999 none)
};

/// What one composite chart is made of: its lines and selected line in the composite
/// charts' table, its series, and its switches and time marks.
struct compositeprofile {
    int code = 0;  ///< the kind put in charttype
    const compositechart* chart = nullptr;
    const store::BarTable* bars = nullptr;
    const int* newest = nullptr;  ///< the series' newest row; offsets count from it
    const std::uint8_t* candles = nullptr;  ///< 1: the candles are drawn and their range gathered
    const std::uint8_t* fixedswitch = nullptr;  ///< 1: the fixed price scale applies to this chart
    timemarks marks = timemarks::months;
    /// The minute charts' scale rules: lines of mode 4 share the candle scale as mode 1
    /// does, and the fixed price scale may follow the shown data.
    bool minuterules = false;
    int chartnumber = 0;  ///< the chart in the composite charts' table (1 to 8)
    int subkind = 0;      ///< the variant put in chartsubtype (the minute charts)
    /// -1: the previous trading day's close is neither drawn nor widens the candle scale.
    const std::int16_t* erasepreviousclose = nullptr;
    /// The minute averages drawn while averageswitch is 1 (chart 5's two).
    const std::uint8_t* averageswitch = nullptr;
    std::vector<compositeaverage> averages{};
    /// The real-time view's data panel shows the bar's volume as it stands, not rounded to
    /// three decimals as the other prices and volumes of the status bar are.
    bool slotvolumeunrounded = false;
    /// The standard view on the pane leaves the window's last slot empty: no time mark,
    /// analysis mark, line segment or candle there, so that the lines end one slot before
    /// the window does. The other views and the page draw that slot.
    bool lastslotempty = false;
    /// Over several days on the pane the erasing setting takes the previous-close levels
    /// away as it does on paper; the price range still takes the closes in.
    bool multidaycloseerasable = false;
    /// Printed over one day, any value of the erasing setting but 0 takes the previous close
    /// away (from the page and from the scale), not only -1.
    bool printcloseerasedunless0 = false;
    /// The standard print writes seven blanks and then the day's date on the header line,
    /// not the date and then the blanks: the date starts seven characters further right.
    bool printdateafterblanks = false;
    /// Where the window's first time label is printed however narrow the pane, not only
    /// where it starts left of the last three label units.
    struct firsttimelabelrule {
        bool onscreen = false;     ///< in the standard and real-time views on the pane
        bool severaldays = false;  ///< over several days, on the pane and on paper
    };
    firsttimelabelrule firsttimealways = {};
    /// The colours of the printed elements and the settings whose whiteness prints them black.
    printcolourtable colours = {};
    /// The multi-day print's, where they differ from the standard print's.
    std::optional<printcolourtable> multidaycolours = std::nullopt;

    const std::vector<compositeline>& lines() const { return chart->lines; }
    bool averageson() const { return averageswitch != nullptr && *averageswitch == 1; }
    /// Whether average k is computed, drawn and scaled.
    bool averageshown(std::size_t k) const { return averageson() && *averages[k].check == 1; }
    /// Whether a line of this scale mode shares the candles' scale.
    bool candlemode(int mode) const { return mode == 1 || (minuterules && mode == 4); }
};

/// The frame columns of the composite charts, on screen and in print: the formula charts'
/// with the first legend centred, printed 6 units left of the title row's middle.
lowerframestyle compositeframestyle(const compositeprofile& profile);

compositeprofile dailycompositeprofile();
compositeprofile weeklycompositeprofile();
compositeprofile monthlycompositeprofile();
/// Minute composite chart 1 over the base minute series.
compositeprofile minutecomposite1profile();
/// Minute composite chart 2: chart 1 over the second block of minute composite settings,
/// its real-time panel rounding the bar's volume as the rest of the status bar does.
compositeprofile minutecomposite2profile();
/// Minute composite chart 3: chart 1 over the third block of minute composite settings,
/// its standard view on the pane leaving the window's last slot empty and its real-time
/// panel rounding the bar's volume as the rest of the status bar does; on the page its
/// day's date follows the blanks and its multi-day print gates the lines and candles by
/// the grid's colour; its first time label is printed on every pane and over several days,
/// on the standard page only where it fits.
compositeprofile minutecomposite3profile();
/// Minute composite chart 4: chart 1 over the fourth block of minute composite settings,
/// its real-time panel rounding the bar's volume as the rest of the status bar does, its
/// multi-day print gating the lines and candles by the grid's colour.
compositeprofile minutecomposite4profile();
/// Minute composite chart 5: twelve lines and the minute chart's two averages; over several
/// days its first time label is always printed and its previous-close levels are switched
/// off by the erasing setting.
compositeprofile minutecomposite5profile();

/// The scales of one drawing: the candles' and each line's, and whether the fixed price
/// scale is in force.
struct compositescales {
    valuerange candles;
    std::vector<valuerange> lines;
    std::vector<valuerange> averages;
    bool fixed = false;
    valuerange fixedrange;  ///< the fixed price scale while it is in force

    /// Whether a value lies inside the fixed price scale, bounds included.
    bool insidefixed(platform::Money value) const { return value >= fixedrange.min && value <= fixedrange.max; }
};

/// Gives every line that is on with scale mode 10 the widest range among these lines, and
/// the same to the lines of mode 20; every other range stays as it is.
void compositescalemerge(const std::vector<compositeline>& lines, std::vector<valuerange>& ranges);

/// The scales of the gathered series through their stages in order, a later one overriding
/// an earlier: own ranges, the candle range joined with widenby (the previous close of a
/// minute day) and its flat range opened, the candle modes and the shown averages joined
/// with the candles, the fixed price scale (unless fixedallowed is false), modes 2 and 3,
/// the merge of modes 10 and 20, every range finished.
compositescales compositescalestages(const compositeprofile& profile, const formulaseries& series,
                                     const valuerange& widenby = {}, bool fixedallowed = true);

/// The fixed price scale as the profile applies it to the gathered candle range raw
/// (highest high, lowest low): nothing while it is off or not this chart's; under the
/// minute rules with the data-following form on, raw widened by the margin in percent of
/// its height (kept in the minute-chart record), and nothing for an empty raw range.
std::optional<valuerange> compositefixedrange(const compositeprofile& profile, const valuerange& raw);

/// The chart's title: the selected line's title up to its first blank in brackets while
/// that line is on and titled, else the default title of its number.
std::string compositetitle(const compositeprofile& profile);
/// The first legend: the selected line's item name, ":" and the value the chart shows for
/// it (the daily charts their latest value, a minute chart the one at its newest trade),
/// empty while the line is off or the latest values are not shown.
std::string compositelegend(const compositeprofile& profile, platform::Money value);

/// The selected line, 0-based; a value outside the lines reads as the first line.
std::size_t compositeselectedline(const compositeprofile& profile);
/// The chart's title while the selected line names none: "【複合チャート１】" and so on.
std::string compositedefaulttitle(const compositeprofile& profile, std::size_t line);

/// Draws the profile's chart with its last shown bar at the row lastbar of its series into
/// the lower pane, or prints it into the lower band of the page.
void compositechartdraw(platform::Canvas& pane, const compositeprofile& profile, int lastbar);
void compositechartprint(platform::Canvas& page, const compositeprofile& profile, int lastbar);

}  // namespace qarn::chart
