#pragma once
// A walk over one stock's recorded bars (the quick analysis) reads the stock's prices of
// the day in hand at every bar. While a minutepriceswalk lives, those reads keep each day
// file open and mapped while its path names the same file at the same length, and decode
// its date-times and the stock's record again only when their bytes changed: a read costs
// one look at the path and a comparison of two records' bytes, and gives the file as it
// is at that moment.

#include <memory>

#include "realtime/screening/engine/minute_stock_day.h"

namespace qarn::realtime {

class minutepriceswalk {
public:
    minutepriceswalk();
    ~minutepriceswalk();
    minutepriceswalk(const minutepriceswalk&) = delete;
    minutepriceswalk& operator=(const minutepriceswalk&) = delete;

    struct keptdays;

private:
    std::unique_ptr<keptdays> days_;
};

/// What readminuteprices(number, dataslot) gives at this moment, through the walk; null
/// while no walk lives. What it points to holds until the walk's next read of the day.
const minutestockday* walkminuteprices(int number, int dataslot);

}  // namespace qarn::realtime
