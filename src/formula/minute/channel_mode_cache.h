#pragma once
// Minute channel modes already found within one evaluation context. The mode at a packed
// bar is that bar's breakout or, failing it, the mode at the bar before, so one walk back
// settles every bar it passes; the run lengths and change points that ask for hundreds of
// neighbouring modes then cost one walk over the series. Entries hold for the generation
// of the series they were found in.

#include <array>
#include <cstdint>
#include <vector>

#include "store/minute_tables.h"

namespace qarn::formula {

/// A remembered mode of one packed bar.
enum class RememberedMode : std::int8_t { unknown, up, down, none };

/// The modes of one series, period and touch setting, by packed bar (index 0 unused).
struct ChannelModeMemo {
    store::MinuteSeries series = store::MinuteSeries::base;
    std::int16_t n = 0;
    bool touching = false;
    std::uint64_t generation = 0;
    std::vector<RememberedMode> modes;
};

class ChannelModeCache {
public:
    /// False: every mode is walked afresh (for comparing both ways).
    bool enabled = true;

    /// The memo for the series, period and touch setting, holding bars 1 .. count, emptied
    /// when the series' generation moved on; nothing when the cache is off.
    ChannelModeMemo* memo(store::MinuteSeries series, std::int16_t n, bool touching,
                          std::int32_t count);

private:
    std::array<ChannelModeMemo, 8> memos_;
    std::size_t next_ = 0;  // the slot a new combination takes, round the table
};

}  // namespace qarn::formula
