#include "formula/minute/minute_bollinger.h"

#include <cmath>

#include "formula/minute/minute_average_rates.h"
#include "formula/minute/minute_averages.h"
#include "indicators/rounding.h"

namespace qarn::formula {

namespace {

/// What the walk over the bands of the m bars ending at an offset counted; `end` says why
/// it stopped early when it did not find its window.
struct BandWalk {
    WindowEnd end;
    int hits = 0;
    int tested = 0;
};

/// Each of the m bars ending at the offset against its own band (reached by evaluating the
/// band j bars back with the loop shift j); bars without a band are not tested.
template <typename Hit>
BandWalk walkbands(EvaluationContext& context, store::MinuteSeries series, std::int16_t n,
                   std::int16_t k, std::int32_t m, std::int32_t offset, Hit hit)
{
    BandWalk walk;
    if (!fits16(n + m)) {
        return walk;  // failed
    }
    const MinuteBars bars(series, context);
    walk.end = bars.windowend(offset, n + m);
    for (std::int32_t j = 0; walk.end.found() && j < m; ++j) {
        MinuteValue band;
        {
            const LoopShift shift(context, static_cast<std::int16_t>(j));
            band = bollingerbandminute(context, series, n, k, offset - j, -999);
        }
        if (!band) {
            walk.end.outcome = WindowEnd::Outcome::failed;
        } else if (*band != -999) {
            ++walk.tested;
            walk.hits += hit(bars[walk.end.bar - j], *band) ? 1 : 0;
        }
    }
    return walk;
}

}  // namespace

MinuteValue bollingerbandminute(EvaluationContext& context, store::MinuteSeries series,
                                std::int16_t n, std::int16_t k, std::int32_t offset,
                                std::int16_t defaultvalue)
{
    // The moving average over all bars at the same bar, looked up once for both.
    const MinuteBars bars(series, context);
    const WindowEnd at = bars.windowend(offset, n);
    if (!at.found()) {
        return at.fallback(defaultvalue);
    }
    const MinuteValue mean = closeaverage(bars, at.bar, n);
    if (!mean) {
        return std::nullopt;
    }
    const float average = indicators::averageround(*mean);
    if (average == defaultvalue) {
        return defaultvalue;
    }
    float squares = 0;
    for (std::int32_t i = at.bar - n + 1; i <= at.bar; ++i) {
        const float deviation = bars[i].close - average;
        squares += deviation * deviation;
    }
    const float deviation = std::sqrt(squares / n);
    return indicators::averageround(deviation * k + average);
}

MinuteValue bollingeruprateminute(EvaluationContext& context, store::MinuteSeries series,
                                  std::int16_t n, std::int16_t k, std::int16_t code,
                                  std::int32_t offset, std::int16_t defaultvalue)
{
    const PriceCode tested = pricecode(code);
    const BandWalk walk = walkbands(context, series, n, k, tested.m, offset,
                                    [&tested](const store::minutebar& bar, float band) {
                                        return bar.*tested.price >= band;
                                    });
    if (!walk.end.found()) {
        return walk.end.fallback(defaultvalue);
    }
    return hitrate(walk.hits, walk.tested, defaultvalue);
}

MinuteValue bollingercandlecountminute(EvaluationContext& context, store::MinuteSeries series,
                                       std::int16_t n, std::int16_t k, std::int16_t code,
                                       std::int32_t offset, std::int16_t defaultvalue)
{
    const std::optional<CandleCode> candle = candlecode(code);
    if (!candle) {
        return std::nullopt;
    }
    const BandWalk walk = walkbands(context, series, n, k, candle->m, offset,
                                    [&candle](const store::minutebar& bar, float band) {
                                        return candle->counts(bar, band);
                                    });
    if (!walk.end.found()) {
        return walk.end.fallback(defaultvalue);
    }
    return walk.tested == 0 ? static_cast<float>(defaultvalue) : static_cast<float>(walk.hits);
}

}  // namespace qarn::formula
