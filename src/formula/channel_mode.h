#pragma once
// The channel mode of the chart stock's daily bars, the second stock's daily bars and the
// monthly and weekly bars ("チャネルモード", "第二銘柄チャネルモード", "月間チャネルモード",
// "週間チャネルモード"): +1 when the
// most recent breakout of a close from the channel of the n bars before it went up, -1
// when it went down. The daily and second-stock modes come with the number of days the
// mode has lasted ("チャネルモード連続日数", "第二銘柄チャネルモード連続日数"). Touching
// never counts here; the channel window is cut at the first bar as the indicator
// library's extremes cut it.

#include <cstdint>
#include <optional>

namespace qarn::formula {

struct DailyChannelMode {
    /// +1, -1, or the default when no breakout lies before the channel runs out or a day
    /// without trade is met.
    float mode = 0;
    /// Days from the offset day back to the oldest breakout day of the mode's direction
    /// after the newest breakout the other way; the default when the history holds no
    /// breakout the other way.
    float run = 0;
};

/// Nothing when a candidate day would lie after the newest day.
std::optional<DailyChannelMode> channelmodedaily(std::int16_t n, std::int32_t offset,
                                                 std::int16_t defaultvalue);
std::optional<DailyChannelMode> channelmodesecond(std::int16_t n, std::int32_t offset,
                                                  std::int16_t defaultvalue);
/// The monthly mode alone (0 = newest month).
std::optional<float> channelmodemonthly(std::int16_t n, std::int32_t offset,
                                        std::int16_t defaultvalue);
/// The weekly mode alone (0 = newest week; "週間チャネルモード").
std::optional<float> channelmodeweekly(std::int16_t n, std::int32_t offset,
                                       std::int16_t defaultvalue);

}  // namespace qarn::formula
