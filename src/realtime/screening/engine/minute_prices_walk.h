#pragma once
// A walk over one stock's recorded bars (the quick analysis) looks at the stock's records
// of the same day files at every bar: its prices of the day so far, and the display items
// of its hits from the chosen day file. While a minutepriceswalk lives, those reads keep
// each file open and mapped while the path names the same file at the same length, and
// decode a record again only when its bytes changed: a read costs one look at each file's
// path and a comparison of the records' bytes, and gives the file as it is at that moment.

#include <memory>
#include <string>

#include "realtime/screening/engine/minute_day.h"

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
/// while no walk lives. The reference holds until the walk's next read of the day.
const minutestockday* walkminuteprices(int number, int dataslot);
/// What readminutestockday(stem, dataslot) gives at this moment, through the walk; null
/// while no walk lives.
const minutestockday* walkminutestockday(const std::string& stem, int dataslot);

}  // namespace qarn::realtime
