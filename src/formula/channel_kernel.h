#pragma once
// The channel breakout at the heart of every channel-mode word: a candidate bar's close
// against the highest high and lowest low of the n bars before it. A series supplies its
// candidates through a view; the walks over them (the daily run pass, the minute modes,
// run lengths and change points) sit on top.

#include <cstdint>
#include <optional>

namespace qarn::formula {

/// One candidate bar with its channel, or why a walk stops there.
struct ChannelCandidate {
    enum class State {
        ready,   // close, high and low hold the candidate and its channel
        stop,    // no channel can be formed, or the candidate has no trade
        failed,  // the series cannot be read there: the word fails
    };
    State state = State::stop;
    float close = 0;
    float high = 0;  // channel high: highest high of the n bars before the candidate
    float low = 0;   // channel low
};

enum class ChannelStep { up, down, inside, stop, failed };

/// The breakout of a candidate: up when its close is above the channel (at or above with
/// touching), down when below it (at or below), the up test first.
constexpr ChannelStep channelstep(const ChannelCandidate& candidate, bool touching)
{
    switch (candidate.state) {
    case ChannelCandidate::State::stop:
        return ChannelStep::stop;
    case ChannelCandidate::State::failed:
        return ChannelStep::failed;
    default:
        break;
    }
    const float close = candidate.close;
    if (touching ? close >= candidate.high : close > candidate.high) {
        return ChannelStep::up;
    }
    if (touching ? close <= candidate.low : close < candidate.low) {
        return ChannelStep::down;
    }
    return ChannelStep::inside;
}

/// What a walk back over the candidates found: the mode (the first breakout), and the run
/// (candidates up to and including the oldest breakout of the mode's direction after the
/// newest breakout the other way), known only when that other breakout was reached.
struct ChannelWalk {
    ChannelStep mode = ChannelStep::stop;  // up, down, stop (no mode) or failed
    std::optional<std::int32_t> run;
};

/// Walks candidates 1 .. limit of the view (`ChannelCandidate candidate(std::int32_t i)`,
/// the i-th candidate back). Without counting it ends at the mode; with counting it goes
/// on to the first breakout the other way, any stop leaving the run unknown.
template <typename View>
ChannelWalk channelwalk(const View& view, std::int32_t limit, bool touching, bool counting)
{
    ChannelWalk walk;
    std::int32_t lastofmode = 0;
    for (std::int32_t i = 1; i <= limit; ++i) {
        const ChannelStep step = channelstep(view.candidate(i), touching);
        if (step == ChannelStep::failed) {
            return {ChannelStep::failed, std::nullopt};
        }
        if (step == ChannelStep::stop) {
            return walk;
        }
        if (step == ChannelStep::inside) {
            continue;
        }
        if (walk.mode == ChannelStep::stop) {
            walk.mode = step;
            if (!counting) {
                return walk;
            }
        }
        if (step == walk.mode) {
            lastofmode = i;
        } else {
            walk.run = lastofmode;
            return walk;
        }
    }
    return walk;
}

/// The mode as a word's value: +1 up, -1 down, else the default.
constexpr float channelvalue(ChannelStep mode, std::int16_t defaultvalue)
{
    return mode == ChannelStep::up ? 1.0f : mode == ChannelStep::down ? -1.0f
                                                                       : static_cast<float>(defaultvalue);
}

}  // namespace qarn::formula
