#include "formula/minute/minute_channel.h"

#include "formula/channel_kernel.h"
#include "formula/minute/minute_extremes.h"

namespace qarn::formula {

namespace {

/// Offset steps the run length and change point look back over.
constexpr std::int32_t steps = 480;

/// Mode codes: how many changes the run passes over and whether touching counts.
struct RunCode {
    bool touching;
    int passes;
};

RunCode runcode(std::int16_t code)
{
    if (code >= 4) {
        return {code - 4 != 0, 2};
    }
    if (code >= 2) {
        return {code - 2 != 0, 1};
    }
    return {code != 0, 0};
}

/// The candidates of one series: candidate bar b with the channel of the n bars that end
/// at b - 1. A lookup of offset - i under the loop shift i always lands on bar a - i, so
/// the view reads that window directly, and a mode depends on its packed bar alone.
class MinuteChannelView {
public:
    MinuteChannelView(const MinuteBars& bars, std::int16_t n) : bars_(bars), n_(n) {}

    ChannelCandidate candidateat(std::int32_t b) const
    {
        const std::int32_t end = b - 1;
        if (end < n_ || end <= 0) {
            return {};
        }
        const float high = windowextremeat(bars_, MinuteExtremeKind::highestprice, n_, end, -1).value;
        const float low = windowextremeat(bars_, MinuteExtremeKind::lowestprice, n_, end, -1).value;
        if (bars_[b].volume == -1) {
            return {};
        }
        return {ChannelCandidate::State::ready, bars_[b].close, high, low};
    }

private:
    const MinuteBars& bars_;
    std::int16_t n_;
};

RememberedMode remembered(ChannelStep step)
{
    return step == ChannelStep::up ? RememberedMode::up
           : step == ChannelStep::down ? RememberedMode::down
                                       : RememberedMode::none;
}

/// The modes of one series, period and touch setting, through the context's memo.
class ChannelModes {
public:
    ChannelModes(EvaluationContext& context, const MinuteBars& bars, std::int16_t n, bool touching)
        : bars_(bars), view_(bars, n), touching_(touching),
          memo_(context.channelmodes.modes(bars.series(), n, touching, bars.count()))
    {
    }

    /// The mode at the offset; nothing when the offset's slot lies outside the series.
    std::optional<RememberedMode> atoffset(std::int32_t offset) const
    {
        const std::optional<std::int32_t> a = bars_.find(offset);
        if (!a) {
            return std::nullopt;
        }
        return *a < 1 ? RememberedMode::none : atbar(*a);
    }

    /// The mode at packed bar a: walks back to a breakout, a stop or a remembered bar, and
    /// remembers the result for every bar it passed.
    RememberedMode atbar(std::int32_t a) const
    {
        RememberedMode result = RememberedMode::none;
        std::int32_t b = a;
        for (; b >= 1; --b) {
            if (memo_ != nullptr && memo_[b] != RememberedMode::unknown) {
                result = memo_[b];
                break;
            }
            const ChannelStep step = channelstep(view_.candidateat(b), touching_);
            if (step != ChannelStep::inside) {
                result = remembered(step);
                break;
            }
        }
        if (memo_ != nullptr) {
            for (std::int32_t c = a; c >= b && c >= 1; --c) {
                memo_[c] = result;
            }
        }
        return result;
    }

private:
    const MinuteBars& bars_;
    MinuteChannelView view_;
    bool touching_;
    RememberedMode* memo_;  // by packed bar; nullptr when the cache is off
};

float modevalue(RememberedMode mode, std::int16_t defaultvalue)
{
    return mode == RememberedMode::up ? 1.0f : mode == RememberedMode::down ? -1.0f
                                                                            : static_cast<float>(defaultvalue);
}

}  // namespace

MinuteValue channelmodeminute(EvaluationContext& context, store::MinuteSeries series,
                              std::int16_t n, std::int32_t offset, std::int16_t touch,
                              std::int16_t defaultvalue)
{
    const MinuteBars bars(series, context);
    const std::optional<RememberedMode> mode = ChannelModes(context, bars, n, touch != 0).atoffset(offset);
    return mode ? MinuteValue(modevalue(*mode, defaultvalue)) : std::nullopt;
}

MinuteValue channelmodepointminute(EvaluationContext& context, store::MinuteSeries series,
                                   std::int16_t n, std::int16_t k, std::int32_t offset,
                                   std::int16_t defaultvalue)
{
    const bool touching = k > 100;
    const std::int32_t wanted = touching ? k - 100 : k;
    const MinuteBars bars(series, context);
    const ChannelModes modes(context, bars, n, touching);
    std::optional<RememberedMode> newer = modes.atoffset(offset);
    std::int32_t changes = 0;
    for (std::int32_t i = 0; i <= steps; ++i) {
        const std::optional<RememberedMode> older = modes.atoffset(offset - i - 1);
        if (!newer || !older) {
            return std::nullopt;
        }
        if (*newer != RememberedMode::none && *older != RememberedMode::none && *newer != *older) {
            ++changes;
        }
        if (changes >= wanted) {
            return static_cast<float>(-i);
        }
        newer = older;
    }
    return defaultvalue;
}

MinuteValue channelmoderunminute(EvaluationContext& context, store::MinuteSeries series,
                                 std::int16_t n, std::int32_t offset, std::int16_t code,
                                 std::int16_t defaultvalue)
{
    const RunCode rule = runcode(code);
    const MinuteBars bars(series, context);
    const ChannelModes modes(context, bars, n, rule.touching);
    const std::optional<RememberedMode> first = modes.atoffset(offset);
    if (!first) {
        return std::nullopt;
    }
    if (*first == RememberedMode::none) {
        return defaultvalue;
    }
    RememberedMode current = *first;
    int passes = rule.passes;
    std::int32_t run = 1;
    for (std::int32_t i = 1; i <= steps; ++i) {
        const std::optional<RememberedMode> mode = modes.atoffset(offset - i);
        if (!mode) {
            return std::nullopt;
        }
        if (*mode == RememberedMode::none) {
            return defaultvalue;
        }
        if (*mode != current) {
            if (passes == 0) {
                return static_cast<float>(run);
            }
            --passes;
            current = current == RememberedMode::up ? RememberedMode::down : RememberedMode::up;
        }
        ++run;
    }
    return static_cast<float>(run);
}

MinuteValue channelmodepriceminute(EvaluationContext& context, store::MinuteSeries series,
                                   std::int16_t n, std::int16_t pricecode, std::int32_t offset,
                                   std::int16_t code, std::int16_t defaultvalue)
{
    const MinuteValue run = channelmoderunminute(context, series, n, offset, code, defaultvalue);
    if (!run || *run == static_cast<float>(defaultvalue)) {
        return run;
    }
    const MinuteBars bars(series, context);
    const std::optional<std::int32_t> b = bars.find(offset);
    if (!b) {
        return std::nullopt;
    }
    const auto start = static_cast<std::int32_t>(*b - *run + 1);
    if (start < 1) {
        return std::nullopt;  // the run reaches before the first bar
    }
    const store::minutebar& bar = bars[start];
    switch (pricecode) {
    case 1: return bar.open;
    case 2: return bar.high;
    case 3: return bar.low;
    case 4: return bar.close;
    case 5: return bar.volume;
    case 6: break;
    default: return defaultvalue;
    }
    const store::MinuteSeries partner =
        series == store::MinuteSeries::base ? store::MinuteSeries::second : store::MinuteSeries::base;
    const MinuteBars other(partner, context);
    const std::optional<std::int32_t> j = other.find(offset);
    if (!j) {
        return std::nullopt;
    }
    for (std::int32_t k = *j; k >= 1; --k) {
        if (other[k].datetime <= bar.datetime) {
            return other[k].close;
        }
    }
    return 0.0f;
}

}  // namespace qarn::formula
