#pragma once
// The highest high, lowest low, highest close and lowest close of the last n bars of a
// minute series, over the whole window or only its newest bar's trading day ("分足最高値",
// "分足最安値", "分足終値最高値", "分足終値最安値" and their series forms). The base series'
// highs and lows also give the volume and the opposite extreme of the bar that held the
// result, for "分足最高値出来高", "分足最高値時安値", "分足最安値出来高", "分足最安値時高値".

#include <cstdint>

#include "formula/minute_bars.h"

namespace qarn::formula {

/// Which extreme: the field compared and whether the largest or the smallest wins.
enum class MinuteExtremeKind { highestprice, lowestprice, highestclose, lowestclose };

/// Volume and opposite extreme (the low of the highest-high bar, the high of the
/// lowest-low bar) of the bar that held the extreme.
struct ExtremeBar {
    float volume = 0;
    float opposite = 0;
};

struct MinuteExtreme {
    /// The extreme, the default with fewer than n bars; with n <= 0 no bar is visited and
    /// the highs give -1,000,000,000 and the lows +1,000,000,000.
    float value = 0;
    /// Base-series highs and lows that visited a bar: the companion values. Among equal
    /// extremes the oldest bar of the window gives them.
    std::optional<ExtremeBar> companion;
};

/// The extreme of the n bars ending at the bar of the offset; flag 0 keeps only the bars
/// of that bar's trading day (the window is not widened), any other flag takes them all.
std::optional<MinuteExtreme> minuteextreme(EvaluationContext& context, store::MinuteSeries series,
                                           MinuteExtremeKind kind, std::int16_t n,
                                           std::int32_t offset, std::int16_t flag,
                                           std::int16_t defaultvalue);

/// The extreme of the n bars ending at bar i of the view (i >= n and i >= 1), with no
/// lookup: for routines that already know the bar.
MinuteExtreme windowextremeat(const MinuteBars& bars, MinuteExtremeKind kind, std::int16_t n,
                              std::int32_t i, std::int16_t flag);

/// The extreme's value alone over the whole window (flag -1), with the default -999: the
/// form in which the channel, Ichimoku, stochastic and SAR routines read the extremes.
MinuteValue windowextreme(EvaluationContext& context, store::MinuteSeries series,
                          MinuteExtremeKind kind, std::int16_t n, std::int32_t offset);

}  // namespace qarn::formula
