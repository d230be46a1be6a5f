#pragma once
// The three minute-bar day files of one ranking run (.dat, .da1, .da2), opened read-only
// once for the run while the feed may be writing them; a missing file is never created.

#include <optional>
#include <string>

#include "platform/record_file.h"
#include "realtime/screening/engine/minute_stock_day.h"

namespace qarn::realtime {

class rankingdayfiles {
public:
    /// minutefolder + stem + each extension.
    explicit rankingdayfiles(const std::string& stem);
    /// The stock's three records of the day, or nothing when a file is missing or too
    /// short for the record, or the slot is below 1.
    std::optional<minutestockday> read(int dataslot) const;

private:
    platform::RecordFile prices_;
    platform::RecordFile book_;
    platform::RecordFile quotes_;
};

}  // namespace qarn::realtime
