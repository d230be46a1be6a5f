/*
 * Picks the window of packed base bars for the offset and hands it to the shared energy kernel,
 * which fetches each bar through a callback.
 */
#include "formula/minute/minute_energies.h"

namespace qarn::formula {

MinuteValue energyminute(EvaluationContext& context, indicators::EnergyMeasure measure, std::int16_t n,
                         std::int32_t offset, std::int16_t defaultvalue)
{
    const MinuteBars bars(store::MinuteSeries::base, context);
    const WindowEnd at = indicators::readsbarbefore(measure) ? bars.windowendwithbefore(offset, n)
                                                             : bars.windowend(offset, n);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    if (n <= 0) {
        return 0.0f;
    }
    // With at.bar = 50 and n = 10 the kernel is given 50 and 41 with step -1.
    return indicators::energysum(measure, [&bars](long long i) -> const store::minutebar& {
        return bars[static_cast<std::int32_t>(i)];
    }, at.bar, at.bar - n + 1, -1);
}

}  // namespace qarn::formula
