#pragma once
// The one source of "now" and "today": tests and replays set the time here.

#include <functional>

#include "platform/dates.h"

namespace qarn::platform {

/// The current local date and time as a day count.
DateTime now();
/// Today's date (no time).
DateTime today();

/// Replaces the clock; an empty function restores the system clock.
void setClock(std::function<DateTime()> source);

/// Sets a fixed time for the lifetime of the object (tests), then restores the clock
/// that was in use before, so fixed clocks nest.
class FixedClock {
public:
    explicit FixedClock(DateTime value);
    ~FixedClock();
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
    void set(DateTime value) { value_ = value; }

private:
    DateTime value_;
    std::function<DateTime()> previous_;
};

}  // namespace qarn::platform
