#pragma once
// How many bars of each price series a run reads, counted back from the newest one.

#include <array>

namespace qarn::store {

/// A series left at 0 is not read.
struct Lookback {
    int daily = 0;
    int weekly = 0;
    int monthly = 0;
    /// The margin rows of the weeks (and of the months, when months are read). They line
    /// up with the weeks by position from the first week and carry balances forward over
    /// weeks without any, so reading them loads the whole history.
    bool margin = false;
    /// The second stock's series too, which must then lie on the same days as the stock's
    /// (the second stock shares the stock's day axis, bar for bar).
    bool second = false;
    /// The packed bars of the four minute series (base, X, Y, second, in the order of
    /// MinuteSeries) counted back from the newest, as the real-time lookups count them.
    std::array<int, 4> minutes{};
};

}  // namespace qarn::store
