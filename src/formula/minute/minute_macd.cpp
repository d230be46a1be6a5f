/*
 * Computes rounded exponential averages of the closes, the difference of the p and q averages, and
 * the plain mean of that difference over m offsets. Averages and differences are kept by packed
 * bar in arrays taken from the context for one series, pair of periods and default. Inside the
 * line the default marks a missing value and an empty result marks a failure, and either one ends
 * the calculation that meets it.
 */
#include "formula/minute/minute_macd.h"

#include <cmath>

#include "indicators/averages.h"
#include "indicators/rounding.h"

namespace qarn::formula {

namespace {

/// The series' bars with the loop shift cleared first.
MinuteBars unshifted(EvaluationContext& context, store::MinuteSeries series)
{
    // The shift is cleared before the bars are built and is still 0 on return.
    context.barindex.loopshift = 0;
    return MinuteBars(series, context);
}

}  // namespace

// The memo lookup uses bars_.count(), so bars_ has to be initialised before memos_.
MacdLine::MacdLine(EvaluationContext& context, store::MinuteSeries series, std::int16_t p,
                   std::int16_t q, std::int16_t defaultvalue)
    : bars_(unshifted(context, series)), p_(p), q_(q),
      defaultvalue_(defaultvalue), missing_(static_cast<float>(defaultvalue)),
      memos_(context.macds.line(series, p, q, defaultvalue, bars_.count()))
{
}

MinuteValue MacdLine::average(std::int16_t n, std::int32_t e) const
{
    const std::int32_t twice = 2 * static_cast<std::int32_t>(n);
    if (!fits16(twice)) {
        return std::nullopt;
    }
    // An average needs 2n bars behind it: for n = 12 the first one is at bar 24.
    if (e < twice || e <= 0) {
        return missing_;
    }
    if (n == 0) {
        return std::nullopt;  // the seed divides 0 by 0
    }
    // With p equal to q the first array serves both; another period, or a bar past the count, is
    // computed without being stored.
    float* memo = n == p_ ? memos_.averagesp : n == q_ ? memos_.averagesq : nullptr;
    if (memo == nullptr || e > bars_.count()) {
        return computed(n, e);
    }
    // NaN marks a slot not computed yet. A failure is not stored, so the next call computes it
    // again.
    if (std::isnan(memo[e])) {
        const MinuteValue value = computed(n, e);
        if (!value) {
            return std::nullopt;
        }
        memo[e] = *value;
    }
    return memo[e];
}

MinuteValue MacdLine::computed(std::int16_t n, std::int32_t e) const
{
    const float average =
        indicators::expsmoothing([this](long long i) { return bars_[static_cast<std::int32_t>(i)].close; },
                                 e, n);
    return indicators::averageround(average);
}

MinuteValue MacdLine::remembered(std::int32_t e) const
{
    const MinuteValue value = computedmacd(e);
    if (!value) {
        return std::nullopt;
    }
    // Written without a test, so callers must make sure that the array exists and that e lies
    // within it.
    memos_.macds[e] = *value;
    return value;
}

MinuteValue MacdLine::computedmacd(std::int32_t e) const
{
    const MinuteValue first = average(p_, e);
    // Returning the default as it stands keeps it out of the subtraction, where it would pass for
    // a price.
    if (!first || *first == missing_) {
        return first;
    }
    const MinuteValue second = average(q_, e);
    if (!second || *second == missing_) {
        return second;
    }
    return *first - *second;
}

MinuteValue MacdLine::signal(std::int32_t offset, std::int32_t m) const
{
    if (m == 0) {
        return std::nullopt;  // the mean of no values divides 0 by 0
    }
    float sum = 0;
    for (std::int32_t i = 0; i < m; ++i) {
        const MinuteValue v = at(offset - i);
        if (!v || *v == missing_) {
            return v;
        }
        sum += *v;
    }
    return static_cast<float>(static_cast<double>(sum) / m);
}

MinuteValue expaverageminute(EvaluationContext& context, store::MinuteSeries series,
                             std::int16_t n, std::int32_t offset, std::int16_t defaultvalue)
{
    // Giving n as both periods lets average match it to the first memo array.
    const MacdLine line(context, series, n, n, defaultvalue);
    const std::optional<std::int32_t> e = line.bars().find(offset);
    if (!e) {
        return std::nullopt;
    }
    return line.average(n, *e);
}

MinuteValue macdsignalminute(EvaluationContext& context, store::MinuteSeries series,
                             std::int16_t p, std::int16_t q, std::int32_t m,
                             std::int32_t offset, std::int16_t defaultvalue)
{
    return MacdLine(context, series, p, q, defaultvalue).signal(offset, m);
}

}  // namespace qarn::formula
