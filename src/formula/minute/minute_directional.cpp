/*
 * Sums directional moves and true ranges bar by bar over the packed base series and turns their
 * ratio into a percentage. The second routine calls the first twice per step, once for each side,
 * and averages the relative gap between the two results. Each step moves the offset back by i and
 * holds a loop shift of i during both calls, so the two have to change together.
 */
#include "formula/minute/minute_directional.h"

#include <cmath>

namespace qarn::formula {

namespace {

indicators::BarHighLow prices(const store::minutebar& bar) { return {bar.high, bar.low, bar.close}; }

}  // namespace

MinuteValue directionalminute(EvaluationContext& context, indicators::DirectionalSide side,
                              std::int16_t n, std::int32_t offset, std::int16_t defaultvalue)
{
    const MinuteBars bars(store::MinuteSeries::base, context);
    // The loop also reads bars[i - 1], so the window needs one bar before its oldest: n = 14
    // ending at bar 20 reads bars 20 down to 6.
    const WindowEnd at = bars.windowendwithbefore(offset, n);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    float moves = 0;
    float ranges = 0;
    for (std::int32_t i = at.bar; i > at.bar - n; --i) {
        moves += indicators::directionalmove(prices(bars[i]), prices(bars[i - 1]), side);
        ranges += indicators::truerange(prices(bars[i]), prices(bars[i - 1]));
    }
    if (ranges == 0) {
        return defaultvalue;
    }
    return moves / ranges * 100.0f;
}

MinuteValue adxminute(EvaluationContext& context, std::int16_t n, std::int16_t m,
                      std::int32_t offset, std::int16_t defaultvalue)
{
    const MinuteBars bars(store::MinuteSeries::base, context);
    const WindowEnd at = bars.windowend(offset, n);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    if (n == 0) {
        return std::nullopt;  // a mean over no bar
    }
    if (n < 0) {
        return 0.0f;  // no step taken: the sum stays 0
    }
    const auto missing = static_cast<float>(defaultvalue);
    float sum = 0;
    for (std::int32_t i = 0; i < n; ++i) {
        MinuteValue plus;
        MinuteValue minus;
        {
            const LoopShift loop(context, static_cast<std::int16_t>(i));
            plus = directionalminute(context, indicators::DirectionalSide::plus, m, offset - i, defaultvalue);
            minus = directionalminute(context, indicators::DirectionalSide::minus, m, offset - i, defaultvalue);
        }
        if (!plus || !minus) {
            return std::nullopt;
        }
        const float both = *plus + *minus;
        // One step without a usable pair ends the whole mean instead of being left out of it;
        // testing both also keeps the division below from dividing by 0.
        if (*plus == missing || *minus == missing || both == 0) {
            return missing;
        }
        // A plus side of 30 and a minus side of 10 add 20 / 40 = 0.5.
        sum += std::fabs(*plus - *minus) / std::fabs(both);
    }
    return sum / n * 100.0f;
}

}  // namespace qarn::formula
