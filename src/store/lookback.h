#pragma once
// How many bars of each price series a run reads, counted back from the newest one.

namespace qarn::store {

/// A series left at 0 is not read.
struct Lookback {
    int daily = 0;
    int weekly = 0;
    int monthly = 0;
};

}  // namespace qarn::store
