#pragma once
// What the two runs over recorded data (the tick-file run and the quick analysis) share:
// the simulated mode with its simulated clock, and the life of a run, which holds the
// window's timer and start button off, shows its progress and puts the live state back
// on every way out, a failure midway included.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/dates.h"

namespace qarn::realtime {

/// Turns the simulated mode on or off as one flag: the window's recordeddatamode, the
/// minute loaders' real-time analysis (previous day = the day before the newest daily
/// bar), the replay flag of the passes' bar lookups and the replay clock of the clock words.
void simulationmodeset(bool on);
/// The simulated moment the clock words read while the mode is on.
void simulatedclockset(platform::DateTime moment);

/// The window's side of a run: its start button and Timer1 off and the progress label and
/// bar shown while running; the progress shown ("銘柄コード：" and a code, 0 .. 100).
struct simulatedrunview {
    std::function<void(bool running)> runningshow;
    std::function<void(const std::string& label, int percent)> progressshow;
};

/// From its construction the simulated mode is on, the run's marks and its stock's trading
/// state are cleared, the window shows the run and the day-file counts and the chart stock
/// and second stock are kept. restore(), at a run's end,
/// puts back the counts and reloads the live series of the chart stock the run left (the
/// stock of the last stock-day walked) and redraws the chart; the destructor, when a run
/// failed before its end, puts back the two stocks of the start as well, then turns the
/// mode off and gives the window back.
class simulatedrunscope {
public:
    explicit simulatedrunscope(simulatedrunview view);
    ~simulatedrunscope();
    simulatedrunscope(const simulatedrunscope&) = delete;
    simulatedrunscope& operator=(const simulatedrunscope&) = delete;

    void restore();
    void progress(const std::string& label, int percent) const;

private:
    void putback(bool stocksofthestart);

    simulatedrunview view_;
    std::int16_t minutefilecount_;
    std::int16_t minutefileviewcount_;
    std::int32_t chartcode_;
    std::int32_t secondcode_;
    bool restored_ = false;
};

}  // namespace qarn::realtime
