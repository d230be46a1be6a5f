/*
 * Finds the breakout direction of four price series by feeding one kind of candidate view into the
 * shared walk of channel_kernel.h. The public functions differ in the series, the pair of extreme
 * functions and the walk used: daily and second-stock calls count the run, monthly and weekly
 * calls end at the first breakout. The view lives for one call and refers to the series without
 * owning it. A failed walk becomes an empty result, whereas a walk that merely stops with no
 * breakout yields the default value.
 */
#include "formula/channel_mode.h"

#include "formula/channel_kernel.h"
#include "indicators/extremes.h"
#include "indicators/series.h"

namespace qarn::formula {

namespace {

/// Candidates of a daily-style series: candidate i is bar last + offset - i + 1, its
/// channel the library's extremes of the n bars ending the bar before.
class DailyChannelView {
public:
    DailyChannelView(const indicators::Series& series, indicators::ExtremeOf highest,
                     indicators::ExtremeOf lowest, std::int16_t n, std::int32_t offset,
                     std::int16_t defaultvalue)
        : series_(series), highest_(highest), lowest_(lowest), n_(n), offset_(offset),
          default_(defaultvalue)
    {
    }

    ChannelCandidate candidate(std::int32_t i) const
    {
        // Offsets count from the newest bar: with offset 0, candidate 1 is bar last and its
        // channel ends at -1, the bar before, so a candidate's own high and low stay out of its
        // channel.
        const int end = static_cast<int>(offset_ - i);
        const float high = highest_(n_, end, default_);
        const float low = lowest_(n_, end, default_);
        // The default handed to the extremes doubles as the sign that no channel exists. This test
        // precedes the range test, so a missing channel stops the walk where a day out of range
        // would fail it.
        if (high == static_cast<float>(default_) || low == static_cast<float>(default_)) {
            return {};
        }
        const long long day = static_cast<long long>(series_.last()) + offset_ - i + 1;
        // Has to come before hasdata and close, which read the same day. With last 200, offset 1
        // and i 1 the day is 201, past the newest bar.
        if (!series_.contains(day)) {
            return {ChannelCandidate::State::failed};
        }
        if (!series_.hasdata(day)) {
            return {};
        }
        return {ChannelCandidate::State::ready, series_.close(day), high, low};
    }

private:
    const indicators::Series& series_;
    indicators::ExtremeOf highest_;
    indicators::ExtremeOf lowest_;
    std::int16_t n_;
    std::int32_t offset_;
    std::int16_t default_;
};

std::optional<DailyChannelMode> dailymode(const indicators::Series& series,
                                          indicators::ExtremeOf highest,
                                          indicators::ExtremeOf lowest, std::int16_t n,
                                          std::int32_t offset, std::int16_t defaultvalue)
{
    const DailyChannelView view(series, highest, lowest, n, offset, defaultvalue);
    // Candidates up, inside, up, down give mode +1 and run 3. Without the down the run stays unset
    // and reads as the default, although the mode is known.
    const ChannelWalk walk = channelwalk(view, series.last(), false, true);
    if (walk.mode == ChannelStep::failed) {
        return std::nullopt;
    }
    return DailyChannelMode{channelvalue(walk.mode, defaultvalue),
                            walk.run ? static_cast<float>(*walk.run)
                                     : static_cast<float>(defaultvalue)};
}

/// The mode alone, without the run.
std::optional<float> modealone(const indicators::Series& series, indicators::ExtremeOf highest,
                               indicators::ExtremeOf lowest, std::int16_t n, std::int32_t offset,
                               std::int16_t defaultvalue)
{
    const DailyChannelView view(series, highest, lowest, n, offset, defaultvalue);
    const ChannelWalk walk = channelwalk(view, series.last(), false, false);
    if (walk.mode == ChannelStep::failed) {
        return std::nullopt;
    }
    return channelvalue(walk.mode, defaultvalue);
}

}  // namespace

std::optional<DailyChannelMode> channelmodedaily(std::int16_t n, std::int32_t offset,
                                                 std::int16_t defaultvalue)
{
    return dailymode(indicators::dailyseries(), indicators::highestpricedaily,
                     indicators::lowestpricedaily, n, offset, defaultvalue);
}

std::optional<DailyChannelMode> channelmodesecond(std::int16_t n, std::int32_t offset,
                                                  std::int16_t defaultvalue)
{
    return dailymode(indicators::secondseries(), indicators::highestpricesecond,
                     indicators::lowestpricesecond, n, offset, defaultvalue);
}

std::optional<float> channelmodemonthly(std::int16_t n, std::int32_t offset,
                                        std::int16_t defaultvalue)
{
    return modealone(indicators::monthlyseries(), indicators::highestpricemonthly,
                     indicators::lowestpricemonthly, n, offset, defaultvalue);
}

std::optional<float> channelmodeweekly(std::int16_t n, std::int32_t offset,
                                       std::int16_t defaultvalue)
{
    return modealone(indicators::weeklyseries(), indicators::highestpriceweekly,
                     indicators::lowestpriceweekly, n, offset, defaultvalue);
}

}  // namespace qarn::formula
