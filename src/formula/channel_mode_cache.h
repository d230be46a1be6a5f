#pragma once
// Minute channel modes already found within one evaluation context. The mode at a packed
// bar is that bar's breakout or, failing it, the mode at the bar before, so one walk back
// settles every bar it passes; the run lengths and change points that ask for hundreds of
// neighbouring modes then cost one walk over the series.

#include <cstdint>

#include "formula/bar_memos.h"

namespace qarn::formula {

/// A remembered mode of one packed bar.
enum class RememberedMode : std::int8_t { unknown, up, down, none };

class ChannelModeCache {
public:
    /// False: every mode is walked afresh (for comparing both ways).
    bool enabled = true;

    /// The modes of the series, period and touch setting by packed bar, for bars 1 .. count;
    /// nullptr when the cache is off.
    RememberedMode* modes(store::MinuteSeries series, std::int16_t n, bool touching,
                          std::int32_t count)
    {
        return enabled ? memos_.values(series, memokey(n, touching ? 1 : 0), count) : nullptr;
    }

private:
    BarMemos<RememberedMode> memos_{RememberedMode::unknown};
};

}  // namespace qarn::formula
