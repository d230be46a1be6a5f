#include "formula/minute/minute_kagi.h"

#include "indicators/kagi.h"

namespace qarn::formula {

namespace {

/// The turns of the line over the n bars ending at the offset (none with fewer bars);
/// nothing when the line cannot be built.
std::optional<const std::vector<float>*> kagiturns(EvaluationContext& context, std::int16_t n,
                                                   std::int16_t r, std::int32_t offset,
                                                   std::int16_t defaultvalue)
{
    const MinuteBars bars(store::MinuteSeries::base, context);
    const std::optional<std::int32_t> end = bars.find(offset);
    if (!end || n < 1) {
        return std::nullopt;
    }
    std::vector<float>& turns = context.kagiturns;
    turns.clear();
    if (*end < n || *end < 1) {
        return &turns;
    }
    const std::int32_t first = *end - n;
    const auto closeat = [&](long long p) -> std::optional<float> {
        return bars[first + static_cast<std::int32_t>(p)].close;
    };
    if (!indicators::buildkagi(closeat, n, r, indicators::KagiRules{true}, context.kagiline,
                               defaultvalue, turns)) {
        return std::nullopt;
    }
    return &turns;
}

}  // namespace

MinuteValue kagiturncountminute(EvaluationContext& context, std::int16_t n, std::int16_t r,
                                std::int32_t offset, std::int16_t defaultvalue)
{
    const auto turns = kagiturns(context, n, r, offset, defaultvalue);
    if (!turns) {
        return std::nullopt;
    }
    return static_cast<float>((*turns)->size());
}

MinuteValue kagivalueminute(EvaluationContext& context, std::int16_t n, std::int16_t r,
                            std::int16_t k, std::int32_t offset, std::int16_t defaultvalue)
{
    const auto turns = kagiturns(context, n, r, offset, defaultvalue);
    if (!turns) {
        return std::nullopt;
    }
    const auto count = static_cast<std::int32_t>((*turns)->size());
    const std::int32_t j = count + k;
    if (j < 1) {
        return defaultvalue;
    }
    if (j <= count) {
        return (**turns)[static_cast<std::size_t>(j - 1)];
    }
    // Turning points not reached read as the 0 they start with, up to the n-th.
    return j <= n ? MinuteValue(0.0f) : std::nullopt;
}

}  // namespace qarn::formula
