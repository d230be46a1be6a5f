/*
 * Evaluates the user's formula lines over a window of bars and turns the values found into ranges,
 * scales and grid values. formulabarpass prepares each formula once, then calls formulalinevalue
 * per line and bar and gathers one range per line beside the candle range. Its ranges start as
 * sentinels, so they need rangefinish before a grid or a height is computed from them;
 * applyscalemode may replace or join them first.
 */
#include "chart/formula_lines.h"

#include <algorithm>
#include <cmath>

#include "chart/chart_frame.h"
#include "chart/chart_state.h"
#include "common/number_helpers.h"
#include "formula/prepare.h"

namespace qarn::chart {

using Money = platform::Money;

void valuerange::take(Money value)
{
    max = std::max(max, value);
    min = std::min(min, value);
}

void valuerange::unite(const valuerange& other)
{
    max = std::max(max, other.max);
    min = std::min(min, other.min);
}

valuerange formulaseries::lineunion() const
{
    valuerange axis;
    // A line without values still holds the sentinels and adds nothing; if no line has a value,
    // the result is empty as well.
    for (const valuerange& line : lines) {
        axis.unite(line);
    }
    return axis;
}

namespace {

/// The candle range takes a day's high, and its low only when it is above 0; days without
/// data take no part, so a window without any leaves the range empty.
void takecandle(valuerange& range, const store::dailybar& bar)
{
    if (bar.empty()) {
        return;
    }
    range.max = std::max(range.max, moneyof(bar.high));
    if (bar.low > 0) {
        range.min = std::min(range.min, moneyof(bar.low));
    }
}

}  // namespace

std::optional<Money> formulalinevalue(const formula::PreparedFormula& prepared, int offset,
                                      formula::EvaluationContext& context)
{
    std::int32_t baroffset = offset;
    context.ok = true;
    const double value = formula::evaluateprepared(prepared, baroffset, context);
    // Taken before ok is tested, so that the findings of a failed evaluation are kept too.
    chartstate.drawfindings.take(context.findings);
    if (!context.ok) {
        return std::nullopt;
    }
    return platform::moneyFromDouble(value);
}

formulaseries formulabarpass(const std::vector<formulaline>& lines, const store::BarTable& rows, int newest,
                             int lastshown, int count, bool candles, formula::EvaluationContext& context)
{
    const int newestday = store::newestdayindex;
    const int displayend = store::displayendindex;
    formulaseries series;
    series.count = std::max(count, 0);
    const auto slots = static_cast<std::size_t>(series.count) + 1;
    series.bars.assign(slots, store::dailybar{});
    series.values.assign(lines.size(), std::vector<Money>(slots, 0));
    series.ok.assign(lines.size(), std::vector<bool>(slots, false));
    series.lines.assign(lines.size(), valuerange{});

    std::vector<std::optional<formula::PreparedFormula>> prepared(lines.size());
    for (std::size_t n = 0; n < lines.size(); ++n) {
        if (lines[n].on() && !lines[n].formula->empty()) {
            prepared[n] = formula::prepareformula(*lines[n].formula, context);
            // A line that no bar can draw says why, once per change (the window's teller).
            if (const auto fault = formula::formulafault(*prepared[n])) {
                chartstate.drawfindings.warning("分析式「" + *lines[n].formula + "」の線を描けません。\r\n" + *fault);
            }
        }
    }

    for (int p = series.count; p >= 1; --p) {
        // Slot count is the bar lastshown and slot 1 the oldest. With lastshown 500 and count 60,
        // slot 60 is row 500 and slot 1 is row 441; if newest is 520, they are evaluated at
        // offsets -20 and -79.
        const int a = lastshown - series.count + p;
        const auto slot = static_cast<std::size_t>(p);
        series.bars[slot] = rows[a];
        for (std::size_t n = 0; n < lines.size(); ++n) {
            if (!prepared[n]) {
                continue;
            }
            const std::optional<Money> evaluated = formulalinevalue(*prepared[n], a - newest, context);
            const Money value = evaluated.value_or(0);
            const bool ok = evaluated.has_value();
            // An evaluation may load other data and move the chart's indices: put them back.
            store::newestdayindex = newestday;
            store::displayendindex = displayend;
            series.values[n][slot] = value;
            series.ok[n][slot] = ok;
            if (ok) {
                series.lines[n].take(value);
            }
        }
        // The loop runs from the newest slot down, so this happens in its first round. A line that
        // is on but has no value at that bar stores 0, and with count 0 the latest values stay
        // untouched.
        if (p == series.count) {
            for (std::size_t n = 0; n < lines.size(); ++n) {
                if (lines[n].on()) {
                    *lines[n].latest = common::priceround(series.values[n][slot], 3);
                }
            }
        }
        if (candles) {
            takecandle(series.candles, series.bars[slot]);
        }
    }
    return series;
}

void applyscalemode(int mode, bool candles, bool anylineon, valuerange& axis, valuerange& candlerange)
{
    if (!anylineon) {
        return;
    }
    // Mode 1 gives both ranges the same bounds, so lines and candles share one scale: an axis of
    // 90 to 120 and candles of 100 to 150 both become 90 to 150. Modes 2 and 3 set the axis alone
    // and leave the candle range.
    if (mode == 1 && candles && !candlerange.empty()) {
        axis.unite(candlerange);
        candlerange = axis;
    } else if (mode == 2) {
        axis = {.max = 100 * platform::moneyScale, .min = 0};
    } else if (mode == 3) {
        axis = {.max = 100 * platform::moneyScale, .min = -100 * platform::moneyScale};
    }
}

void rangeopenflat(valuerange& range)
{
    if (range.max == range.min && range.max != 0) {
        // The magnitude is used so that a negative value opens outwards too: 250 becomes 225 to
        // 275, and -40 becomes -44 to -36.
        const double value = platform::moneyToDouble(range.max);
        // A tenth too small for four decimals would leave the range without height.
        const Money tenth = std::max<Money>(moneyof(std::abs(value) / 10), 1);
        range.max += tenth;
        range.min -= tenth;
    }
}

void rangefinish(valuerange& range)
{
    // An empty range passes through this step unchanged, because its sentinels differ, and is
    // caught by the test below. Afterwards max lies above min, which the division in valuetoy
    // relies on.
    rangeopenflat(range);
    if ((range.max == 0 && range.min == 0) || range.empty()) {
        range = {.max = 100 * platform::moneyScale, .min = -100 * platform::moneyScale};
    }
}

gridstart gridstepfind(Money max, Money min)
{
    const auto step = static_cast<float>(pricegridstep(platform::moneyToDouble(max - min)));
    const float low = static_cast<float>(platform::moneyToDouble(min));
    // The first value is strictly above the minimum, even when the minimum is itself a multiple:
    // with step 50, a minimum of 120 gives 150, and a minimum of 100 gives 150 as well.
    return {step, (std::floor(low / step) + 1) * step};
}

std::vector<float> gridvalues(Money max, Money min)
{
    const gridstart grid = gridstepfind(max, min);
    const double top = platform::moneyToDouble(max);
    std::vector<float> values;
    for (float g = grid.first; g <= top; g += grid.step) {
        values.push_back(g);
    }
    return values;
}

}  // namespace qarn::chart
