#pragma once
// What the minute charts' own folder writes into the status bar for the cursor over the
// minute charts, installed with the minute charts; unset, nothing is written.

#include <functional>

#include "chart/chart_state.h"

namespace qarn::chart {

struct minutereadouthooks {
    /// Slot s of the base minute series with its change against the newest traded slot
    /// before it, however far back.
    std::function<void(long long slot)> slotreadout;
    /// The shown day's summary.
    std::function<void(const minutedaysummaryrecord& summary)> dayreadout;
};
minutereadouthooks& minutereadouts();

}  // namespace qarn::chart
