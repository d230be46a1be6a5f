#pragma once
// The lines whose values are the user's analysis formulas, shared by every chart that
// draws them: a line's settings, the pass that evaluates each line at every shown bar,
// the scale modes, the finishing of a range, the value grid and the vertical mapping.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "formula/context.h"
#include "formula/prepare.h"
#include "platform/numbers.h"
#include "store/price_tables.h"

namespace qarn::chart {

/// One formula line: references to its four settings, read at each drawing and never
/// changed here, and the global that keeps its value at the last shown bar.
struct formulaline {
    const std::uint8_t* check;
    const std::string* itemname;
    const std::string* formula;
    const std::int32_t* colour;
    platform::Money* latest;

    bool on() const { return *check == 1; }
};

/// A range of fixed-point values; it starts empty (the sentinels) so that the first value
/// gathered replaces both bounds.
struct valuerange {
    static constexpr platform::Money sentinel = 99999999999 * platform::moneyScale;
    platform::Money max = -sentinel;
    platform::Money min = sentinel;

    bool empty() const { return max == -sentinel && min == sentinel; }
    void take(platform::Money value);
    /// Both ranges become the smaller minimum and the larger maximum.
    void unite(const valuerange& other);
};

/// What the bar pass found, by window slot (1 to count; slot 0 unused).
struct formulaseries {
    int count = 0;
    std::vector<store::dailybar> bars;
    std::vector<std::vector<platform::Money>> values;  ///< by line, then slot
    std::vector<std::vector<bool>> ok;
    /// The highest high and the lowest low above 0; empty when no shown day has data.
    valuerange candles;
    std::vector<valuerange> lines;  ///< the values whose flag is true, by line
    /// The minute averages' values at traded slots, by average of the profile.
    std::vector<valuerange> averages;

    /// The union of the lines' ranges.
    valuerange lineunion() const;
};

/// The value of a prepared line at the bar offset (0 the series' newest row); nothing when
/// the formula fails or the value lies beyond the money range.
std::optional<platform::Money> formulalinevalue(const formula::PreparedFormula& prepared, int offset,
                                                formula::EvaluationContext& context);

/// Evaluates every line that is on at each of the count rows of the series ending at
/// lastshown, with the row's offset from the series' newest row, and stores the latest
/// value of every line that is on. The window and the newest day are those the pass began
/// with: an evaluation that loads other data never moves them. A value beyond the money
/// range counts as a bar without value.
formulaseries formulabarpass(const std::vector<formulaline>& lines, const store::BarTable& rows, int newest,
                             int lastshown, int count, bool candles, formula::EvaluationContext& context);

/// The scale-mode step of a formula chart: mode 1 (with candles on, a line on and a
/// candle range) unites the value axis and the candle range, 2 makes the axis 0 to 100,
/// 3 makes it -100 to 100; any other mode leaves it.
void applyscalemode(int mode, bool candles, bool anylineon, valuerange& axis, valuerange& candlerange);

/// Opens a flat range by a tenth of its value's magnitude each way (at least one unit of
/// money); a range with height, an empty one and 0 to 0 stay as they are.
void rangeopenflat(valuerange& range);

/// Makes a range drawable in place: a flat range opens by a tenth of its value each way
/// (at least one unit of money), an empty or all-zero range becomes 100 to -100.
void rangefinish(valuerange& range);

/// The distance of the value grid of a finished range and its first value, the first
/// multiple of the distance above the minimum.
struct gridstart {
    float step = 0;
    float first = 0;
};
gridstart gridstepfind(platform::Money max, platform::Money min);
/// The grid's values from the first while they are not above the maximum.
std::vector<float> gridvalues(platform::Money max, platform::Money min);

/// The height of a value in a plot of the given height from min (0) to max (height);
/// values outside the range fall outside and are not held in.
inline double valuetoy(double value, platform::Money max, platform::Money min, double height)
{
    const double top = platform::moneyToDouble(max);
    const double bottom = platform::moneyToDouble(min);
    return height * value / (top - bottom) - height * bottom / (top - bottom);
}

}  // namespace qarn::chart
